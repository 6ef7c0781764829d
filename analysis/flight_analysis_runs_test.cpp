// A flight's analyses run by the holder beside it: the import's completion, the track-analysis
// runs and calibration, and the two-deep adjustment stack of the task performance.
#include <fstream>
#include <vector>

#include "analysis/engine_noise.h"
#include "analysis/flight_summary.h"
#include "analysis/performance.h"
#include "analysis/track_analysis.h"
#include "flight/flight_range.h"
#include "flight/test_flights.h"
#include "foundation/dword_option.h"
#include "foundation/profile_map.h"
#include "foundation/string_option.h"
#include "graphics/application.h"
#include "platform/mfc/document.h"
#include "tasks/current_task.h"
#include "tasks/task.h"
#include "tasks_ui/active_task.h"
#include "ui/box_report_sink.h"
#include "ui/status_bar_progress.h"

namespace {

// A flight that records each track-analysis run.
class RecordingFlight : public CFlight {
 public:
  struct Run {
    LONG period;
    double pass1;
    double pass2;
    double zero;
    // Lets whole lists of runs be compared. The doubles must match exactly, which the chosen
    // options allow.
    bool operator==(const Run&) const = default;
  };
  // The holder starts its runs through the flight, so this override sees those of RunTrackAnalysis
  // and of the calibration alike.
  int DoTrackAnalysis(LONG period, double pass1, double pass2, double zero, FReportSink& reports,
                      FWorkProgress& progress) override {
    runs.push_back({period, pass1, pass2, zero});
    // The real run still takes place, so the flight ends up with a track analysis and a genuine
    // result.
    return CFlight::DoTrackAnalysis(period, pass1, pass2, zero, reports, progress);
  }
  std::vector<Run> runs;
};

// Serves as default document and as holder of the current task, so a test sets or clears the task
// simply by changing the member. It starts without one.
class TaskDocument : public CDocument, public FTaskHolder {
 public:
  FTask* GetCurrentTask() const override { return task.get(); }
  std::unique_ptr<FTask> task;
};

class FlightAnalysisTest : public FlightTest {
 protected:
  void SetUp() override {
    FlightTest::SetUp();
    FreshProfile();
    app.SetDefaultDocument(&document_);
  }
  // An empty profile, so that every option reads its default.
  void FreshProfile() {
    // The temporary stream empties the file and closes it at the end of the statement, before the
    // profile is loaded from it.
    std::ofstream(programFolder.File("profile.ini"), std::ios::trunc);
    auto profile = std::make_shared<FProfileMap>();
    // A failed ASSERT leaves just this helper; the calling test goes on.
    ASSERT_TRUE(profile->Load(programFolder.File("profile.ini").c_str(), FALSE));
    app.SetProfile(profile);
  }
  // The document is a member of the fixture, so the application must let go of it before the
  // fixture is destroyed.
  void TearDown() override { app.SetDefaultDocument(nullptr); }

  // Searches the text of all boxes shown since they were last forgotten, so a test that looks for
  // the same site twice has to clear them in between.
  static bool Shown(const std::string& site) {
    for (const auto& box : platform::testing::ShownMessageBoxes())
      if (box.text.find(site) != std::string::npos) return true;
    return false;
  }

