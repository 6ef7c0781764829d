/*
 * Checks FImportStatus through its public calls: what it counts, which texts it keeps, when a
 * limit is reached, what a copy takes over, and what it writes to the run log and the report file.
 * Counts and Texts turn its lists into plain strings, so that one comparison covers names, numbers
 * and order. The log and report cases run inside a LoggedRun, which supplies the log lines, folder
 * and progress steps they compare. Times are part of the expected log lines, so those cases depend
 * on a clock that stands still between steps.
 */
#include "foundation/import_status.h"

#include <cstdint>
#include <fstream>
#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "foundation/binary_file.h"
#include "messages/test_run.h"
#include "platform/core/clock.h"

namespace {

// Each count is an FItem with the count's name as its name and the number as its id. List order is
// kept, so the tests also see where a new count lands.
std::vector<std::string> Counts(const FImportStatus& status) {
  std::vector<std::string> out;
  for (POSITION pos = status.GetCounts().GetHeadPosition(); pos;) {
    // The cast is unchecked and relies on the list holding FItem objects. GetNext moves pos on,
    // which is why the loop header has no step.
    auto* count = static_cast<FItem*>(status.GetCounts().GetNext(pos));
    out.push_back(count->GetNameRef().str() + "=" + std::to_string(count->GetId()));
  }
  return out;
}

std::vector<std::string> Texts(const FStringList& list) {
  std::vector<std::string> out;
  for (POSITION pos = list.GetHeadPosition(); pos;) out.push_back(list.GetNext(pos).str());
  return out;
}

using Strings = std::vector<std::string>;

}  // namespace

TEST(ImportStatus, DeclaredCountsAndTheirChanges) {
  FImportStatus status("flights.igc", FImportStatus::kErrors | FImportStatus::kWarnings);
  EXPECT_EQ(Counts(status), (Strings{"errors=0", "warnings=0"}));
  EXPECT_EQ(status.GetInserted(), 0);
  EXPECT_EQ(Counts(status), (Strings{"errors=0", "warnings=0"}));  // reading adds nothing
  // All six bits are set: the four counts not yet there go to the end, while errors and warnings
  // keep their places and are not doubled.
  status.DeclareCounts(0x3F);
  EXPECT_EQ(Counts(status), (Strings{"errors=0", "warnings=0", "inserted=0", "replaced=0", "information=0", "alerts=0"}));

  status.AddInserted(3);
  status.AddReplaced(2);
  status.AddToCount("Errors", 1);  // names are case-sensitive
  // Neither "Errors" nor "zones" was declared; setting or adding to an unknown name creates the
  // count at the end. The rename then carries the 7 over to "areas".
  status.SetCount("zones", 7);
  status.RenameCount("zones", "areas");
  status.RemoveCount("alerts");
  status.RemoveCount("absent");
  EXPECT_EQ(status.GetCount("areas"), 7);
  EXPECT_EQ(status.GetErrors(), 0);
  EXPECT_EQ(status.GetCount("Errors"), 1);

  status.AddError("bad");
  // errors has reached 1 by now and survives; warnings and information are still 0 and go.
  status.DropZeroCounts(FImportStatus::kErrors | FImportStatus::kWarnings | FImportStatus::kInformation);
  EXPECT_EQ(Counts(status), (Strings{"errors=1", "inserted=3", "replaced=2", "Errors=1", "areas=7"}));
}

TEST(ImportStatus, MessagesAreKeptCountedAndReported) {
  FImportStatus status;
  status.AddWarningOnce("same");
  // The repeated text is neither kept nor counted, so the two warnings expected below are this
  // text and the line warning.
  status.AddWarningOnce("same");
  EXPECT_TRUE(status.AddError("error text"));
  status.AddInformation("just so");
  EXPECT_TRUE(status.AddLineError(FItem(12, "the input line"), "bad value"));
  EXPECT_TRUE(status.AddLineWarning(FItem(3, "x"), "odd"));
  // Without an item the IfAny forms answer FALSE and leave the counts and messages as they are.
  EXPECT_FALSE(status.AddLineErrorIfAny(nullptr, "none"));
  EXPECT_FALSE(status.AddLineWarningIfAny(nullptr, "none"));
  EXPECT_EQ(status.GetWarnings(), 2);
  EXPECT_EQ(status.GetErrors(), 2);
  EXPECT_EQ(status.GetInformation(), 1);
  // Information is counted and reported but is not among the messages. A line message quotes the
  // item's id, not its text, and the blank after "bad value" belongs to the expected text.
  EXPECT_EQ(Texts(status.GetMessages()),
            (Strings{"same", "error text", "Error (line 12) - bad value ", "Warning (line 3) - odd"}));
  std::vector<std::string> report;
  for (POSITION pos = status.GetReportLines().GetHeadPosition(); pos;) {
    auto* line = static_cast<FItem*>(status.GetReportLines().GetNext(pos));
    // Messages enter the report as plain lines, the kind written without any frame.
    EXPECT_EQ(line->GetId(), FImportStatus::kPlainLine);
    report.push_back(line->GetNameRef().str());
  }
  EXPECT_EQ(report, (Strings{"same", "error text", "just so", "Error (line 12) - bad value ", "Warning (line 3) - odd"}));

  // Taking appends to what the target holds, 1 + 4 = 5, and empties the source's messages. The
  // counts stay, which is why the last warning makes 3.
  FStringList taken;
  taken.AddTail("earlier");
  status.TakeMessages(taken);
  EXPECT_EQ(taken.GetCount(), 5);
  EXPECT_TRUE(status.GetMessages().IsEmpty());
  status.SetSubject("next");
  status.AddWarningOnce("same");  // warned texts start again with a new subject
  EXPECT_EQ(status.GetWarnings(), 3);
}

