/*
 * Cuts a flight's flying range into results by walking its fixes once with a small state machine:
 * launch first, then glide and climb in turn, with engine runs breaking in. The constructor reads
 * the options, sets last_, fills results_ through FindResults and only then builds the summaries,
 * which are handed this object. FindResults asks LaunchEnds, ClimbStarts and ClimbEnds at each
 * fix; criterion_ picks the turn rate or climb rate version, and these share Scan, which averages
 * ahead over a period. ConstructResult takes every finished segment and cuts it at the task points
 * achieved, so one climb may become several results.
 */
#include "analysis/thermal_analysis.h"

#include <functional>

#include "analysis/engine_noise.h"
#include "analysis/flight_summary.h"
#include "analysis/option_seconds.h"
#include "analysis/performance.h"
#include "analysis/result_summary.h"
#include "analysis/string_ids.h"
#include "analysis/track_analysis.h"
#include "flight/fix_cursor.h"
#include "flight/flight.h"
#include "flight/flight_range.h"
#include "flight/vario_averager.h"
#include "foundation/delay_timer.h"
#include "foundation/digit_picture.h"
#include "foundation/dword_list.h"
#include "foundation/dword_option.h"
#include "foundation/range_list.h"
#include "foundation/reporting.h"
#include "foundation/string_ids.h"
#include "foundation/string_option.h"
#include "geo/vector.h"
#include "messages/active_views.h"
#include "messages/message.h"
#include "messages/report_sink.h"
#include "messages/trace_format.h"
#include "messages/update_hints.h"
#include "messages/work_progress.h"
#include "tasks/task.h"
#include "tasks_ui/active_task.h"

namespace {

// The progress moves, and a stop is noticed, only at every fifth pass of the search loop.
constexpr int kProgressFixes = 5;
constexpr double kLeastWindSeconds = 90.0;

LONG PeriodOption(const char* descriptor) { return TruncatedSeconds(FDecimalOption(descriptor).GetValue()); }
double RateOption(const char* descriptor) { return FDecimalOption(descriptor).GetValue(); }

}  // namespace

// One transition test: where it starts, what it adds per step and how it decides.
struct FThermalAnalysis::Test {
  bool turning;     // turn angles averaged, else climb rates
  LONG period;
  std::function<bool(double)> keepsGoing;  // checked before each step after the first
  std::function<bool(double)> holds;       // once the period is used up
};