  TaskDocument document_;
};

TEST_F(FlightAnalysisTest, CalibrationCountsEachOptionRangeDown) {
  // The first case uses the defaults: the second spread has no end, which reads as 0, so it runs
  // at 30 and at 0. In the second case "30,30" fixes the end and leaves one pass for each of the
  // periods 20, 15 and 10. In the fourth the second spread of 30 is capped at the first, 20. The
  // cases with an error stop before any run.
  struct Case {
    std::vector<std::pair<const char*, const char*>> options;  // "WIND" key, value
    std::vector<RecordingFlight::Run> runs;
    const char* error;
  } cases[] = {
      {{}, {{10, 35, 30, 0.25}, {10, 35, 0, 0.25}}, nullptr},
      {{{"CircleAverager", "20,10,5"}, {"Pass2Spread", "30,30"}},
       {{20, 35, 30, 0.25}, {15, 35, 30, 0.25}, {10, 35, 30, 0.25}},
       nullptr},
      {{{"Pass1Spread", "35,40"}}, {}, "Fli:ClbrtTrkAnlys:E002A"},
      {{{"Pass1Spread", "20"}, {"Pass2Spread", "30"}}, {{10, 20, 20, 0.25}, {10, 20, 0, 0.25}}, nullptr},
      {{{"CircleAverager", "10,5,0"}}, {}, "Fli:ClbrtTrkAnlys:E001B"},
      {{{"ZeroFactor", "0.1,0.5"}}, {}, "Fli:ClbrtTrkAnlys:E004A"},
  };
  for (const Case& c : cases) {
    // Boxes and profile are cleared for each case, so an earlier case can supply neither the
    // expected error nor an option.
    platform::testing::ForgetShownMessageBoxes();
    FreshProfile();
    for (const auto& [key, value] : c.options) FStringOption("WIND", key, CString()).SetValue(value);
    // Makes AnalyseThermals calibrate instead of running once. It has to follow FreshProfile,
    // which would wipe it.
    FFlagOption("REPORTS,Calibrate,0,wind").Set(TRUE);
    RecordingFlight flight;
    flight.AnalyseThermals(GetCurrentTask(), BoxReportSink(), StatusBarProgress());
    EXPECT_EQ(flight.runs, c.runs) << c.options.size();
    // Holds for the error cases too: the thermals are analysed even when the calibration is
    // refused.
    EXPECT_EQ(flight.GetThermalAnalysesList()->GetCount(), 1);
    if (c.error) {
      EXPECT_TRUE(Shown(c.error)) << c.error;
    }
  }
}

TEST_F(FlightAnalysisTest, CalibrationStopsAfterAThousandRuns) {
  FStringOption("WIND", "CircleAverager", CString()).SetValue("12,1,1");
  FStringOption("WIND", "Pass1Spread", CString()).SetValue("10,1,1");
  // Start and end are both 0, so this loop has one pass; the step of 1 is there to pass the check
  // for a positive step.
  FStringOption("WIND", "Pass2Spread", CString()).SetValue("0,0,1");
  FStringOption("WIND", "ZeroFactor", CString()).SetValue("10,1,1");  // 12 x 10 x 1 x 10 runs
  RecordingFlight flight;
  // Called directly, so the "Calibrate" option need not be set.
  EXPECT_EQ(flight.CalibrateTrackAnalysis(BoxReportSink(), StatusBarProgress()), 1);
  EXPECT_EQ(flight.runs.size(), 1000u);
  EXPECT_TRUE(Shown("Fli:AnsThrms:E005"));
  // Each period takes 100 runs, so the thousandth is the last one of the tenth period, 12 - 9 = 3.
  // The analysis kept must be from that run.
  EXPECT_EQ(flight.GetTrackAnalysis()->GetAveragerPeriod(), flight.runs.back().period);
}

TEST_F(FlightAnalysisTest, OneRunTakesTheFirstValuesUnlessTheAnalysisIsComplete) {
  FStringOption("WIND", "CircleAverager", CString()).SetValue("20,10,5");
  RecordingFlight flight;
  flight.GetSummary()->SetFlyingRange(0, 0);  // no flying range: the analysis stays incomplete
  EXPECT_EQ(flight.AnalyseThermals(GetCurrentTask(), BoxReportSink(), StatusBarProgress()), 1);
  // The list "20,10,5" is not counted down here; its first value is used once.
  EXPECT_EQ(flight.runs, (std::vector<RecordingFlight::Run>{{20, 35, 30, 0.25}}));
  flight.AnalyseThermals(GetCurrentTask(), BoxReportSink(), StatusBarProgress());  // incomplete: runs again
  EXPECT_EQ(flight.runs.size(), 2u);
  // Set by hand, because without a flying range the analysis would not complete by itself.
  flight.GetTrackAnalysis()->SetFlags(kTrackAnalysisComplete);
  EXPECT_EQ(flight.RunTrackAnalysis(BoxReportSink(), StatusBarProgress()), 1);
  EXPECT_EQ(flight.runs.size(), 2u);
}

TEST_F(FlightAnalysisTest, AnAdjustmentIsOneLevelDeepAndCancelsExactly) {
  // A task is needed, as AnalysePerformance empties the list without one.
  document_.task = std::make_unique<FTask>(0, 1);
  CFlight flight;
  flight.GetSummary()->SetAdjustableFix(7);
  auto kept = std::make_unique<FPerformance>(&flight);
  kept->SetAchievingFixes({3, 9});
  // The address is noted before the list takes ownership, so that later checks can tell the kept
  // performance from its copy.
  FPerformance* keptAddress = kept.get();
  ASSERT_TRUE(flight.GetPerformanceList()->AddAndRelease(kept));
  // Supplies the one thermal analysis that CopyPerformance insists on.
  flight.AnalyseThermals(GetCurrentTask(), BoxReportSink(), StatusBarProgress());

  // The thermal list holds one entry, not two, so the call is refused and the performance stays.
  flight.ConfirmPerformance();  // nothing to cancel
  EXPECT_TRUE(Shown("Fli:CnfrmPerf:E002"));
  EXPECT_EQ(flight.GetPerformanceList()->GetCount(), 1);
  EXPECT_EQ(flight.GetPerformance(), keptAddress);

  flight.CopyPerformance(1);
  EXPECT_EQ(flight.GetPerformanceList()->GetCount(), 2);
  EXPECT_EQ(flight.GetThermalAnalysesList()->GetCount(), 2);
  EXPECT_EQ(flight.GetSummary()->GetSavedAdjustableFix(), 7);
  // The working performance must be another object with equal fixes, or edits to it would reach
  // the kept one.
  ASSERT_NE(flight.GetPerformance(), keptAddress);
  EXPECT_EQ(flight.GetPerformance()->GetAchievingFixes(), (std::vector<LONG>{3, 9}));
  flight.CopyPerformance(1);  // already adjusting
  EXPECT_TRUE(Shown("Fli:CpyPerf:E001"));
  EXPECT_EQ(flight.GetPerformanceList()->GetCount(), 2);

  // Both edits have to vanish on cancelling: the fixes go with the deleted copy, and the
  // adjustable fix returns from 12 to the saved 7.
  flight.GetPerformance()->SetAchievingFixes({4, 8});
  flight.GetSummary()->SetAdjustableFix(12);
  flight.ConfirmPerformance();
  EXPECT_EQ(flight.GetPerformanceList()->GetCount(), 1);
  EXPECT_EQ(flight.GetThermalAnalysesList()->GetCount(), 1);
  EXPECT_EQ(flight.GetPerformance(), keptAddress);
  EXPECT_EQ(keptAddress->GetAchievingFixes(), (std::vector<LONG>{3, 9}));
  EXPECT_EQ(flight.GetSummary()->GetAdjustableFix(), 7);

  // Kept: the working copy becomes the only performance.
  flight.CopyPerformance(1);
  const FPerformance* working = flight.GetPerformance();
  flight.ConfirmTaskAnalysis(GetCurrentTask(), 0, BoxReportSink(), StatusBarProgress());
  EXPECT_EQ(flight.GetPerformanceList()->GetCount(), 1);
  // The same object, not a new one: AnalysePerformance reuses the head of the list.
  EXPECT_EQ(flight.GetPerformance(), working);
  EXPECT_EQ(flight.GetThermalAnalysesList()->GetCount(), 1);
  // The empty slot pushed for the adjustment has been replaced by a real analysis.
  EXPECT_NE(flight.GetThermalAnalysesList()->GetHeadOrNull(), nullptr);
  EXPECT_EQ(flight.GetSummary()->GetSavedAdjustableFix(), 0);

  // An empty slot becomes a new performance.
  flight.CopyPerformance(0);
  // The slot counts as an entry but yields no performance, which is what makes the analysis create
  // a new one.
  EXPECT_EQ(flight.GetPerformance(), nullptr);
  flight.ConfirmTaskAnalysis(GetCurrentTask(), 0, BoxReportSink(), StatusBarProgress());
  ASSERT_NE(flight.GetPerformance(), nullptr);
  // The kept one went first, so its address may come back: count, not compare.
  EXPECT_EQ(flight.GetPerformanceList()->GetCount(), 1);

  // Without a task even the current performance is removed.
  document_.task.reset();
  flight.AnalysePerformance(GetCurrentTask(), 0, StatusBarProgress());
  EXPECT_EQ(flight.GetPerformanceList()->GetCount(), 0);
}

TEST_F(FlightAnalysisTest, RangesGainTaskDistanceTowardTheirLegsPoint) {
  CFlight flight;
  // Fixes 1 to 3 lie at longitudes -1, -0.99 and -0.98, 10 seconds apart.
  for (int i = 0; i < 3; ++i) ASSERT_TRUE(flight.AddFix(MakeFix(flight, 36000 + 10 * i, 500, 52, -1 + 0.01 * i)).stored);
  auto performance = std::make_unique<FPerformance>(&flight);
  // Fix 1 achieves the point at index 0 and fix 3 the one at index 1, so fix 2 lies on leg 1 and
  // its distance is measured to the second point.
  performance->SetAchievingFixes({1, 3});
  ASSERT_TRUE(flight.GetPerformanceList()->AddAndRelease(performance));
  const FFlightRange range(1, 2, &flight);
  EXPECT_EQ(range.GetTaskDistanceGained(GetCurrentTask()), 0);  // no current task

  document_.task = std::make_unique<FTask>(0, 1);
  const FGeoPoint turn(52, -0.9);
  ASSERT_TRUE(document_.task->AppendPoint(FGeoPoint(52, -1)));
  ASSERT_TRUE(document_.task->AppendPoint(turn));
  // A default point is refused, so the task keeps its two points.
  EXPECT_FALSE(document_.task->AppendPoint(FGeoPoint()));
  // The gain is how much nearer the turn point the range ends than it starts: the distance from
  // longitude -1 less the distance from -0.99.
  const double gained = FGeoPoint(52, -1).DistanceTo(turn) - FGeoPoint(52, -0.99).DistanceTo(turn);
  EXPECT_NEAR(range.GetTaskDistanceGained(GetCurrentTask()), gained, 1e-6);
  // The range from fix 1 to fix 2 lasts 10 seconds, hence the division.
  EXPECT_NEAR(range.GetTaskSpeed(GetCurrentTask()), gained / 10, 1e-6);
  EXPECT_EQ(FFlightRange(1, 3, &flight).GetLegIndex(), 1);
  EXPECT_EQ(FFlightRange(1, 1, &flight).GetTaskDistanceGained(GetCurrentTask()), 0);  // leg 0
}

TEST_F(FlightAnalysisTest, CopyingNeedsExactlyOneThermalAnalysis) {
  CFlight flight;
  // The performance list is empty, which passes the first check; the thermal list of a new flight
  // is empty as well, which fails the second. The refusal comes before either list is touched.
  flight.CopyPerformance(0);
  EXPECT_TRUE(Shown("Fli:CpyPerf:E002"));
  EXPECT_EQ(flight.GetPerformanceList()->GetCount(), 0);
}

// Fixes every 10 s: five at rest, ten moving about 68 m/s, five at rest again.
void AddTakeOffAndLanding(CFlight& flight, int noise) {
  for (int i = 1; i <= 20; ++i) {
    // The position steps are 0 for fixes 1 to 5, 1 to 10 for fixes 6 to 15, and 10 for fixes 16 to
    // 20. A step of 0.01 degrees of longitude at latitude 52 is about 685 m, flown in 10 seconds.
    const int moved = i <= 5 ? 0 : i <= 15 ? i - 5 : 10;
    ASSERT_TRUE(flight.AddFix(MakeFix(flight, 36000 + 10 * i, 300, 52, -1 + 0.01 * moved), noise).stored);
  }
}

TEST_F(FlightAnalysisTest, AnImportedFlightIsCompleted) {
  CFlight quiet;
  AddTakeOffAndLanding(quiet, 9);
  // Adding fixes with a noise value has already made the engine noise, so its absence after the
  // import is due to the analysis.
  ASSERT_NE(quiet.GetEngineNoise(), nullptr);
  EXPECT_TRUE(quiet.GetBoundingGeoRect().IsUndefined());
  quiet.AnalyseImport(1, StatusBarProgress());
  EXPECT_TRUE(quiet.GetFlightFlags() & kFlightGeoValid);
  EXPECT_FALSE(quiet.GetBoundingGeoRect().IsUndefined());
  // Fix 5 is the last one before the position changes, and fix 16 the first whose position equals
  // the one before it.
  EXPECT_EQ(quiet.GetSummary()->GetTakeOffFix(), 5);
  EXPECT_EQ(quiet.GetSummary()->GetLandingFix(), 16);
  EXPECT_EQ(quiet.GetEngineNoise(), nullptr);  // below "NoiseExist" 10

  CFlight loud;
  AddTakeOffAndLanding(loud, 10);
  loud.AnalyseImport(0, StatusBarProgress());
  // With the flag at 0 the same track is not searched for movement: the first and last fixes, 1
  // and 20, are taken.
  EXPECT_EQ(loud.GetSummary()->GetTakeOffFix(), 1);
  EXPECT_EQ(loud.GetSummary()->GetLandingFix(), 20);
  // A level of exactly 10 counts as noise, so the limit is inclusive and the object is kept.
  ASSERT_NE(loud.GetEngineNoise(), nullptr);
  EXPECT_EQ(loud.GetEngineNoise()->GetMaximum(), 10);
}

}  // namespace
