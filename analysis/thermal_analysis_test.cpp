// The thermal analysis of a synthetic flight: a straight minute, two minutes circling up at
// 2 m/s, two minutes gliding down at 1 m/s; fixes every second.
#include <algorithm>
#include <cmath>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "analysis/flight_summary.h"
#include "analysis/result_summary.h"
#include "analysis/thermal_analysis.h"
#include "analysis/track_analysis.h"
#include "flight/fix_cursor.h"
#include "flight/flight_range.h"
#include "flight/test_flights.h"
#include "foundation/digit_picture.h"
#include "foundation/profile_map.h"
#include "foundation/string_ids.h"
#include "foundation/test_files.h"
#include "geo/geometry_constants.h"
#include "messages/private_messages.h"
#include "messages/test_report_sink.h"
#include "platform/testing/main_window_stand_in.h"
#include "tasks/current_task.h"
#include "ui/box_report_sink.h"
#include "ui/status_bar_progress.h"

namespace {

using platform::testing::ShownMessageBoxes;

constexpr LONG kStraight = 60;
constexpr LONG kCircling = 120;
constexpr LONG kGlide = 120;

class ThermalAnalysisTest : public FlightTest {
 protected:
  void SetUp() override {
    FlightTest::SetUp();
    Build(FIndexRange());
  }
  // With the engine loud (300, the rest 5) over the fixes of the range.
  void Build(const FIndexRange& engine) {
    flight = std::make_unique<CFlight>();
    double x = 0, y = 0, altitude = 500;
    for (LONG s = 0; s < kStraight + kCircling + kGlide; ++s) {
      if (s < kStraight) {
        x = 25.0 * s;
      } else if (s < kStraight + kCircling) {
        const double angle = kTwoPi * (s - kStraight) / 30 + kTwoPi / 4;  // clockwise from the top
        x = 25.0 * kStraight + 100 * std::cos(-angle + kTwoPi / 2);
        y = 100 * std::sin(-angle + kTwoPi / 2);
        altitude += 2;
      } else {
        x += 25;
        altitude -= 1;
      }
      auto fix = MakeFix(*flight, 36000 + s, altitude);
      fix->SetGridPoint(FGridPoint(400000 + x, 200000 + y));
      const int noise = engine.IsEmpty() ? -1 : engine.Contains(s + 1) ? 300 : 5;
      ASSERT_TRUE(flight->AddFix(std::move(fix), noise).stored);
    }
    flight->AnalyseImport(0, StatusBarProgress());
  }
  void UseProfile(const std::string& text) {
    std::ofstream(programFolder.File("profile.ini"), std::ios::binary) << text;
    auto profile = std::make_shared<FProfileMap>();
    ASSERT_TRUE(profile->Load(programFolder.File("profile.ini").c_str(), FALSE));
    app.SetProfile(profile);
  }
  const FThermalAnalysis* Analysed() {
    flight->AnalyseThermals(GetCurrentTask(), BoxReportSink(), StatusBarProgress());
    return static_cast<const FThermalAnalysis*>(flight->GetThermalAnalysesList()->GetHeadOrNull());
  }

