/*
 * Drives the log through FRunLog and its trace, then compares the file's bytes or lines and the
 * boxes that came up. Plain log lines go through WriteLog, while trace lines pass the collapsing
 * writer and, unless the check is skipped, the length check. The tests of the trace limit use
 * LoggedApplication and queue their answers before the write that raises the question. Expected
 * bytes hold CR LF because the log is written as text, and they begin with the line "start" where
 * the test uses LoggedRun.
 */
#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include "foundation/item.h"
#include "messages/test_run.h"
#include "messages/test_log.h"
#include "messages/trace.h"
#include "platform/mfc/user_exception.h"
#include "platform/sys/threads.h"
#include "platform/testing/message_pump.h"
#include "platform/testing/modal_script.h"
#include "platform/testing/temporary_folder.h"
#include "platform/win/command_ids.h"
#include "platform/win/message_box.h"

namespace {

using messages_testing::LoggedRun;
using messages_testing::LoggedApplication;
using messages_testing::ReadBytes;
using platform::testing::AnswerMessageBoxes;
using platform::testing::ShownMessageBoxes;

TEST(LogFile, LinesAreSeparatedByLineBreaksAndTheFileNeverEndsWithOne) {
  LoggedRun logged;
  logged.app->WriteLog("x", 3, 0);
  logged.app->WriteLog("\nblank before", 0, 0);
  logged.app->WriteLog("two\nlines", 1, 0);
  // The indent goes before the first character of the text only, so "lines" has none. The text
  // that begins with a line break gets no second one, and so no empty line appears before it.
  EXPECT_EQ(logged.LogBytes(), "start\r\n   x\r\nblank before\r\n two\r\nlines");
}

TEST(LogFile, CreatingEmptiesAnExistingLog) {
  platform::testing::TemporaryFolder folder;
  const std::string path = folder.File("log.txt");
  {
    FTestRun app;
    ASSERT_TRUE(app.StartLog(path.c_str()));
    app.WriteLog("first run", 0, 0);
  }
  // The first application is gone by now, so this one opens the same path afresh. Its first line
  // gets no line break in front because the log is empty.
  FTestRun app;
  ASSERT_TRUE(app.StartLog(path.c_str()));
  EXPECT_EQ(ReadBytes(path), "");
  app.WriteLog("second run", 0, 0);
  EXPECT_EQ(ReadBytes(path), "second run");
}

TEST(LogFile, ALogThatCannotBeCreatedIsShownAndFails) {
  platform::testing::TemporaryFolder folder;
  const std::string path = folder.File("missing/log.txt");
  FTestRun app;
  EXPECT_FALSE(app.StartLog(path.c_str()));
  auto boxes = messages_testing::RunBoxes();
  ASSERT_EQ(boxes.size(), 1u);
  EXPECT_EQ(boxes[0].text, "E0020 File error - unable to create file '" + path + "' for writing log");
  EXPECT_EQ(boxes[0].helpId, 0u);
}

TEST(LogFile, WithoutAPathNothingIsWritten) {
  FTestRun app;
  // An empty path counts as success, so the mutex and the trace are still made; only the missing
  // LogPath keeps lines from being written.
  EXPECT_TRUE(app.StartLog(""));
  EXPECT_FALSE(app.WriteLog("x", 0, 0));
  app.ReportLogicError("A:B:E001", "detail");
  EXPECT_EQ(messages_testing::RunBoxes().size(), 1u);  // the report is still shown
}

TEST(LogFile, ADeletedLogIsShownOnceAndNeverCreatedAgain) {
  LoggedRun logged;
  ASSERT_EQ(std::remove(logged.LogPath().c_str()), 0);
  // The failed opening that comes first sets openFailureShown_ and lends its text to the box. The
  // two writes after it fail without a box, which is why 'lost' is the text expected below.
  logged.app->WriteLog("lost", 0, 0);
  logged.app->WriteLog("lost too", 0, 0);
  logged.app->GetTrace()->Write("trace lost", 0);
  auto boxes = messages_testing::RunBoxes();
  ASSERT_EQ(boxes.size(), 1u);
  EXPECT_EQ(boxes[0].text, "E0021  Unable to open log file '" + logged.LogPath() + "' for writing 'lost'");
  EXPECT_EQ(ReadBytes(logged.LogPath()), "");
}

// Each case: trace lines in order, then the log that follows "start".
struct CollapseCase {
  std::vector<std::string> lines;
  std::string expected;
};

// WriteCollapsed compares a line with the last one that was not blank. 101 times "A" is one
// written line and a count of 100, still pending. The 102nd finds the count at its limit, so the
// notice is written, the count returns to 0 and "A" is written again; a 103rd only starts a new
// count of 1.
TEST(LogFile, TraceLinesCollapseTheirRepeats) {
  auto repeat = [](const std::string& line, int times) { return std::vector<std::string>(times, line); };
  auto joined = [](std::vector<std::string> a, const std::vector<std::string>& b) {
    a.insert(a.end(), b.begin(), b.end());
    return a;
  };
  const CollapseCase cases[] = {
      {{"A", "B"}, "\r\nA\r\nB"},
      {{"A", "A", "A", "B"}, "\r\nA\r\n--  repeated 2 times  --\r\nB"},
      // A pending count shows only when a different line arrives.
      {repeat("A", 101), "\r\nA"},
      {repeat("A", 102), "\r\nA\r\n--  repeated 100 times  --\r\nA"},
      {joined(repeat("A", 102), {"A"}), "\r\nA\r\n--  repeated 100 times  --\r\nA"},
      // An empty line while a count is pending is dropped.
      {{"A", "A", "", "A", "B"}, "\r\nA\r\n--  repeated 2 times  --\r\nB"},
      {{"A", "", "B"}, "\r\nA\r\n\r\nB"},
      // Before any line, an empty one repeats the empty last line.
      {{"", "A"}, "\r\n--  repeated 1 times  --\r\nA"},
  };
  for (const CollapseCase& c : cases) {
    LoggedRun logged;
    for (const std::string& line : c.lines) logged.app->GetTrace()->Write(line.c_str(), 0);
    EXPECT_EQ(logged.LogBytes(), "start" + c.expected) << c.lines.size() << " lines";
  }
}

TEST(LogFile, SpooledLinesKeepTheirEmptyLinesAndCollapse) {
  LoggedRun logged;
  // The number beside a line is how many empty lines go before it: 2 for the first "A" gives three
  // line breaks after "start". The 1 of "B" comes after the repeat notice. The last argument skips
  // the length check.
  logged.app->WriteTraceLines({{"A", 2}, {"A", 0}, {"B", 1}}, 1);
  EXPECT_EQ(logged.LogBytes(), "start\r\n\r\n\r\nA\r\n--  repeated 1 times  --\r\n\r\nB");
}

TEST(LogFile, APendingRepeatCountIsWrittenAtExit) {
  LoggedRun logged;
  for (int i = 0; i < 3; ++i) logged.app->GetTrace()->Write("A", 0);
  const std::string path = logged.LogPath();
  // No different line follows to bring out the count of 2, so it has to be written while the
  // application is destroyed.
  logged.app.reset();
  EXPECT_EQ(ReadBytes(path), "start\r\nA\r\n--  repeated 2 times  --");
}

// Fills the log past the trace limit with plain log lines, which are never checked.
void FillLog(FRunLog& app) {
  const std::string line(999, 'x');
  // 130 lines of 999 characters, each with CR LF, come to about 130,130 bytes, just past the limit
  // of 0x1F400, which is 128,000. Fewer or shorter lines could leave the tests below the limit.
  for (int i = 0; i < 130; ++i) app.WriteLog(line.c_str(), 0, 0);
}

TEST(LogFile, PastTheLimitTheTraceStopsAndTheUserIsAsked) {
  LoggedApplication logged;
  FillLog(*logged.app);
  const std::string lengthBefore = std::to_string(logged.LogBytes().size() + 7);  // + CR LF "trace"
  AnswerMessageBoxes({IDYES});
  // The line is written before the length is checked, so the one that finds the log too long is
  // still kept, and the length in the notice includes it.
  logged.app->GetTrace()->Write("trace", 0);

  auto lines = logged.LogLines();
  ASSERT_GE(lines.size(), 6u);
  EXPECT_EQ(lines[lines.size() - 6], "trace");
  EXPECT_EQ(lines[lines.size() - 5], "I0025  log path: '" + logged.LogPath() + "'  length: '[" + lengthBefore +
                                         "]'  max: '[x0001F400]'");
  // The four marks stand before the question's text and the answer after it. As the text runs over
  // several lines, the marks and the answer end up on different ones.
  EXPECT_EQ(lines[lines.size() - 3], "????  W0026  The log file has exceeded the maximum length allowed for "
                                     "tracing.");
  EXPECT_EQ(lines.back(), "Do you want to continue without tracing?-\"YES\"");
  auto boxes = ShownMessageBoxes();
  ASSERT_EQ(boxes.size(), 1u);
  EXPECT_EQ(boxes[0].helpId, 10049u);
  EXPECT_EQ(boxes[0].buttons, MB_YESNO);

  // Trace lines are gone for the run; log lines go on.
  const std::size_t size = logged.LogBytes().size();
  logged.app->GetTrace()->Write("later", 0);
  EXPECT_EQ(logged.LogBytes().size(), size);
  logged.app->WriteLog("still logged", 0, 0);
  EXPECT_EQ(logged.LogLines().back(), "still logged");
  // The pending question was cleared when it was asked, so later writes do not bring it back.
  EXPECT_EQ(ShownMessageBoxes().size(), 1u);
}

TEST(LogFile, NoAtTheLimitAbandonsTheOperationWithNoLockHeld) {
  LoggedApplication logged;
  FillLog(*logged.app);
  AnswerMessageBoxes({IDNO});
  // The exception leaves from ShowHeldBackBoxes, after the writing is done and the answer has been
  // logged. It is thrown only on the thread that called StartLog.
  EXPECT_THROW(logged.app->GetTrace()->Write("trace", 0), CUserException);
  EXPECT_EQ(logged.LogLines().back(), "Do you want to continue without tracing?-\"NO\"");
  // Both locks were released before the question: another thread can write at once.
  platform::WorkerThread worker;
  // If this thread still held "log mutex" or the mutex of the held log, the worker would wait and
  // Join would not return.
  worker.Start([&] { logged.app->WriteLog("from a worker", 0, 0); });
  worker.Join();
  EXPECT_EQ(logged.LogLines().back(), "from a worker");
}

TEST(LogFile, AtTheLimitOnAWorkerTheQuestionGoesToTheUserInterfaceThread) {
  LoggedApplication logged;
  FillLog(*logged.app);
  platform::WorkerThread worker;
  bool returned = false;
  worker.Start([&] {
    logged.app->GetTrace()->Write("trace", 0);  // never throws here
    returned = true;
  });
  // Join comes before any message is processed, so the worker must not wait for the answer: a wait
  // here would be a deadlock.
  worker.Join();
  EXPECT_TRUE(returned);
  EXPECT_TRUE(ShownMessageBoxes().empty());

  AnswerMessageBoxes({IDNO});
  // The question appears only when this thread handles its messages. Tracing was already disabled
  // when the limit was found, so the check at the end does not depend on the answer.
  platform::testing::ProcessPendingMessages();
  auto boxes = ShownMessageBoxes();
  ASSERT_EQ(boxes.size(), 1u);
  EXPECT_TRUE(boxes[0].shownOnUserInterfaceThread);
  EXPECT_EQ(logged.LogLines().back(), "Do you want to continue without tracing?-\"NO\"");
  EXPECT_TRUE(logged.app->GetTrace()->IsDisabled());
}

TEST(LogFile, LineErrorsAndWarningsQuoteTheLine) {
  LoggedRun logged;
  // Ninety characters go in and eighty come out, the limit of the quoted line. For an item, its id
  // stands in for the line number and its name for the text.
  logged.app->LogLineError(std::string(90, 'a').c_str(), 12, "bad field");
  logged.app->LogLineWarning("short", 3, "odd");
  const FItem line(7, "from an item");
  logged.app->LogItemError(&line, "e");
  logged.app->LogItemWarning(&line, "w");
  const std::vector<std::string> expected = {
      "start", "", "Error (line 12) - bad field ", "'" + std::string(80, 'a') + "'",
      "",      "Warning (line 3) - odd",       "'short'",
      "",      "Error (line 7) - e ",          "'from an item'",
      "",      "Warning (line 7) - w",         "'from an item'"};
  EXPECT_EQ(logged.LogLines(), expected);
  EXPECT_TRUE(messages_testing::RunBoxes().empty());
}

TEST(LogFile, ManyThreadsWriteWholeLines) {
  LoggedRun logged;
  constexpr int kThreads = 4;
  constexpr int kLines = 200;
  std::vector<std::unique_ptr<platform::WorkerThread>> workers;
  for (int t = 0; t < kThreads; ++t) {
    workers.push_back(std::make_unique<platform::WorkerThread>());
    workers.back()->Start([&logged, t] {
      for (int i = 0; i < kLines; ++i) {
        logged.app->WriteLog(("log " + std::to_string(t) + " " + std::to_string(i)).c_str(), 0, 0);
        logged.app->GetTrace()->Write(("trace " + std::to_string(t) + " " + std::to_string(i)).c_str(), 0);
      }
    });
  }
  for (auto& w : workers) w->Join();
  auto lines = logged.LogLines();
  // One line "start" and 4 x 200 x 2 written ones make 1601. No two lines are equal, so none is
  // collapsed, and a torn or lost line would change the count or the prefix.
  ASSERT_EQ(lines.size(), 1u + 2 * kThreads * kLines);
  int traced = 0;
  for (const std::string& line : lines) traced += line.rfind("th:trace ", 0) == 0;
  EXPECT_EQ(traced, kThreads * kLines);
}

}  // namespace
