// A real flight loaded and analysed with a recording sink and progress: the warnings and the
// stages' steps arrive there and no box is shown, and a stop asked for by the progress ends the
// analyses without results.
#include <filesystem>
#include <string>
#include <vector>

#include "analysis/igc_test_flight.h"
#include "analysis/string_ids.h"
#include "analysis/thermal_analysis.h"
#include "analysis/track_analysis.h"
#include "flight/fix_record.h"
#include "flight/string_ids.h"
#include "foundation/little_endian.h"
#include "foundation/test_files.h"
#include "messages/test_report_sink.h"
#include "messages/trace_format.h"
#include "tasks_ui/active_task.h"
#include "ui/box_report_sink.h"
#include "ui/status_bar_progress.h"

namespace {

using messages_testing::RecordingProgress;
using messages_testing::RecordingReportSink;

// The captions of the stages begun, in order; a stage begun inside another or left open fails.
std::vector<UINT> Stages(const std::vector<std::string>& calls) {
  // A call counts as a begin only if the prefix stands at position 0, and "begin " is six
  // characters long, so "begin 214" yields caption 214. A begin without a number makes std::stoul
  // throw, which fails the test as well.
  std::vector<UINT> captions;
  bool open = false;
  for (const std::string& call : calls) {
    if (call.rfind("begin ", 0) == 0) {
      EXPECT_FALSE(open) << "a stage begun inside another";
      open = true;
      captions.push_back(static_cast<UINT>(std::stoul(call.substr(6))));
    } else if (call == "end") {
      EXPECT_TRUE(open) << "an end without a stage";
      open = false;
    }
  }
  EXPECT_FALSE(open) << "a stage left open";
  return captions;
}

// Adds up the amounts of the step calls, not the number of calls: "step 10" and "step 5" give 15.
// The totals therefore hold however the work groups its steps.
long StepsTaken(const std::vector<std::string>& calls) {
  long steps = 0;
  for (const std::string& call : calls)
    if (call.rfind("step ", 0) == 0) steps += std::stol(call.substr(5));
  return steps;
}

// SetUp turns the IGC file into a saved flight at path_, and each test loads that file into a
// CFlight of its own, so nothing analysed in one object reaches another except through the file.
class FlightWorkReporting : public FlightTest {
 protected:
  void SetUp() override {
    FlightTest::SetUp();
    const std::filesystem::path igc = std::filesystem::path(SKORVELAN_SOURCE_DIR "/import/testdata/real/0asljd01.igc");
    const std::vector<IgcFix> fixes = ReadIgcFixes(igc);
    // Must come before fixes[0] is read below. A fatal failure in SetUp also keeps the test body
    // from running on a file that was not written.
    ASSERT_GT(fixes.size(), 4000u);
    CFlight imported;
    // The first fix is the origin of the local plane. The number of fixes added is kept as the
    // expected record count of the loaded flight.
    fixes_ = AddIgcFixes(imported, fixes, LocalPlane{fixes[0].latitude, fixes[0].longitude});
    imported.AnalyseImport(0, StatusBarProgress());
    ASSERT_TRUE(imported.SaveAs(path_.c_str(), GetCurrentTask(), BoxReportSink()));
    // Comes last, so that the checks for message boxes concern the test's own calls and not the
    // import and save above.
    platform::testing::ResetHarness();
  }

