// The runs of a flight's analyses: the import's completion, the task performance and its
// adjustment, the track analysis (once or calibrated) and the thermals.
#include <algorithm>
#include <new>

#include "analysis/engine_noise.h"
#include "analysis/flight_analyses.h"
#include "analysis/flight_summary.h"
#include "analysis/performance.h"
#include "analysis/thermal_analysis.h"
#include "analysis/track_analysis.h"
#include "flight/flight.h"
#include "flight/flight_range.h"
#include "foundation/dword_option.h"
#include "foundation/reporting.h"
#include "foundation/string_list.h"
#include "foundation/string_option.h"
#include "messages/work_progress.h"
#include "tasks_ui/active_task.h"

namespace {

// Counts the runs of all four nested loops together, not those of one loop.
constexpr int kMostCalibrationRuns = 1000;

// The "WIND" options that parameterise the track analysis, each a list "from, to, step".
FStringList AveragerItems() { return FStringOption::FromText("WIND,CircleAverager,10").GetList(); }
// A default with one number gives one pass: ItemsCountDown makes it the start, the end and the
// step.
FStringList Pass1Items() { return FStringOption::FromText("WIND,Pass1Spread,35.0").GetList(); }
// The calibration takes 0 as the missing end here, so this default gives two passes, 30 and 0.
FStringList Pass2Items() { return FStringOption::FromText("WIND,Pass2Spread,30.0").GetList(); }
FStringList ZeroFactorItems() { return FStringOption::FromText("WIND,ZeroFactor,0.25").GetList(); }

// One counted-down loop of the calibration: from, from - step, ... while not below to.
struct CountDown {
  double from;
  double to;
  double step;
  // Multiplying instead of subtracting again and again keeps rounding errors from adding up. From
  // 20 with step 5, At(2) is 10.
  double At(int k) const { return from - k * step; }
};

// The loop's values checked: from below to, or a step not above 0, is a definition error.
bool IsSound(const CountDown& loop, const char* orderSite, const char* stepSite) {
  // Equal ends are accepted and give one pass.
  if (loop.from < loop.to) {
    ReportDefinition(orderSite, CString());
    return false;
  }
  // A step of 0 would never bring the loop below its end.
  if (loop.step <= 0) {
    ReportDefinition(stepSite, CString());
    return false;
  }
  return true;
}

// A missing end or step takes the value of the start. "35.0" becomes 35, 35, 35: At(0) is 35 and
// runs, At(1) is 0 and ends the loop. A start of 0 without a step is reported by IsSound, as the
// step is then 0 too.
CountDown ItemsCountDown(const FStringList& items) {
  const double from = items.GetDoubleAt(0, 0.0);
  return CountDown{from, items.GetDoubleAt(1, from), items.GetDoubleAt(2, from)};
}

}  // namespace

void FFlightAnalyses::AnalyseImport(int summaryFlag, FWorkProgress& progress) {
  if (!summary_) return;
  summary_->Analyse(summaryFlag);
  if (engineNoise_) engineNoise_->Analyse();
  // Dropped before the report below, so noise that the analysis does not count as such is neither
  // kept nor reported.
  if (engineNoise_ && !engineNoise_->HasNoise()) engineNoise_.reset();
  if (engineNoise_ && FFlagOption("REPORTS,Analysis,0,engine").IsSet()) engineNoise_->Report(progress);
}

void FFlightAnalyses::AnalysePerformance(int argument, FWorkProgress& progress) {
  if (!performances_) return;
  if (!GetCurrentTask()) {
    performances_->RemoveAll();
    return;
  }
  // The head is taken out before RemoveAll so that it survives. During an adjustment this keeps
  // the working copy and deletes the performance beneath it.
  auto* head = static_cast<FPerformance*>(performances_->PopHead());
  performances_->RemoveAll();
  // The head is null when the list was empty or held an empty slot; either way a new performance
  // is made.
  if (!head) head = new (std::nothrow) FPerformance(&flight_);
  performances_->AddTailIfSet(head);
  auto* performance = static_cast<FPerformance*>(performances_->GetHeadOrNull());
  // A failed allocation is not added above, so it shows up here as an empty list.
  if (!performance) {
    ReportMemory("Fli:AnsPerf:E001", flight_.Describe());
    return;
  }
  performance->Analyse(argument, performance->IsSplitAtEngineRuns(), progress);
}

