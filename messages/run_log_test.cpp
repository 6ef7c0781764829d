/*
 * Checks the path of an error report through an installed run log with no window: the library's
 * report functions find the log by GetRunLog(), and it writes lines to its file, asks for a box
 * and counts the error. RecordingRunLog overrides the two display hooks, so boxes and progress
 * ends can be compared afterwards.
 */
#include "messages/run_log.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "foundation/reporting.h"
#include "messages/run_tables.h"
#include "messages/test_run.h"
#include "platform/testing/program_folder.h"

namespace {

using messages_testing::kFixedNow;
using messages_testing::ReadBytes;
using messages_testing::SplitLines;

// A log with no window behind it: what it would show is recorded.
class RecordingRunLog : public FRunLog {
 public:
  struct Box {
    std::string text;
    bool exclamation;
    UINT helpId;
  };
  std::vector<Box> boxes;
  int progressEnds = 0;

 protected:
  void ShowReportBox(const CString& text, bool exclamation, UINT helpId) override {
    boxes.push_back({std::string(text.GetString()), exclamation, helpId});
  }
  void EndProgressDisplay() override { ++progressEnds; }
};

TEST(RunLog, AnInstalledLogWithoutWindowsTakesTheLibrarysReports) {
  platform::testing::TemporaryProgramFolder folder;
  // Clock and zone are fixed before the log starts, so the expected lines can hold a literal
  // 14:03:22.
  platform::SetFixedClock(kFixedNow);
  platform::SetFixedTimeZone(0);
  {
    // The inner scope destroys the log before the last check, which expects GetRunLog() to be null
    // again.
    RecordingRunLog runLog;
    runLog.Install();
    ASSERT_EQ(GetRunLog(), &runLog);
    const std::string path = folder.File("log.txt");
    ASSERT_EQ(runLog.StartLog(path.c_str()), 1);
    runLog.WriteLog("start", 0, 0);

    ReportLogic("X:Y:E001", "[12]");
    ReportLogic("X:Y:E001", "again");  // the same site: dropped
    ReportCorrupt("X:Z:E001", "", nullptr);
    WriteLogLine("plain");

    // A blank line precedes each report. The empty detail of the second report gives no E0502
    // line.
    const std::vector<std::string> expected = {
        "start",
        "",
        "/--/  14:03:22 E0501  Logic error detected at: 'X:Y:E001'",
        "/--/  14:03:22 E0502  Error detail: [12]",
        "",
        "/--/  14:03:22 E0507  Corrupt data error detected at: 'X:Z:E001'",
        "plain",
    };
    EXPECT_EQ(SplitLines(ReadBytes(path)), expected);
    // Three report calls give two boxes, because the repeated site adds neither a box nor a count.
    ASSERT_EQ(runLog.boxes.size(), 2u);
    EXPECT_EQ(runLog.boxes[0].text, "E0501  Logic error detected at: 'X:Y:E001'");
    EXPECT_TRUE(runLog.boxes[0].exclamation);
    EXPECT_EQ(runLog.boxes[0].helpId, 10117u);
    EXPECT_EQ(runLog.boxes[1].helpId, 10114u);
    EXPECT_EQ(runLog.progressEnds, 1);
    EXPECT_EQ(runLog.GetLogicErrors(), 1);
    EXPECT_EQ(runLog.GetCorruptDataErrors(), 1);
  }
  EXPECT_EQ(GetRunLog(), nullptr);
  platform::ResetClock();
}

}  // namespace