FThermalAnalysis::FThermalAnalysis(CFlight* flight, const FTask* task, FReportSink& reports, FWorkProgress& progress)
    : flight_(flight) {
  FDwordOption criterion("THERMAL ANALYSIS,Criteria,0");
  const DWORD chosen = criterion.GetValue();
  // Only 0 and 1 are valid. Anything greater is reported, and criterion_ keeps its default 0, so
  // the search still runs, by turn rate.
  if (chosen > 1) {
    reports.Warn(kIdsProfileCorruption, {criterion.Describe(), StrTraceInt(static_cast<int>(chosen))});
  } else {
    criterion_ = static_cast<int>(chosen);
  }
  flags_ = FFlagOption("THERMAL ANALYSIS,Flags,1,1").IsSet() ? 1 : 0;
  // Climb start by turn rate: the rate at the fix must exceed t1_, the running average may not
  // fall below t3_, and once p3_ seconds are used up the average must exceed t2_.
  p3_ = PeriodOption("THERMAL ANALYSIS,PeriodP3,40");
  t1_ = RateOption("THERMAL ANALYSIS,TurnRateT1,0.10472");
  t2_ = RateOption("THERMAL ANALYSIS,TurnRateT2,0.10472");
  t3_ = RateOption("THERMAL ANALYSIS,TurnRateT3,0.05236");
  // Climb end by turn rate: the next fix's rate must be below t4_, the running average may not
  // exceed t6_, and after p4_ seconds it must be below t5_.
  p4_ = PeriodOption("THERMAL ANALYSIS,PeriodP4,20");
  t4_ = RateOption("THERMAL ANALYSIS,TurnRateT4,0.087266");
  t5_ = RateOption("THERMAL ANALYSIS,TurnRateT5,0.05236");
  t6_ = RateOption("THERMAL ANALYSIS,TurnRateT6,0.087266");
  // Climb start by climb rate. With the defaults a step faster than 0.5 opens the test, a running
  // average below 0.0 ends it, and after 60 s the average must exceed 0.4.
  p1_ = PeriodOption("THERMAL ANALYSIS,PeriodP1,60");
  v1_ = RateOption("THERMAL ANALYSIS,ClimbRateV1,0.5");
  v2_ = RateOption("THERMAL ANALYSIS,ClimbRateV2,0.4");
  v3_ = RateOption("THERMAL ANALYSIS,ClimbRateV3,0.0");
  // Climb end by climb rate, also used to end a launch under either criterion. With the defaults a
  // step below -0.2 opens it, a running average above 0.1 ends it, and after 60 s the average must
  // be below 0.0.
  p2_ = PeriodOption("THERMAL ANALYSIS,PeriodP2,60");
  v4_ = RateOption("THERMAL ANALYSIS,ClimbRateV4,-0.2");
  v5_ = RateOption("THERMAL ANALYSIS,ClimbRateV5,0.0");
  v6_ = RateOption("THERMAL ANALYSIS,ClimbRateV6,0.1");
  if (!flight_) return;
  const FFlightRange range = flight_->GetFlightRange();
  // Must be set before FindResults: the transition tests refuse to start at or beyond last_, and
  // with its initial 0 none would pass.
  last_ = range.GetHigh();
  // Both ends count: a range from 100 to 199 announces 100 fixes.
  progress.Begin(kIdsAnalysingThermals, range.IsEmpty() ? 0 : static_cast<LPARAM>(range.GetHigh() - range.GetLow() + 1));
  FindResults(progress);
  if (progress.Cancelled()) {
    // Results cut short by the stop describe no flight: none is kept.
    results_.clear();
    progress.End();
    return;
  }
  if (task && task->GetPointCount() >= 2 && GetPerformance()) BuildTaskSummaries(*task);
  if (!range.IsEmpty()) flightSummary_ = std::make_unique<FFlightResultSummary>(this, FIndexRange(range.GetLow(), range.GetHigh()));
  progress.End();
  if (FFlagOption("REPORTS,Analysis,0,thermals").IsSet()) WriteReport(progress);
}

FThermalAnalysis::~FThermalAnalysis() {
  UpdateActiveViews(kHintThermalsGone);
  // The summaries go before the results, while the rest of the object is still alive.
  taskSummary_.reset();
  flightSummary_.reset();
  legSummaries_.clear();
  results_.clear();
}

// An index outside 0 to GetLegSummaryCount() - 1 gives null, also when no legs were built.
const FLegResultSummary* FThermalAnalysis::GetLegSummary(int i) const {
  return i >= 0 && i < GetLegSummaryCount() ? legSummaries_[static_cast<size_t>(i)].get() : nullptr;
}

BOOL FThermalAnalysis::HasWind() const {
  // flightSummary_ is null for an empty flying range, for a null flight and after a cancelled
  // search, so there is no wind then either.
  return flags_ == 1 && flightSummary_ && flightSummary_->GetCoreSeconds() >= kLeastWindSeconds;
}

FVector FThermalAnalysis::GetWind() const {
  return HasWind() ? FVector(flightSummary_->GetWindSpeed(), flightSummary_->GetWindAngle()) : FVector(0, 0);
}

void FThermalAnalysis::BuildTaskSummaries(const FTask& task) {
  const FPerformance* performance = GetPerformance();
  const auto add = [this](const FFlightRange& leg) {
    // A leg of a single fix or none gets no summary, so an index into legSummaries_ is not a task
    // point number: without a stretch before the start, entry 0 is the first leg.
    if (leg.GetHigh() > leg.GetLow()) legSummaries_.push_back(std::make_unique<FLegResultSummary>(this, leg));
    return leg.GetHigh() > leg.GetLow();
  };
  // The result is ignored here, as a missing stretch before the start says nothing about the legs.
  // In the loop below the first leg without length ends the search for further ones; the stretch
  // after the last point is tried regardless.
  add(performance->GetLegRange(0));
  for (int i = 1; i < task.GetPointCount(); ++i)
    if (!add(performance->GetLegRange(i))) break;
  add(performance->GetLegRange(-1));
  // From the start to the last point achieved.
  const int last = performance->GetLastAchievedIndex();
  // With no point achieved both ends are 0, and the task summary is still built, over the range
  // (0, 0).
  const DWORD start = last >= 0 ? performance->GetAchievedFix(0) : 0;
  const DWORD end = last >= 0 ? performance->GetAchievedFix(last) : 0;
  taskSummary_ = std::make_unique<FTaskResultSummary>(this, FIndexRange(start, end));
}

