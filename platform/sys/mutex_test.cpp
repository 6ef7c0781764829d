/*
 * Checks recursion, sharing by name, ownership, time-outs and mutual exclusion with real threads.
 * Since the owning thread may take its mutex again, a test of whether it is held has to ask from
 * another thread, which the helper does by running a body there and handing back its result. In
 * the time-out test, events and not sleeps set the order between the threads.
 */
#include "platform/sys/mutex.h"

#include <functional>
#include <vector>

#include <gtest/gtest.h>

#include "platform/sys/event.h"
#include "platform/sys/threads.h"

using platform::CMutex;
using platform::CSingleLock;

namespace {

// Runs body on another thread and waits for it to end.
bool OnAnotherThread(const std::function<bool()>& body) {
  bool result = false;
  platform::WorkerThread thread;
  thread.Start([&] { result = body(); });
  thread.Join();
  return result;
}

}  // namespace

TEST(CMutex, NamedMutexTakenTwiceNeedsTwoReleases) {
  CMutex log(FALSE, "log mutex");
  EXPECT_FALSE(log.AlreadyExisted());
  ASSERT_TRUE(log.Lock());
  ASSERT_TRUE(log.Lock());
  auto otherCanTake = [] {
    return OnAnotherThread([] {
      // A second object of the same name reaches the same state, and Lock(0) tests it without
      // waiting.
      CMutex same(FALSE, "log mutex");
      bool taken = same.Lock(0);
      if (taken) same.Unlock();
      return same.AlreadyExisted() && taken;
    });
  };
  EXPECT_FALSE(otherCanTake());
  EXPECT_TRUE(log.Unlock());
  EXPECT_FALSE(otherCanTake());
  EXPECT_TRUE(log.Unlock());
  EXPECT_TRUE(otherCanTake());
  EXPECT_FALSE(log.Unlock());  // nothing held any more
}

TEST(CMutex, NamesAreSeparateAndOnlyTheOwnerReleases) {
  CMutex trace(TRUE, "trace write mutex");
  CMutex buffer(FALSE, "trace buffer mutex");
  EXPECT_TRUE(OnAnotherThread([&] { return buffer.Lock(0) && buffer.Unlock(); }));
  EXPECT_FALSE(OnAnotherThread([&] { return trace.Unlock() != FALSE; }));
  EXPECT_TRUE(trace.Unlock());
}

TEST(CMutex, TimeOutsPollAndWaitForever) {
  CMutex mutex;
  platform::CEvent held, release;
  platform::WorkerThread owner;
  owner.Start([&] {
    mutex.Lock();
    held.SetEvent();
    release.Lock();
    mutex.Unlock();
  });
  // Waits until the owner holds the mutex, so the two attempts below cannot succeed by coming
  // first.
  held.Lock();
  EXPECT_FALSE(mutex.Lock(0));
  EXPECT_EQ(mutex.Wait(5), platform::WAIT_TIMEOUT);
  release.SetEvent();
  EXPECT_EQ(mutex.Wait(static_cast<DWORD>(-1)), platform::WAIT_OBJECT_0);
  EXPECT_TRUE(mutex.Unlock());
}

TEST(CMutex, SingleLocksKeepCountersExact) {
  CMutex mutex;
  long counter = 0;
  std::vector<std::unique_ptr<platform::WorkerThread>> threads;
  for (int t = 0; t < 4; ++t) {
    threads.push_back(std::make_unique<platform::WorkerThread>());
    threads.back()->Start([&] {
      for (int i = 0; i < 10000; ++i) {
        CSingleLock lock(&mutex, TRUE);
        CSingleLock again(&mutex, TRUE);  // recursion on the owning thread
        ++counter;
      }
    });
  }
  threads.clear();
  // The counter is a plain long, so the total of 4 threads times 10000 rounds relies on the mutex
  // to keep the increments apart.
  EXPECT_EQ(counter, 40000);
  EXPECT_TRUE(mutex.Lock(0));  // every take was released
}