// Starts an adjustment by pushing one level on both lists. ConfirmPerformance takes it off again,
// ConfirmTaskAnalysis makes it permanent. The counts are checked first, so a second level is
// refused. An empty performance list is accepted.
void FFlightAnalyses::CopyPerformance(int copy) {
  if (!performances_ || !thermalAnalyses_) return;
  if (performances_->GetCount() > 1) {
    ReportLogic("Fli:CpyPerf:E001", flight_.Describe());
    return;
  }
  if (thermalAnalyses_->GetCount() != 1) {
    ReportLogic("Fli:CpyPerf:E002", flight_.Describe());
    return;
  }
  // A copy that cannot be had leaves an empty slot, so that cancelling drops the slot and
  // never the kept performance.
  const FPerformance* current = GetPerformance();
  FPerformance* working = copy && current ? new (std::nothrow) FPerformance(*current) : nullptr;
  performances_->AddHeadIfSet(working, TRUE);
  // The thermal list grows in step with the performances; its count of 2 is how ConfirmPerformance
  // recognises an adjustment.
  thermalAnalyses_->AddHeadIfSet(nullptr, TRUE);
  if (summary_) summary_->SaveAdjustableFix();
}

// Cancels the adjustment: the working level is deleted and what lay beneath becomes current again.
void FFlightAnalyses::ConfirmPerformance() {
  if (!performances_ || !thermalAnalyses_) return;
  if (performances_->GetCount() >= 3) {
    ReportLogic("Fli:CnfrmPerf:E001", flight_.Describe());
    return;
  }
  // Without an adjustment the count is not 2, and returning here keeps the performance from being
  // deleted.
  if (thermalAnalyses_->GetCount() != 2) {
    ReportLogic("Fli:CnfrmPerf:E002", flight_.Describe());
    return;
  }
  // PopHead gives up ownership, so the entry is deleted here. Deleting the null of an empty slot
  // does nothing.
  delete performances_->PopHead();
  delete thermalAnalyses_->PopHead();
  if (summary_) summary_->RestoreAdjustableFix();
}

void FFlightAnalyses::ConfirmTaskAnalysis(int argument, FReportSink& reports, FWorkProgress& progress) {
  if (!performances_ || !thermalAnalyses_) return;
  if (performances_->GetCount() >= 3) {
    ReportLogic("Fli:CnfrmTskAns:E001", flight_.Describe());
    return;
  }
  if (thermalAnalyses_->GetCount() >= 3) {
    ReportLogic("Fli:CnfrmTskAns:E002", flight_.Describe());
    return;
  }
  // With a task set, this keeps the head performance and deletes the one beneath. AnalyseThermals
  // then replaces both thermal entries by one, which brings the two lists back to a single level.
  AnalysePerformance(argument, progress);
  AnalyseThermals(reports, progress);
  // Nothing is left to cancel, so the fix saved by CopyPerformance is given up.
  if (summary_) summary_->ClearSavedAdjustableFix();
}

int FFlightAnalyses::DoTrackAnalysis(LONG averagerPeriod, double pass1Spread, double pass2Spread, double zeroWindFactor,
                                     FReportSink& reports, FWorkProgress& progress) {
  const FFlightRange range = GetFlyingRange();
  // The old analysis is freed before the new one is allocated, so a failure leaves none rather
  // than an outdated one.
  trackAnalysis_.reset();
  trackAnalysis_.reset(new (std::nothrow) FTrackAnalysis(range));
  if (!trackAnalysis_) {
    ReportMemory("Fli:DoTrkAnlys:E001A", flight_.Describe());
    return 0;
  }
  return trackAnalysis_->Analyse(averagerPeriod, pass1Spread, pass2Spread, zeroWindFactor, reports, progress);
}

