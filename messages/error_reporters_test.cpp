/*
 * Drives the error reporters of a LoggedRun and reads back what a report leaves: log lines,
 * message boxes and counts. The log starts with the line "start", and an accepted report adds a
 * blank line, the report line and, when given, a detail line. A report is dropped when its site
 * equals the last one accepted, whichever reporter took it, so tests that need several reports
 * vary the site. The last two tests report from worker threads and join them before reading
 * anything.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "messages/test_run.h"
#include "platform/sys/threads.h"
#include "messages/message_box.h"

namespace {

using messages_testing::LoggedRun;

int CountLines(const std::vector<std::string>& lines, const std::string& line) {
  return static_cast<int>(std::count(lines.begin(), lines.end(), line));
}

// The dropped repeat leaves no trace: the log keeps one blank line and one entry, and neither
// count rises. Reporting E002 replaces the remembered site, so E001 is accepted again: 1 + 2 = 3
// boxes, and its entry is there twice.
TEST(ErrorReporters, ARepeatedSiteIsShownAndLoggedOnce) {
  LoggedRun logged;
  logged.app->ReportLogicError("X:Y:E001", "");
  logged.app->ReportLogicError("X:Y:E001", "");
  const std::string entry = "/--/  14:03:22 E0501  Logic error detected at: 'X:Y:E001'";
  EXPECT_EQ(logged.LogLines(), (std::vector<std::string>{"start", "", entry}));
  EXPECT_EQ(logged.app->GetLogicErrors(), 1);
  EXPECT_EQ(logged.app->GetErrorCount(), 1);

  auto boxes = messages_testing::RunBoxes();
  ASSERT_EQ(boxes.size(), 1u);
  EXPECT_EQ(boxes[0].text, "E0501  Logic error detected at: 'X:Y:E001'");
  EXPECT_EQ(boxes[0].icon, MB_ICONEXCLAMATION);
  EXPECT_EQ(boxes[0].type, MB_ICONEXCLAMATION | MB_OK);
  EXPECT_EQ(boxes[0].helpId, 10117u);

  // Only the last site is remembered.
  logged.app->ReportLogicError("X:Y:E002", "");
  logged.app->ReportLogicError("X:Y:E001", "");
  EXPECT_EQ(messages_testing::RunBoxes().size(), 3u);
  EXPECT_EQ(CountLines(logged.LogLines(), entry), 2);
}

// The site is compared before anything is counted, so the memory report on the logic error's site
// leaves the memory count at 0. Once the site is forgotten, the same call goes through.
TEST(ErrorReporters, TheLastSiteIsSharedByAllReportersAndCanBeForgotten) {
  LoggedRun logged;
  logged.app->ReportLogicError("X:Y:E001", "");
  logged.app->ReportMemoryError("X:Y:E001", "");
  EXPECT_EQ(messages_testing::RunBoxes().size(), 1u);
  EXPECT_EQ(logged.app->GetMemoryErrors(), 0);

  logged.app->ClearLastErrorSite();
  logged.app->ReportMemoryError("X:Y:E001", "");
  EXPECT_EQ(messages_testing::RunBoxes().size(), 2u);
  EXPECT_EQ(logged.app->GetMemoryErrors(), 1);
}

// The five sites differ, so none is dropped. With no file, the corrupt-data text ends at the site
// with no path after it.
TEST(ErrorReporters, EachReporterHasItsMessageAndCount) {
  LoggedRun logged;
  FTestRun& app = *logged.app;
  app.ReportLogicError("S:A:E001", "");
  app.ReportDefinitionError("S:B:E001", "");
  app.ReportSystemError("S:C:E001", "");
  app.ReportMemoryError("S:D:E001", "");
  app.ReportCorruptData("S:E:E001", "", nullptr);
  const std::vector<std::pair<std::string, UINT>> expected = {
      {"E0501  Logic error detected at: 'S:A:E001'", 10117},
      {"E0508  Definition error detected at: 'S:B:E001'", 10119},
      {"E0505  System error detected at: 'S:C:E001'", 10115},
      {"E0506  Memory error detected at: 'S:D:E001'", 10100},
      {"E0507  Corrupt data error detected at: 'S:E:E001'", 10114},
  };
  auto boxes = messages_testing::RunBoxes();
  ASSERT_EQ(boxes.size(), expected.size());
  for (std::size_t i = 0; i < expected.size(); ++i) {
    EXPECT_EQ(boxes[i].text, expected[i].first);
    EXPECT_EQ(boxes[i].helpId, expected[i].second);
  }
  EXPECT_EQ(app.GetLogicErrors() + app.GetDefinitionErrors() + app.GetSystemErrors() + app.GetMemoryErrors() +
                app.GetCorruptDataErrors(),
            5);
  EXPECT_EQ(app.GetCorruptDataErrors(), 1);
}

TEST(ErrorReporters, ADetailIsLoggedAfterTheReportButNeverShown) {
  LoggedRun logged;
  logged.app->ReportSystemError("X:Y:E001", "[12] <a b>");
  // With an empty detail the entry ends at the report line.
  logged.app->ReportSystemError("X:Y:E002", "");
  const std::vector<std::string> expected = {
      "start",
      "",
      "/--/  14:03:22 E0505  System error detected at: 'X:Y:E001'",
      "/--/  14:03:22 E0502  Error detail: [12] <a b>",
      "",
      "/--/  14:03:22 E0505  System error detected at: 'X:Y:E002'",
  };
  EXPECT_EQ(logged.LogLines(), expected);
  EXPECT_EQ(messages_testing::RunBoxes()[0].text, "E0505  System error detected at: 'X:Y:E001'");
}

// ResetErrorCount clears the total but not the counts by kind. Before report i the total is i - 1,
// so the check in the loop sees at most 19, and the twentieth report brings it to 20. The logic
// count goes on to 1 + 20 = 21.
TEST(ErrorReporters, TheThresholdHoldsFromTheTwentiethReportAfterAReset) {
  LoggedRun logged;
  logged.app->ReportLogicError("Before:Reset:E001", "");
  logged.app->ResetErrorCount();
  for (int i = 1; i <= 20; ++i) {
    EXPECT_FALSE(logged.app->TooManyErrors()) << i;
    logged.app->ReportLogicError(("Loop:Step:E" + std::to_string(i)).c_str(), "");
  }
  EXPECT_TRUE(logged.app->TooManyErrors());
  EXPECT_EQ(logged.app->GetLogicErrors(), 21);
  logged.app->ResetErrorCount();
  EXPECT_FALSE(logged.app->TooManyErrors());
}

// The box of a report on a worker is the run's to show (the program's application object posts
// it to the user-interface thread); the log has the report at once.
TEST(ErrorReporters, AReportOnAWorkerIsLoggedAtOnceAndItsBoxAskedOfTheRun) {
  LoggedRun logged;
  platform::WorkerThread worker;
  worker.Start([&] { logged.app->ReportLogicError("Mtx:Lock:E001", "held"); });
  worker.Join();
  auto lines = logged.LogLines();
  ASSERT_EQ(lines.size(), 4u);
  EXPECT_EQ(lines[2], "/--/  14:03:22 E0501  Logic error detected at: 'Mtx:Lock:E001'");
  EXPECT_EQ(lines[3], "/--/  14:03:22 E0502  Error detail: held");
  EXPECT_EQ(logged.app->BoxTexts(), std::vector<std::string>{"E0501  Logic error detected at: 'Mtx:Lock:E001'"});
}

// All 4 * 50 = 200 sites are different, so none can be dropped as a repeat whatever the order of
// the threads. A lower count would mean an increment lost between threads.
TEST(ErrorReporters, ThreadsReportingAtOnceAreEachCountedOnce) {
  LoggedRun logged;
  constexpr int kThreads = 4;
  constexpr int kReports = 50;
  std::vector<std::unique_ptr<platform::WorkerThread>> workers;
  for (int t = 0; t < kThreads; ++t) {
    workers.push_back(std::make_unique<platform::WorkerThread>());
    // t is captured by value because the loop goes on changing it while the worker runs.
    workers.back()->Start([&logged, t] {
      for (int i = 0; i < kReports; ++i) {
        logged.app->ReportMemoryError(("T" + std::to_string(t) + ":R:E" + std::to_string(i)).c_str(), "");
      }
    });
  }
  for (auto& w : workers) w->Join();
  EXPECT_EQ(logged.app->GetMemoryErrors(), kThreads * kReports);
  EXPECT_EQ(messages_testing::RunBoxes().size(), static_cast<std::size_t>(kThreads * kReports));
  int entries = 0;
  for (const std::string& line : logged.LogLines()) entries += line.find("E0506") != std::string::npos;
  EXPECT_EQ(entries, kThreads * kReports);
}

}  // namespace