const FThermalResult* FThermalAnalysis::GetResult(int i) const {
  return i >= 0 && i < GetResultCount() ? results_[static_cast<size_t>(i)].get() : nullptr;
}

double FThermalAnalysis::GetDistanceFlown() const {
  double metres = 0;
  for (const auto& result : results_) {
    // Engine and climb results are left out.
    if (!result->IsLaunch() && result->GetKind() != kResultGlide) continue;
    metres += FFlightRange(result->GetRange().GetLow(), result->GetRange().GetHigh(), flight_).GetStraightDistance();
  }
  return metres;
}

const FThermalResult* FThermalAnalysis::GetLaunchResult() const {
  // A launch split at a task point gives several launch results; this is the first piece only.
  return !results_.empty() && results_.front()->IsLaunch() ? results_.front().get() : nullptr;
}

const FThermalResult* FThermalAnalysis::FindLastGainAbove(double metres) const {
  for (auto it = results_.rbegin(); it != results_.rend(); ++it) {
    const FFlightRange range((*it)->GetRange().GetLow(), (*it)->GetRange().GetHigh(), flight_);
    if (range.GetAltitudeGain() > metres) return it->get();
  }
  return nullptr;
}

const FThermalResult* FThermalAnalysis::FindResultAtFix(DWORD fixIndex) const {
  // Neighbouring results share their border fix, as a segment starts on the fix that ended the one
  // before. With a glide from 10 to 40 and a climb from 40 to 90, fix 40 gives the glide.
  for (const auto& result : results_)
    if (!result->GetRange().IsEmpty() && result->GetRange().Contains(static_cast<LONG>(fixIndex))) return result.get();
  return nullptr;
}

FIndexRange FThermalAnalysis::GetResultRangeAtFix(DWORD fixIndex) const {
  const FThermalResult* result = FindResultAtFix(fixIndex);
  return result ? result->GetRange() : FIndexRange();
}

FPerformance* FThermalAnalysis::GetPerformance() const { return flight_ ? flight_->GetPerformance() : nullptr; }