int FFlightAnalyses::RunTrackAnalysis(FReportSink& reports, FWorkProgress& progress) {
  // Just the first number of each list counts here: "20,10,5" runs with a period of 20.
  const LONG period = AveragerItems().GetIntAt(0, 0);
  const double pass1 = Pass1Items().GetDoubleAt(0, 0.0);
  const double pass2 = Pass2Items().GetDoubleAt(0, 0.0);
  const double zero = ZeroFactorItems().GetDoubleAt(0, 0.0);
  // A complete analysis is kept, even if the options have changed since it was made.
  if (trackAnalysis_ && trackAnalysis_->TestFlags(kTrackAnalysisComplete, FALSE)) return 1;
  return flight_.DoTrackAnalysis(period, pass1, pass2, zero, reports, progress);
}

// Tries each combination of period, first spread, second spread and zero factor, counting down.
// Each run replaces the track analysis, so the one left at the end, like the result, is that of
// the last run and not of a best one.
int FFlightAnalyses::CalibrateTrackAnalysis(FReportSink& reports, FWorkProgress& progress) {
  const FStringList periodItems = AveragerItems();
  const LONG periodFrom = periodItems.GetIntAt(0, 0);
  const LONG periodTo = periodItems.GetIntAt(1, periodFrom);
  const LONG periodStep = periodItems.GetIntAt(2, periodFrom);
  if (!IsSound(CountDown{static_cast<double>(periodFrom), static_cast<double>(periodTo), static_cast<double>(periodStep)},
               "Fli:ClbrtTrkAnlys:E001A", "Fli:ClbrtTrkAnlys:E001B"))
    return 0;
  int result = 0;
  int runs = 0;
  for (LONG period = periodFrom; period >= periodTo; period -= periodStep) {
    const CountDown pass1 = ItemsCountDown(Pass1Items());
    if (!IsSound(pass1, "Fli:ClbrtTrkAnlys:E002A", "Fli:ClbrtTrkAnlys:E002B")) return result;
    for (int i = 0; pass1.At(i) >= pass1.to; ++i) {
      const double spread1 = pass1.At(i);
      const FStringList items2 = Pass2Items();
      // The second spread never starts above the first. With a first spread of 20 and "30" as
      // option it starts at 20, the missing step becomes 20 and the missing end 0, so the passes
      // are 20 and 0.
      const double from2 = std::min(items2.GetDoubleAt(0, 0.0), spread1);
      const CountDown pass2{from2, std::min(items2.GetDoubleAt(1, 0.0), spread1), items2.GetDoubleAt(2, from2)};
      // Checked inside the loop because the limits depend on spread1. Runs already done stand, and
      // their last result is returned.
      if (!IsSound(pass2, "Fli:ClbrtTrkAnlys:E003A", "Fli:ClbrtTrkAnlys:E003B")) return result;
      for (int j = 0; pass2.At(j) >= pass2.to; ++j) {
        const CountDown zero = ItemsCountDown(ZeroFactorItems());
        if (!IsSound(zero, "Fli:ClbrtTrkAnlys:E004A", "Fli:ClbrtTrkAnlys:E004B")) return result;
        for (int k = 0; zero.At(k) >= zero.to; ++k) {
          // Through the flight, whose own runs a test may count.
          result = flight_.DoTrackAnalysis(period, spread1, pass2.At(j), zero.At(k), reports, progress);
          // Tested after the run, so a cancelled calibration returns the result of the run just
          // made.
          if (progress.Cancelled()) return result;
          if (++runs >= kMostCalibrationRuns) {
            ReportLogic("Fli:AnsThrms:E005", flight_.Describe());
            return result;
          }
        }
      }
    }
  }
  return result;
}

// The track analysis goes first and its result is returned. The thermals are analysed anew
// whatever that result was, and RemoveAll also clears a slot pushed by CopyPerformance.
int FFlightAnalyses::AnalyseThermals(FReportSink& reports, FWorkProgress& progress) {
  const int result = FFlagOption("REPORTS,Calibrate,0,wind").IsSet() ? CalibrateTrackAnalysis(reports, progress)
                                                                      : RunTrackAnalysis(reports, progress);
  if (thermalAnalyses_) {
    thermalAnalyses_->RemoveAll();
    thermalAnalyses_->AddHeadIfSet(new (std::nothrow) FThermalAnalysis(&flight_, reports, progress));
  }
  return result;
}
