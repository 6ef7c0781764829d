/*
 * Reads the log's bytes during and after a hold to show when kept lines reach the file: at the
 * outermost release, or earlier when an error is reported.
 */
#include "messages/held_log.h"

#include <gtest/gtest.h>

#include <string>

#include "messages/test_run.h"
#include "platform/win/command_ids.h"

namespace {

using messages_testing::LoggedRun;

TEST(HeldLog, LinesKeepTheirOrderAndReachTheFileWhenTheLastHoldEnds) {
  LoggedRun logged;
  {
    const FHeldLog outer;
    logged.app->WriteLog("one", 0, 0);
    {
      const FHeldLog inner;
      logged.app->WriteLog("\nblank before", 0, 0);
    }
    const CString group[] = {"\n", "W one", "'LINE TEXT'"};
    logged.app->WriteLogLines(group);
    logged.app->WriteLog("two\nlines", 2, 0);
    EXPECT_EQ(logged.LogBytes(), "start") << "kept in memory while held";
  }
  // A lone "\n" becomes an empty line, the newline that opens "\nblank before" adds none, and the
  // indent of 2 goes only before the first line of "two\nlines".
  EXPECT_EQ(logged.LogBytes(),
            "start\r\none\r\nblank before\r\n\r\nW one\r\n'LINE TEXT'\r\n  two\r\nlines");
  logged.app->WriteLog("after", 0, 0);
  EXPECT_EQ(logged.LogBytes().substr(logged.LogBytes().size() - 7), "\r\nafter");
}

TEST(HeldLog, AnErrorReportedWhileHeldIsOnDiskWhenItsBoxShows) {
  LoggedRun logged;
  std::string logAtBox;
  // Reads the file while the box is up, before the end of the hold could write it.
  logged.app->AnswerBoxesWith([&](const FTestRun::Box&) {
    logAtBox = logged.LogBytes();
    return IDOK;
  });
  const FHeldLog held;
  logged.app->WriteLog("before", 0, 0);
  logged.app->ReportLogicError("Held:Log:E001", "detail");
  EXPECT_EQ(logAtBox.rfind("start\r\nbefore\r\n\r\n", 0), 0u) << logAtBox;
  EXPECT_NE(logAtBox.find("Held:Log:E001"), std::string::npos) << logAtBox;
}

}  // namespace