void FThermalAnalysis::FindResults(FWorkProgress& progress) {
  const FFlightRange range = flight_->GetFlightRange();
  if (range.IsEmpty()) return;
  FFixCursor at(flight_, static_cast<LONG>(range.GetLow()));
  // The cursor starts on the second fix, and the first segment already holds both. If there is no
  // second fix, there are no results.
  if (!at.Next()) return;
  const std::vector<FIndexRange> runs = flight_->GetEngineNoise() ? flight_->GetEngineNoise()->GetRuns()
                                                                   : std::vector<FIndexRange>();
  FIndexRange segment(range.GetLow(), static_cast<DWORD>(at.GetRecordNumber()));
  int state = kResultLaunch;
  int steps = 0;
  // A glide is held back until the climb after it has lasted the climb-end test's period: a
  // sharp turn passes the start test and ends a second later, and a one-second turn is no
  // climb but part of the glide.
  FIndexRange heldGlide;
  bool holding = false;
  const auto release = [&] {
    if (holding) ConstructResult(heldGlide, kResultGlide);
    holding = false;
  };
  const LONG shortestClimb = criterion_ == 1 ? p2_ : p4_;
  for (;;) {
    const DWORD fix = static_cast<DWORD>(at.GetRecordNumber());
    const FIndexRange* run = nullptr;
    for (const FIndexRange& candidate : runs)
      if (!candidate.IsEmpty() && candidate.GetLow() <= fix && fix <= candidate.GetHigh()) {
        run = &candidate;
        break;
      }
    // An engine run closes whatever is open. The climb in progress is kept however short it is,
    // since the length check is made only where a climb ends by its own test.
    if (run) {
      release();
      ConstructResult(segment, state);
      ConstructResult(*run, kResultEngine);
      at = FFixCursor(flight_, static_cast<LONG>(run->GetHigh()));
      // After the run the flight goes on as a climb or a glide, never again as a launch. The new
      // segment starts on the run's last fix, where the cursor now stands.
      state = ClimbStarts(at) ? kResultClimb : kResultGlide;
      segment = FIndexRange(run->GetHigh(), run->GetHigh());
    } else {
      segment.Include(fix);
    }
    // Read again, because an engine run may have moved the cursor past fix.
    const DWORD here = static_cast<DWORD>(at.GetRecordNumber());
    if (state == kResultLaunch) {
      // LaunchEnds gives the kind that follows, or 0 while the launch goes on.
      if (const int next = LaunchEnds(at)) {
        ConstructResult(segment, state);
        segment = FIndexRange(here, here);
        state = next;
      }
    } else if (state == kResultGlide) {
      if (ClimbStarts(at)) {
        heldGlide = segment;
        holding = true;
        segment = FIndexRange(here, here);
        state = kResultClimb;
      }
    } else if (state == kResultClimb) {
      if (ClimbEnds(at)) {
        const LONG seconds = at.SecondsSince(FFixCursor(flight_, static_cast<LONG>(segment.GetLow())));
        // With p4_ at 20 s, a glide from fix 100 to 200 followed by a climb that ends at fix 212
        // after 12 s becomes one glide from 100 to 212, still open. A climb straight after a
        // launch or engine run has no held glide to rejoin and is kept at any length.
        if (holding && seconds < shortestClimb) {
          segment = FIndexRange(heldGlide.GetLow(), here);
          holding = false;
        } else {
          release();
          ConstructResult(segment, state);
          segment = FIndexRange(here, here);
        }
        state = kResultGlide;
      }
    } else {
      ReportLogic("ThrmAnlys:CstRes:E001", FormatByPicture(state, kIntegerPicture));
      return;
    }
    if (++steps == kProgressFixes) {
      progress.Step(kProgressFixes);
      steps = 0;
      if (progress.Cancelled()) return;
    }
    // At the end a held glide and the open segment are both written, so a climb still going on at
    // the last fix is kept even when it is short.
    if (here >= range.GetHigh() || !at.Next()) {
      release();
      ConstructResult(segment, state);
      return;
    }
  }
}

void FThermalAnalysis::ConstructResult(const FIndexRange& range, int kind) {
  if (kind < kResultLaunch || kind > kResultClimb) {
    ReportLogic("ThrmAnlys:CstRst:E001", FormatByPicture(kind, kIntegerPicture));
    return;
  }
  FIndexRangeList pieces(range);
  if (const FPerformance* performance = GetPerformance()) {
    // The task points achieved in a leading run, then the cut-off when it lies after them.
    FDWORDList cuts;
    DWORD lastCut = 0;
    // The list is read up to the first point without a fix; later points make no cuts.
    for (LONG fix : performance->GetAchievingFixes()) {
      if (fix <= 0) break;
      cuts.AddValue(static_cast<DWORD>(fix));
      lastCut = static_cast<DWORD>(fix);
    }
    if (const FFlightSummary* summary = flight_ ? flight_->GetSummary() : nullptr)
      if (summary->GetAdjustableFix() > 0 && static_cast<DWORD>(summary->GetAdjustableFix()) > lastCut)
        cuts.AddValue(static_cast<DWORD>(summary->GetAdjustableFix()));
    if (!range.IsEmpty()) pieces = range.SplitAt(cuts);
  }
  if (range.IsEmpty()) return;
  // All pieces keep the segment's kind, so a climb with an achieved point in its middle counts as
  // two climbs in results_.
  for (int i = 0; i < pieces.GetCount(); ++i)
    results_.push_back(std::make_unique<FThermalResult>(this, FIndexRange::FromLarge(*pieces.GetPairAt(i)),
                                                        static_cast<FThermalResultKind>(kind)));
}

int FThermalAnalysis::LaunchEnds(const FFixCursor& at) const {
  // Turning ends a launch only under criterion 0. Under criterion 1 a launch can pass to a glide
  // but not directly to a climb.
  if (criterion_ == 0 && ClimbStartsByTurnRate(at)) return kResultClimb;
  return ClimbEndsByClimbRate(at) ? kResultGlide : 0;
}

