/*
 * Checks that work posted by a worker thread stays queued, even after the worker has ended, until
 * this thread processes its messages, and then runs here.
 */
#include "platform/win/gui_thread.h"

#include <gtest/gtest.h>

#include "platform/sys/threads.h"
#include "platform/testing/message_pump.h"

TEST(GuiThread, PostedWorkRunsLaterOnTheUserInterfaceThread) {
  bool ran = false;
  bool onGuiThread = false;
  platform::WorkerThread worker;
  worker.Start([&] {
    EXPECT_TRUE(platform::PostToGuiThread([&] {
      ran = true;
      onGuiThread = platform::IsGuiThread();
    }));
  });
  worker.Join();  // the worker did not wait for it
  EXPECT_FALSE(ran);
  platform::testing::ProcessPendingMessages();
  EXPECT_TRUE(ran);
  EXPECT_TRUE(onGuiThread);
}
