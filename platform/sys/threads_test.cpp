/*
 * Checks ids from inside and outside a worker, then moves the user-interface role to another
 * thread and back.
 */
#include "platform/sys/threads.h"

#include <gtest/gtest.h>

TEST(Threads, IdsAndTheUserInterfaceThread) {
  DWORD main = platform::GetCurrentThreadId();
  EXPECT_NE(main, 0u);
  EXPECT_EQ(platform::GetCurrentThreadId(), main);
  EXPECT_TRUE(platform::IsUserInterfaceThread());  // the main thread until one registers

  DWORD seen = 0;
  bool workerIsUi = true;
  platform::WorkerThread worker;
  ASSERT_TRUE(worker.Start([&] {
    seen = platform::GetCurrentThreadId();
    workerIsUi = platform::IsUserInterfaceThread();
  }));
  // Refused even if the first body has ended, since the thread counts as started until Join.
  EXPECT_FALSE(worker.Start([] {}));  // one body at a time
  worker.Join();
  EXPECT_EQ(seen, worker.GetThreadId());
  EXPECT_NE(seen, main);
  EXPECT_FALSE(workerIsUi);

  platform::WorkerThread other;
  other.Start([] { platform::RegisterUserInterfaceThread(); });
  other.Join();
  EXPECT_FALSE(platform::IsUserInterfaceThread());
  EXPECT_EQ(platform::GetUserInterfaceThreadId(), other.GetThreadId());
  // The registration is process-wide, so the main thread takes the role back.
  platform::RegisterUserInterfaceThread();
  EXPECT_TRUE(platform::IsUserInterfaceThread());
}