TEST(ImportStatus, LimitsComeFromTheOption) {
  FImportStatus status;
  for (int errors = 0; errors < 52; ++errors) {
    // The limit is asked before the error is counted, so each pass sees exactly this many errors:
    // 49 are within a limit of 50, 50 are not.
    EXPECT_EQ(status.IsWithinErrorLimit("WAYPOINTS,ErrorLimit,50"), errors < 50) << errors;
    status.CountError(1);
  }
  status.CountWarning(1);
  EXPECT_TRUE(status.IsWithinWarningLimit("WAYPOINTS,WarningLimit,2"));
  status.CountWarning(1);
  EXPECT_FALSE(status.IsWithinWarningLimit("WAYPOINTS,WarningLimit,2"));
}

TEST(ImportStatus, AssignCopiesAllButTheStartAndTheReport) {
  // Only inserted is declared here; the first error and the first warning append their own counts,
  // which gives the order expected of the copy.
  FImportStatus source("a.cup", FImportStatus::kInserted);
  source.SetName("merge");
  source.SetMode(1, 42);
  source.SetContext(5, 6);
  source.SetFile("b.cup", 10);
  source.AddError("e");
  source.AddWarningOnce("w");
  source.GetFurtherTexts().AddTail("notam");

  FImportStatus copy;
  // The copy's own report line shows that Assign neither clears the target's report nor adds the
  // source's lines: the count is still 1 afterwards.
  copy.AddReportLine(FImportStatus::kRule, "----");
  copy.Assign(source);
  EXPECT_EQ(copy.GetName().str(), "merge");
  EXPECT_TRUE(copy.IsModeOne());
  EXPECT_EQ(copy.GetModeTextId(), 42u);
  EXPECT_EQ(copy.GetContextSecond(), 6);
  EXPECT_EQ(copy.GetFile().str(), "b.cup");
  EXPECT_EQ(copy.GetFileType(), 10);
  EXPECT_EQ(Counts(copy), (Strings{"inserted=0", "errors=1", "warnings=1"}));
  EXPECT_EQ(Texts(copy.GetMessages()), (Strings{"e", "w"}));
  copy.AddWarningOnce("w");  // the warned texts came along
  EXPECT_EQ(copy.GetWarnings(), 1);
  EXPECT_EQ(copy.GetReportLines().GetCount(), 1);
  // The further texts stay behind as well, although the source holds one.
  EXPECT_TRUE(copy.GetFurtherTexts().IsEmpty());

  // Copying from itself must not clear the counts before they are read. Copying from null resets
  // instead: no counts, mode 2 and text id 10106.
  copy.CopyFrom(&copy);
  EXPECT_EQ(copy.GetErrors(), 1);
  copy.CopyFrom(nullptr);
  EXPECT_TRUE(copy.GetCounts().IsEmpty());
  EXPECT_EQ(copy.GetMode(), 2);
  EXPECT_EQ(copy.GetModeTextId(), 10106u);
}

// One entry and one exit balance at depth 0 without a box. The next exit takes the depth to -1 and
// shows one box, and a further one still counts down to -2.
TEST(ImportStatus, LeavingMoreOftenThanEnteringIsALogicError) {
  FTestRun app;
  FImportStatus status;
  status.BumpRecursion(TRUE);
  status.BumpRecursion(FALSE);
  EXPECT_TRUE(messages_testing::RunBoxes().empty());
  status.BumpRecursion(FALSE);
  EXPECT_EQ(status.GetDepth(), -1);
  auto boxes = messages_testing::RunBoxes();
  ASSERT_EQ(boxes.size(), 1u);
  EXPECT_NE(boxes[0].text.find("ImpSts:BumpRcsn:E001"), std::string::npos);
  status.BumpRecursion(FALSE);
  EXPECT_EQ(status.GetDepth(), -2);
}

namespace {

using messages_testing::LoggedRun;

// 2016-05-29 23:59:50 UTC; the logged application's zone is UTC.
constexpr std::int64_t kTenBeforeMidnight = 1464566390000;

}  // namespace

