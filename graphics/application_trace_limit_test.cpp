// The trace limit's question, asked through the application's windows.
#include <gtest/gtest.h>

#include <string>

#include "graphics/test_application.h"
#include "messages/trace.h"
#include "platform/mfc/user_exception.h"
#include "platform/sys/threads.h"
#include "platform/testing/message_pump.h"
#include "platform/testing/modal_script.h"
#include "platform/win/message_box.h"

namespace {

using messages_testing::LoggedApplication;
using platform::testing::AnswerMessageBoxes;
using platform::testing::ShownMessageBoxes;

// Fills the log past the trace limit with plain log lines, which are never checked.
void FillLog(FRunLog& app) {
  // Each line takes 999 characters and a CR LF, 1001 bytes, so 130 of them make 130130 bytes, past
  // the limit of 0x1F400, or 128000, that the question reports.
  const std::string line(999, 'x');
  for (int i = 0; i < 130; ++i) app.WriteLog(line.c_str(), 0, 0);
}

TEST(LogFile, PastTheLimitTheTraceStopsAndTheUserIsAsked) {
  LoggedApplication logged;
  FillLog(*logged.app);
  // Despite its name this is the length with the trace line in it: the reported figure counts that
  // line but not the lines of the question that follow.
  const std::string lengthBefore = std::to_string(logged.LogBytes().size() + 7);  // + CR LF "trace"
  // The answer is set before the write because on this thread the box opens and closes inside the
  // call.
  AnswerMessageBoxes({IDYES});
  logged.app->GetTrace()->Write("trace", 0);

  auto lines = logged.LogLines();
  // Without this guard a shorter log would make size() - 6 wrap round to a huge index.
  ASSERT_GE(lines.size(), 6u);
  EXPECT_EQ(lines[lines.size() - 6], "trace");
  EXPECT_EQ(lines[lines.size() - 5], "I0025  log path: '" + logged.LogPath() + "'  length: '[" + lengthBefore +
                                         "]'  max: '[x0001F400]'");
  EXPECT_EQ(lines[lines.size() - 3], "????  W0026  The log file has exceeded the maximum length allowed for "
                                     "tracing.");
  EXPECT_EQ(lines.back(), "Do you want to continue without tracing?-\"YES\"");
  auto boxes = ShownMessageBoxes();
  ASSERT_EQ(boxes.size(), 1u);
  EXPECT_EQ(boxes[0].helpId, 10049u);
  EXPECT_EQ(boxes[0].buttons, MB_YESNO);

  // Trace lines are gone for the run; log lines go on.
  const std::size_t size = logged.LogBytes().size();
  // The unchanged size shows that neither the text nor a second question was logged.
  logged.app->GetTrace()->Write("later", 0);
  EXPECT_EQ(logged.LogBytes().size(), size);
  logged.app->WriteLog("still logged", 0, 0);
  EXPECT_EQ(logged.LogLines().back(), "still logged");
  EXPECT_EQ(ShownMessageBoxes().size(), 1u);
}

TEST(LogFile, NoAtTheLimitAbandonsTheOperationWithNoLockHeld) {
  LoggedApplication logged;
  FillLog(*logged.app);
  AnswerMessageBoxes({IDNO});
  EXPECT_THROW(logged.app->GetTrace()->Write("trace", 0), CUserException);
  EXPECT_EQ(logged.LogLines().back(), "Do you want to continue without tracing?-\"NO\"");
  // Both locks were released before the question: another thread can write at once.
  platform::WorkerThread worker;
  worker.Start([&] { logged.app->WriteLog("from a worker", 0, 0); });
  // Were a lock of the log still held by this thread, the worker could not finish and Join would
  // hang here.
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
  worker.Join();
  EXPECT_TRUE(returned);
  // The worker's write came back without a box; the question waits until this thread handles its
  // messages, so the answer can still be set below.
  EXPECT_TRUE(ShownMessageBoxes().empty());

  AnswerMessageBoxes({IDNO});
  platform::testing::ProcessPendingMessages();
  auto boxes = ShownMessageBoxes();
  ASSERT_EQ(boxes.size(), 1u);
  EXPECT_TRUE(boxes[0].shownOnUserInterfaceThread);
  EXPECT_EQ(logged.LogLines().back(), "Do you want to continue without tracing?-\"NO\"");
  // The write has long returned, so No leaves nothing to abandon: the trace is disabled and no
  // exception leaves the message pump.
  EXPECT_TRUE(logged.app->GetTrace()->IsDisabled());
}

}  // namespace
