/*
 * Checks the events, the event list and the mutex lock by what a caller can observe: return
 * values, signalled states, and the system errors and message boxes collected by a logged run.
 * Polls pass a time-out of 0 and return at once. Where a second thread takes part, events and an
 * atomic counter set the order of the two threads, with no sleeps. Each such thread is joined
 * before the objects it captured by reference go out of scope.
 */
#include "foundation/event.h"

#include <atomic>
#include <thread>

#include <gtest/gtest.h>

#include "foundation/mutex_lock.h"
#include "messages/test_run.h"

TEST(Event, InitialStatesAndConsumption) {
  FManualEvent manual;
  EXPECT_TRUE(manual.IsSignalled());
  EXPECT_TRUE(manual.IsSignalled());  // a poll leaves a manual event set
  EXPECT_TRUE(manual.Reset());
  EXPECT_FALSE(manual.IsSignalled());

  FAutoEvent automatic;
  EXPECT_FALSE(automatic.IsSignalled());
  EXPECT_TRUE(automatic.Set());
  EXPECT_TRUE(automatic.Set());
  EXPECT_TRUE(automatic.Wait(0));
  EXPECT_FALSE(automatic.Wait(0));  // two sets make one signal
}

TEST(Event, AWaitEndsWhenAnotherThreadSets) {
  FAutoEvent started;
  std::thread worker([&] { started.Set(); });
  // The cast gives the all-ones DWORD, which Win32 calls INFINITE, so the test passes whichever
  // thread runs first.
  EXPECT_TRUE(started.Wait(static_cast<DWORD>(-1)));
  worker.join();
  EXPECT_FALSE(started.IsSignalled());
}

TEST(EventList, WaitAnyGivesTheLowestSetIndexAndConsumesOnlyThat) {
  FAutoEvent first, second, third;
  FEventList list;
  EXPECT_EQ(list.WaitAny(0), -1);  // empty
  list.Add(&first);
  list.Add(&second);
  list.Add(&second);  // held already
  list.Add(&third);
  EXPECT_EQ(list.GetCount(), 3);

  messages_testing::LoggedRun logged;
  EXPECT_EQ(list.WaitAny(0), -1);
  EXPECT_EQ(logged.app->GetSystemErrors(), 0);  // a time-out is no error

  second.Set();
  EXPECT_EQ(list.WaitAny(0), 1);
  EXPECT_EQ(list.WaitAny(0), -1);

  // Set in reverse order on purpose: the result follows the order in the list, and the third event
  // stays set for the next wait.
  third.Set();
  second.Set();
  EXPECT_EQ(list.WaitAny(0), 1);
  EXPECT_EQ(list.WaitAny(0), 2);
  EXPECT_TRUE(logged.app->Boxes().empty());
}

TEST(EventList, TheDrawingThreadWaitsForEverUntilAsked) {
  FAutoEvent redraw, stop;
  FEventList list;
  list.Add(&redraw);
  list.Add(&stop);
  std::atomic<int> redraws{0};
  std::thread drawing([&] {
    for (;;) {
      int index = list.WaitAny(static_cast<DWORD>(-1));
      if (index == 1) return;
      if (index == 0) ++redraws;
    }
  });
  redraw.Set();
  while (redraws.load() == 0) std::this_thread::yield();
  // Stop is set only after the redraw was counted, so the final count of 1 shows that the wait
  // consumed that signal.
  stop.Set();
  drawing.join();
  EXPECT_EQ(redraws.load(), 1);
}

TEST(Mutex, ADisabledMutexLocksAsANoOp) {
  FMutex mutex;
  EXPECT_FALSE(mutex.IsEnabled());
  {
    FMutexLock lock(&mutex);
    EXPECT_TRUE(lock.Lock(static_cast<DWORD>(-1)));
    EXPECT_FALSE(lock.IsLocked());
  }
  FMutexLock none(nullptr);
  EXPECT_TRUE(none.Lock(static_cast<DWORD>(-1)));
}

TEST(Mutex, AnEnabledMutexIsHeldUntilTheLockGoes) {
  FMutex mutex;
  EXPECT_TRUE(mutex.Enable());
  platform::CMutex* object = mutex.GetMutexObject();
  EXPECT_TRUE(mutex.Enable());  // stays the same object
  EXPECT_EQ(mutex.GetMutexObject(), object);

  // Manual events start set, so both are reset before the thread exists; otherwise the waits on
  // them would pass at once and the mutex might still be free below.
  FManualEvent locked, release;
  locked.Reset();
  release.Reset();
  std::thread holder([&] {
    FMutexLock lock(&mutex);
    EXPECT_FALSE(lock.IsLocked());  // made, not yet locked
    EXPECT_TRUE(lock.Lock(static_cast<DWORD>(-1)));
    EXPECT_TRUE(lock.IsLocked());
    locked.Set();
    release.Wait(static_cast<DWORD>(-1));
  });
  locked.Wait(static_cast<DWORD>(-1));
  messages_testing::LoggedRun logged;
  {
    FMutexLock busy(&mutex);
    EXPECT_FALSE(busy.Lock(0));
    EXPECT_EQ(logged.app->GetSystemErrors(), 1);
    ASSERT_EQ(logged.app->Boxes().size(), 1u);
    EXPECT_NE(logged.app->Boxes()[0].text.find("MtxLock:Lock:E001"), std::string::npos);
  }
  release.Set();
  holder.join();
  FMutexLock free(&mutex);
  EXPECT_TRUE(free.Lock(0));  // released with the holder's lock
}