  const std::string path_ = programFolder.File("real.fli");
  int fixes_ = 0;
};

TEST_F(FlightWorkReporting, LoadAndAnalysesShowTheirStagesInTheProgressHandedIn) {
  CFlight flight(path_.c_str());
  RecordingReportSink reports;
  RecordingProgress loading;
  ASSERT_TRUE(flight.LoadFile(reports, loading));
  EXPECT_EQ(flight.CountRecords(), fixes_);
  EXPECT_EQ(Stages(loading.calls), std::vector<UINT>{kIdsLoadingFlight});
  // The step amounts must add up to the number of fixes, so loading accounts for each record
  // exactly once.
  EXPECT_EQ(StepsTaken(loading.calls), fixes_);

  RecordingProgress analysing;
  EXPECT_EQ(flight.AnalyseThermals(GetCurrentTask(), reports, analysing), 1);
  // The flight has only been loaded so far: the one call for thermals also runs the track analysis
  // it builds on, and its stages come first, one after the other.
  EXPECT_EQ(Stages(analysing.calls), (std::vector<UINT>{kIdsAnalysingTrack, kIdsInterpolatingTrack, kIdsAnalysingThermals}));
  ASSERT_TRUE(flight.GetTrackAnalysis());
  EXPECT_TRUE(flight.GetTrackAnalysis()->TestFlags(kTrackAnalysisComplete, FALSE));
  const auto* thermals = static_cast<const FThermalAnalysis*>(flight.GetThermalAnalysesList()->GetHeadOrNull());
  ASSERT_TRUE(thermals);
  EXPECT_GT(thermals->GetResultCount(), 5);

  // Both the load and the analysis were given this sink, so the check covers the two together.
  EXPECT_TRUE(reports.reports.empty());
  EXPECT_TRUE(reports.questions.empty());
  EXPECT_TRUE(platform::testing::ShownMessageBoxes().empty());
}

TEST_F(FlightWorkReporting, ADamagedFileIsReportedIntoTheSink) {
  // Cut 5 bytes into fix 101 of the first fix block (its position at 4 in the chain head at 34,
  // 10 bytes of block head before the fixes).
  const std::string whole = ReadAll(path_);
  // The position is the four little-endian bytes at offset 38 of the file.
  const size_t block = GetLe32(reinterpret_cast<const BYTE*>(whole.data()) + 34 + 4);
  // What is left holds 100 whole fixes and the first 5 bytes of the next, which is why 100 records
  // are expected below.
  WriteBytes(path_, whole.substr(0, block + 10 + 100 * kFixRecordLength + 5));
  CFlight flight(path_.c_str());
  RecordingReportSink reports;
  RecordingProgress progress;
  // Damage does not fail the load: the whole fixes before the cut are kept, and the sink gets a
  // warning with the path and the number kept.
  ASSERT_TRUE(flight.LoadFile(reports, progress));
  ASSERT_EQ(flight.CountRecords(), 100);
  ASSERT_EQ(reports.ReportIds(), std::vector<UINT>{kIdsDamagedFlight});
  EXPECT_EQ(reports.reports[0].Severity, FReportSeverity::kWarning);
  EXPECT_EQ(reports.reports[0].Arguments, (std::vector<CString>{path_.c_str(), StrFromInt(flight.CountRecords())}));
  // The run log's error reporters still show the corrupt chain's box themselves.
  EXPECT_FALSE(HasBox("W1712"));
}

TEST_F(FlightWorkReporting, AStopEndsTheAnalysesWithoutResultsAndALaterRunStartsAfresh) {
  CFlight flight(path_.c_str());
  RecordingReportSink reports;
  RecordingProgress quiet;
  ASSERT_TRUE(flight.LoadFile(reports, quiet));

  RecordingProgress stopped;
  stopped.cancelAfter = 4;
  EXPECT_EQ(flight.AnalyseThermals(GetCurrentTask(), reports, stopped), 0);
  // Called for its checks only: the stage that was stopped must still have been ended.
  Stages(stopped.calls);
  ASSERT_TRUE(flight.GetTrackAnalysis());
  // A stopped run leaves the analysis objects in place but without flags or results, so finding an
  // object does not mean that its analysis is complete.
  EXPECT_EQ(flight.GetTrackAnalysis()->GetFlags(), 0u);
  const auto* thermals = static_cast<const FThermalAnalysis*>(flight.GetThermalAnalysesList()->GetHeadOrNull());
  ASSERT_TRUE(thermals);
  EXPECT_EQ(thermals->GetResultCount(), 0);

  RecordingProgress whole;
  // The same flight is analysed again, so whatever the stopped run left in it must not count as
  // finished work.
  EXPECT_EQ(flight.AnalyseThermals(GetCurrentTask(), reports, whole), 1);
  EXPECT_TRUE(flight.GetTrackAnalysis()->TestFlags(kTrackAnalysisComplete, FALSE));
  // A bound on how early the stop takes effect: if the stopped run made 6 calls, the whole one
  // must make more than 120.
  EXPECT_GT(whole.calls.size(), 20 * stopped.calls.size()) << "the stopped run went on";
  EXPECT_TRUE(reports.reports.empty());
}

}  // namespace