TEST(ImportStatusLog, CommandLinesAndCountsAcrossMidnight) {
  LoggedRun logged;
  // The clock is fixed before LogStarted so that the start time is known. Advancing by 20000
  // milliseconds passes midnight, and the elapsed time must still read 0:20 although the time of
  // day has become smaller.
  platform::SetFixedClock(kTenBeforeMidnight);
  FImportStatus status("/data/turnpoints.cup", FImportStatus::kInserted | FImportStatus::kErrors);
  status.SetName("merge");
  status.LogStarted();
  platform::AdvanceClock(20000);
  status.AddInserted(3);
  // The title is logged with capital initials and "CSV" unchanged, and a declared count is listed
  // even at 0.
  status.LogCounts("waypoint CSV file");
  status.LogCompleted();
  // Completing does not reset the start: with the clock standing still, the abort line shows the
  // same elapsed time.
  status.LogAborted("cancelled");
  FImportStatus().LogCounts("nothing");  // no counts: nothing logged
  EXPECT_EQ(logged.LogLines(), (Strings{"start", "",
                                        "////  Started merge command at: 23:59:50 29/05/2016 - file: /data/turnpoints.cup",
                                        "", "////  Waypoint CSV File counts", "----  Inserted: 3", "----  Errors: 0", "",
                                        "////  Completed merge command at: 00:00:10 - elapsed time: 0:20", "",
                                        "////  Aborted merge command at: 00:00:10 - elapsed time: 0:20 - reason: 'cancelled'"}));
}

TEST(ImportStatusLog, TheDetailTracesTheFileAndItsCounts) {
  LoggedRun logged;
  FImportStatus status(CString(), FImportStatus::kInserted | FImportStatus::kErrors);
  status.SetFile(FBinaryFile("/data/Turnpoints.wpt", 10));
  EXPECT_EQ(status.GetFile().str(), "/data/Turnpoints.wpt");
  EXPECT_EQ(status.GetFileType(), 10);
  status.AddInserted(4);
  // AddDetail hands back the name it was given and writes its trace to the log. "Item list: 2" is
  // the number of counts, so errors is listed although it is 0.
  EXPECT_EQ(status.AddDetail("merge"), "merge");
  const Strings lines = logged.LogLines();
  // Stops the test here if lines are missing, since the checks below index them directly.
  ASSERT_EQ(lines.size(), 5u);
  EXPECT_EQ(lines[1], "14:03:22:045 merge  Counts for: '/data/Turnpoints.wpt'");
  EXPECT_EQ(lines[2], "14:03:22:045 Item list: 2");
  EXPECT_NE(lines[3].find("inserted"), std::string::npos);
  EXPECT_NE(lines[3].find("4"), std::string::npos);
  EXPECT_NE(lines[4].find("errors"), std::string::npos);
}

TEST(ImportStatusReport, LinesAreLaidOutByKindWithProgress) {
  LoggedRun logged;
  const std::string reportPath = logged.folder.File("report.txt");
  // The temporary stream closes at the end of the statement and leaves an empty file behind.
  std::ofstream(reportPath, std::ios::binary);

  FImportStatus status;
  // One line of each kind from 3 to 10, so the expected bytes show every layout. Kinds 5 and 6
  // join into one framed line, as do 7 and 8.
  const std::pair<LONG, const char*> lines[] = {{3, "plain one"},  {4, "boxed"},     {5, "block start"},
                                                {6, "block line"}, {7, "text start"}, {8, "text line"},
                                                {9, "Closing"},    {10, ""}};
  for (const auto& line : lines) status.AddReportLine(line.first, line.second);
  // The longest framed text, "block start block line", has 22 characters; with "//// " and " ////"
  // it takes 32, more than the 20 asked for. The rules and shorter boxes are filled to the same
  // 32.
  EXPECT_EQ(status.WriteReport(20), 32);

  const std::string slashes(32, '/');
  EXPECT_EQ(messages_testing::ReadBytes(reportPath),
            "plain one\r\n//// boxed      ////\r\n"
            "\r\n" + slashes + "\r\n//// block start block line ////\r\n" + slashes + "\r\n" +
            slashes + "\r\n//// text start text line   ////\r\n" +
            slashes + "\r\n//// Closing                ////\r\n" + slashes + "\r\n" +
            std::string(32, '-') + "\r\n");

  const std::vector<FTestRun::Progress> progress = logged.app->ProgressSteps();
  ASSERT_EQ(progress.size(), 10u);
  EXPECT_EQ(progress[0].step, FProgressStep::kBegin);
  EXPECT_EQ(progress[0].captionId, 10276u);
  // The begin step announces the 8 report lines, then each line makes one step of 1, and the
  // posted end brings the total to 10.
  EXPECT_EQ(progress[0].value, 8);
  for (int i = 1; i <= 8; ++i) {
    EXPECT_EQ(progress[i].step, FProgressStep::kStep);
    EXPECT_EQ(progress[i].value, 1);
  }
  EXPECT_EQ(progress[9].step, FProgressStep::kPostedEnd);

  // Plain lines alone are written as they are, without any rule.
  std::ofstream(reportPath, std::ios::binary | std::ios::trunc);
  FImportStatus plain;
  plain.AddError("first error");
  plain.AddWarning("a warning");
  // The result is the longest line again: "first error" has 11 characters, more than the 4 asked
  // for.
  EXPECT_EQ(plain.WriteReport(4), 11);
  EXPECT_EQ(messages_testing::ReadBytes(reportPath), "first error\r\na warning\r\n");
}