BOOL FThermalAnalysis::ClimbStarts(const FFixCursor& at) const {
  return criterion_ == 1 ? ClimbStartsByClimbRate(at) : ClimbStartsByTurnRate(at);
}

BOOL FThermalAnalysis::ClimbEnds(const FFixCursor& at) const {
  return criterion_ == 1 ? ClimbEndsByClimbRate(at) : ClimbEndsByTurnRate(at);
}

double FThermalAnalysis::TurnAngleAt(const FFixCursor& at) const {
  const FTrackAnalysis* track = flight_ ? flight_->GetTrackAnalysis() : nullptr;
  // Without a track analysis each angle is 0, so the average stays 0 and no climb starts by turn
  // rate with the default thresholds.
  return track ? track->GetTurnAngle(at.GetRangeOffset()) : 0;
}

// first and the fix after it make the first step; then both move on a fix at a time, never
// past the flying range.
BOOL FThermalAnalysis::Scan(const FFixCursor& first, const Test& test) const {
  FFixCursor from(first);
  FFixCursor to(first);
  // At least one fix must follow within the flying range, or there is no step to average.
  if (static_cast<DWORD>(from.GetRecordNumber()) >= last_ || !to.Next()) return 0;
  FAverager turns(test.period, 0);
  FVarioAverager climb(test.period, from.GetAltitude(0));
  const auto add = [&]() -> BOOL {
    const LONG seconds = to.SecondsSince(from);
    return test.turning ? turns.Add(TurnAngleAt(from), seconds) : climb.Add(to.GetAltitude(0), seconds);
  };
  const auto average = [&]() { return test.turning ? turns.GetAverage() : climb.GetAverage(1); };
  // The add returns true once the period is used up. A first step that alone uses it up goes
  // straight to holds, without keepsGoing.
  for (BOOL usedUp = add(); !usedUp; usedUp = add()) {
    from = to;
    // Running out of fixes before the period is used up fails the test, so no transition is found
    // too close to the end of the flying range.
    if (!to.NextBefore(last_)) return 0;
    if (!test.keepsGoing(average())) return 0;
  }
  return test.holds(average());
}

BOOL FThermalAnalysis::ClimbStartsByTurnRate(const FFixCursor& at) const {
  // A cheap check at one fix, which spares most of the walk ahead. Written as a negated
  // comparison, it also turns down a rate that is not a number.
  if (static_cast<DWORD>(at.GetRecordNumber()) >= last_ || !(at.GetTurnRate() > t1_)) return 0;
  return Scan(at, Test{true, p3_, [this](double a) { return a >= t3_; }, [this](double a) { return a > t2_; }});
}

BOOL FThermalAnalysis::ClimbEndsByTurnRate(const FFixCursor& at) const {
  FFixCursor next(at);
  if (static_cast<DWORD>(at.GetRecordNumber()) >= last_ || !next.Next() || !(next.GetTurnRate() < t4_)) return 0;
  // The averaging starts at the next fix, whose rate opened the test, not at the cursor's own as
  // in the start test.
  return Scan(next, Test{true, p4_, [this](double a) { return a <= t6_; }, [this](double a) { return a < t5_; }});
}

BOOL FThermalAnalysis::ClimbStartsByClimbRate(const FFixCursor& at) const {
  FFixCursor next(at);
  if (static_cast<DWORD>(at.GetRecordNumber()) >= last_ || !next.Next() || !(next.ClimbRateSince(at) > v1_)) return 0;
  // Scan starts at the cursor's fix, so the step that passed the v1_ check is also the first one
  // averaged.
  return Scan(at, Test{false, p1_, [this](double a) { return a >= v3_; }, [this](double a) { return a > v2_; }});
}

BOOL FThermalAnalysis::ClimbEndsByClimbRate(const FFixCursor& at) const {
  FFixCursor next(at);
  if (static_cast<DWORD>(at.GetRecordNumber()) >= last_ || !next.Next() || !(next.ClimbRateSince(at) < v4_)) return 0;
  // A single sinking step is not enough: lift that returns and pulls the running average above v6_
  // keeps the climb going.
  return Scan(at, Test{false, p2_, [this](double a) { return a <= v6_; }, [this](double a) { return a < v5_; }});
}