  std::unique_ptr<CFlight> flight;
};

TEST_F(ThermalAnalysisTest, TurningCutsTheFlightIntoLaunchClimbAndGlide) {
  const FThermalAnalysis* thermals = Analysed();
  ASSERT_TRUE(thermals);
  ASSERT_TRUE(flight->GetTrackAnalysis()->TestFlags(kTrackAnalysisComplete, FALSE));
  ASSERT_EQ(thermals->GetResultCount(), 3);
  const FIndexRange launch = thermals->GetResult(0)->GetRange();
  const FIndexRange climb = thermals->GetResult(1)->GetRange();
  const FIndexRange glide = thermals->GetResult(2)->GetRange();
  EXPECT_EQ(thermals->GetLaunchResult(), thermals->GetResult(0));
  EXPECT_TRUE(thermals->GetResult(1)->IsClimb());
  EXPECT_EQ(thermals->GetResult(2)->GetKind(), kResultGlide);
  // The circling runs from fix 61 to fix 180; a transition fix ends one result and starts the next.
  EXPECT_EQ(launch.GetLow(), static_cast<DWORD>(flight->GetFlightRange().GetLow()));
  EXPECT_EQ(launch.GetHigh(), climb.GetLow());
  EXPECT_NEAR(climb.GetLow(), 61, 3);
  EXPECT_EQ(climb.GetHigh(), glide.GetLow());
  EXPECT_NEAR(climb.GetHigh(), 181, 3);
  EXPECT_EQ(glide.GetHigh(), flight->GetFlightRange().GetHigh());
  EXPECT_EQ(thermals->FindResultAtFix(120), thermals->GetResult(1));
  EXPECT_TRUE(thermals->GetResultRangeAtFix(0).IsEmpty());
  EXPECT_TRUE(ShownMessageBoxes().empty());
}

// The status bar hears of the flying range's fixes, then a step of 5 every fifth fix walked.
TEST_F(ThermalAnalysisTest, ProgressCountsTheFlyingRange) {
  platform::testing::MainWindowStandIn main;
  const FThermalAnalysis thermals(flight.get(), GetCurrentTask(), BoxReportSink(), StatusBarProgress());
  const FFlightRange flying = flight->GetFlightRange();
  const LPARAM fixes = static_cast<LPARAM>(flying.GetHigh() - flying.GetLow() + 1);
  const auto begins = main.Messages(WM_PROGRESS_BEGIN, WM_PROGRESS_BEGIN);
  ASSERT_EQ(begins.size(), 1u);
  EXPECT_EQ(begins[0].wParam, 322u);
  EXPECT_EQ(begins[0].lParam, fixes);
  const auto steps = main.Messages(WM_PROGRESS_STEP, WM_PROGRESS_STEP);
  // The walk visits every fix after the first.
  EXPECT_EQ(static_cast<LPARAM>(steps.size()), (fixes - 1) / 5);
  for (const auto& step : steps) EXPECT_EQ(step.lParam, 5);
  EXPECT_EQ(main.Messages(WM_PROGRESS_END, WM_PROGRESS_END).size(), 1u);
}

TEST_F(ThermalAnalysisTest, AnEngineRunIsAResultOfItsOwn) {
  Build(FIndexRange(200, 230));
  ASSERT_TRUE(flight->GetEngineNoise());
  const FThermalAnalysis* thermals = Analysed();
  ASSERT_TRUE(thermals);
  ASSERT_EQ(thermals->GetResultCount(), 5);
  const FThermalResultKind kinds[] = {kResultLaunch, kResultClimb, kResultGlide, kResultEngine, kResultGlide};
  for (int i = 0; i < 5; ++i) EXPECT_EQ(thermals->GetResult(i)->GetKind(), kinds[i]) << i;
  // Met at its first fix, the run ends the glide before it.
  EXPECT_EQ(thermals->GetResult(2)->GetRange().GetHigh(), 199u);
  EXPECT_EQ(thermals->GetResult(3)->GetRange().GetLow(), 200u);
  EXPECT_EQ(thermals->GetResult(3)->GetRange().GetHigh(), 230u);
  EXPECT_EQ(thermals->GetResult(4)->GetRange().GetLow(), 230u);
}

TEST_F(ThermalAnalysisTest, ByClimbRateTheLaunchEndsIntoAGlide) {
  UseProfile("[THERMAL ANALYSIS]\r\nCriteria = 1\r\n");
  const FThermalAnalysis* thermals = Analysed();
  ASSERT_TRUE(thermals);
  EXPECT_EQ(thermals->GetCriterion(), 1);
  // Level flight and the climb stay the launch; the sink ends it.
  ASSERT_EQ(thermals->GetResultCount(), 2);
  EXPECT_TRUE(thermals->GetResult(0)->IsLaunch());
  EXPECT_EQ(thermals->GetResult(1)->GetKind(), kResultGlide);
  EXPECT_NEAR(thermals->GetResult(0)->GetRange().GetHigh(), 181, 3);
}

// Periods typed far beyond any flight are held at the longest period, as the summary holds
// its own, instead of overflowing the conversion.
TEST_F(ThermalAnalysisTest, PeriodsBeyondRangeAreHeld) {
  UseProfile("[THERMAL ANALYSIS]\r\nPeriodP3 = 1e300\r\nPeriodP4 = -1e300\r\n");
  const FThermalAnalysis* thermals = Analysed();
  ASSERT_TRUE(thermals);
  EXPECT_GE(thermals->GetResultCount(), 1);
}

TEST_F(ThermalAnalysisTest, ACriterionOutOfRangeIsReportedAndTheTurnRateUsed) {
  UseProfile("[THERMAL ANALYSIS]\r\nCriteria = 2\r\n");
  messages_testing::RecordingReportSink reports;
  messages_testing::RecordingProgress progress;
  flight->AnalyseThermals(GetCurrentTask(), reports, progress);
  const auto* thermals = static_cast<const FThermalAnalysis*>(flight->GetThermalAnalysesList()->GetHeadOrNull());
  ASSERT_TRUE(thermals);
  EXPECT_EQ(thermals->GetCriterion(), 0);
  EXPECT_EQ(thermals->GetResultCount(), 3);
  ASSERT_EQ(reports.ReportIds(), std::vector<UINT>{kIdsProfileCorruption});
  EXPECT_EQ(reports.reports[0].Severity, FReportSeverity::kWarning);
  ASSERT_EQ(reports.reports[0].Arguments.size(), 2u);
  EXPECT_EQ(reports.reports[0].Arguments[1], "[2]");
  EXPECT_TRUE(ShownMessageBoxes().empty()) << "the sink, not the analysis, shows boxes";

  FThermalAnalysis none(nullptr, nullptr, reports, progress);
  EXPECT_EQ(none.GetResultCount(), 0);
}

// The report, read back from the report file the user made.
class ThermalReportTest : public ThermalAnalysisTest {
 protected:
  void UseReport(const std::string& extra = std::string()) {
    report = programFolder.File("report.txt");
    UseProfile("[REPORTS]\r\nAnalysis = thermals\r\n[PATHS]\r\nReport = " + report + "\r\n" + extra);
    std::ofstream(report, std::ios::trunc);
  }
  std::vector<std::string> Lines() const {
    std::istringstream in(ReadAll(report));
    std::vector<std::string> lines;
    for (std::string line; std::getline(in, line);) {
      if (!line.empty() && line.back() == '\r') line.pop_back();
      lines.push_back(line);
    }
    return lines;
  }
  static bool Has(const std::vector<std::string>& lines, const std::string& text) {
    for (const std::string& line : lines)
      if (line.find(text) != std::string::npos) return true;
    return false;
  }
  std::string report;
};

constexpr char kThermalHeading[] =
    "----range---- typ --time-- --durn-- --ht- -gain -rate -core -rate --durn-- ------wind------ -----task----- "
    "---adjusted---";

TEST_F(ThermalReportTest, WritesTheOptionsTheHeadingAndALinePerSummaryAndResult) {
  // Read the same under a locale whose decimal mark is a comma.
  UseReport("[THERMAL ANALYSIS]\r\nTurnRateT3 = 0.04\r\n");
  platform::testing::MainWindowStandIn main;
  const FThermalAnalysis* thermals = Analysed();
  ASSERT_TRUE(thermals);
  ASSERT_EQ(thermals->GetResultCount(), 3);
  const std::vector<std::string> lines = Lines();
  EXPECT_TRUE(Has(lines, "Thermal Analysis -"));
  // Without the key, the flags the analysis used (1), not the key's default of 0.
  EXPECT_TRUE(Has(lines, "Flags: 00000001"));
  EXPECT_TRUE(Has(lines, "Criteria: 0"));
  EXPECT_TRUE(Has(lines, "P3: 40"));
  EXPECT_TRUE(Has(lines, "T1: 0.10472"));
  EXPECT_TRUE(Has(lines, "T3: 0.04"));
  EXPECT_FALSE(Has(lines, "V1:"));
  EXPECT_EQ(std::string(kThermalHeading).size(), 121u);
  size_t heading = 0;
  while (heading < lines.size() && lines[heading] != kThermalHeading) ++heading;
  ASSERT_LT(heading + 4, lines.size()) << ReadAll(report);
  // The flight summary, then the launch, the climb and the glide.
  const std::string types[] = {"F  ", "A  ", "C  ", "G  "};
  for (int k = 0; k < 4; ++k) EXPECT_EQ(lines[heading + 1 + k].substr(14, 3), types[k]) << lines[heading + 1 + k];
  const FThermalResult* glide = thermals->GetResult(2);
  const std::string& glideLine = lines[heading + 4];
  EXPECT_EQ(glideLine.substr(0, 13), FormatByPicture(glide->GetRange().GetLow(), "000000") + " " +
                                         FormatByPicture(glide->GetRange().GetHigh(), "000000").GetString());
  // Off the task: the straight distance in km, a blank speed, a blank adjusted cell.
  const double km = FFlightRange(glide->GetRange().GetLow(), glide->GetRange().GetHigh(), flight.get()).GetDistance() / 1000;
  ASSERT_GE(glideLine.size(), 98u) << glideLine;
  EXPECT_NEAR(std::stod(glideLine.substr(92, 6)), km, 0.05) << glideLine;
  EXPECT_EQ(glideLine.find_last_not_of(' '), 97u) << "blank speed and adjusted cells: " << glideLine;
  EXPECT_TRUE(Has(lines, "End of Thermal Analysis Report"));
  // Its progress counts the legs and the results.
  int reporting = 0;
  for (const auto& begin : main.Messages(WM_PROGRESS_BEGIN, WM_PROGRESS_BEGIN)) {
    if (begin.wParam != 419u) continue;
    ++reporting;
    EXPECT_EQ(begin.lParam, 3);
  }
  EXPECT_EQ(reporting, 1);
}

TEST_F(ThermalReportTest, TheReportRunsOnTheProgressTheAnalysisIsHanded) {
  UseReport();
  platform::testing::MainWindowStandIn main;
  messages_testing::RecordingReportSink reports;
  messages_testing::RecordingProgress progress;
  const FThermalAnalysis thermals(flight.get(), GetCurrentTask(), reports, progress);
  const int lines = thermals.GetLegSummaryCount() + thermals.GetResultCount();
  ASSERT_GT(lines, 0);
  const auto begun = std::find(progress.calls.begin(), progress.calls.end(), "begin 419 " + std::to_string(lines));
  ASSERT_NE(begun, progress.calls.end());
  std::vector<std::string> rest(static_cast<size_t>(lines), "step 1");
  rest.push_back("end");
  EXPECT_EQ(std::vector<std::string>(begun + 1, progress.calls.end()), rest);
  EXPECT_TRUE(main.Messages(WM_PROGRESS_BEGIN, WM_PROGRESS_END).empty());
  EXPECT_TRUE(reports.reports.empty());
}

TEST_F(ThermalReportTest, AnAnalysisWithoutResultsWritesOnlyTheHeaderAndSummary) {
  UseReport("[THERMAL ANALYSIS]\r\nFlags = 0\r\nCriteria = 1\r\n");
  // A flight of one fix: the walk has no fix after the first.
  CFlight single;
  ASSERT_TRUE(single.AddFix(MakeFix(single, 36000, 500)).stored);
  single.GetSummary()->SetFlyingRange(1, 1);
  const FThermalAnalysis direct(&single, GetCurrentTask(), BoxReportSink(), StatusBarProgress());
  EXPECT_EQ(direct.GetResultCount(), 0);
  ASSERT_NE(direct.GetFlightSummary(), nullptr);
  const std::vector<std::string> lines = Lines();
  EXPECT_TRUE(Has(lines, "Flags: 00000000"));
  EXPECT_TRUE(Has(lines, "V1: 0.5"));
  EXPECT_FALSE(Has(lines, "----range----"));
  EXPECT_TRUE(Has(lines, "000001 000001 F"));
}

// A result whose fixes share a time (as a recorder repeating one may give them) and differ in
// height climbs at the limit, widened in its cell with the gain's sign; no gain climbs at 0.
class SameTimeResult : public FThermalResult {
 public:
  using FThermalResult::FThermalResult;
  FTime GetTime(int code) const override {
    return code == kResultColumnDuration ? FTime::FromSeconds(0) : FThermalResult::GetTime(code);
  }
};

TEST_F(ThermalReportTest, AZeroDurationClimbsAtTheLimit) {
  CFlight same;
  ASSERT_TRUE(same.AddFix(MakeFix(same, 36000, 500)).stored);
  ASSERT_TRUE(same.AddFix(MakeFix(same, 36001, 480)).stored);
  const SameTimeResult sinking(&same, FIndexRange(1, 2), kResultGlide);
  const SameTimeResult level(&same, FIndexRange(1, 1), kResultGlide);
  EXPECT_EQ(sinking.GetReportLine().Mid(42, 16).GetString(), std::string("  -20 -1000000.0"));
  EXPECT_EQ(level.GetReportLine().Mid(42, 11).GetString(), std::string("    0   0.0"));
}

}  // namespace
