/*
 * Checks how CEvent flags are set and consumed and which index WaitForAnyEvent picks, first on one
 * thread with polls and short waits, then with worker threads. The single-thread cases pin down
 * which flag is cleared; the threaded ones check the wake-up and that one set is not taken twice.
 */
#include "platform/sys/event.h"

#include <atomic>
#include <vector>

#include <gtest/gtest.h>

#include "platform/sys/threads.h"

using platform::CEvent;
using platform::INFINITE;
using platform::WaitForAnyEvent;

TEST(CEvent, AutomaticAndManualReset) {
  CEvent automatic;
  EXPECT_FALSE(automatic.Lock(0));
  automatic.SetEvent();
  automatic.SetEvent();  // a second set adds nothing
  EXPECT_TRUE(automatic.Lock(0));
  EXPECT_FALSE(automatic.Lock(0));

  CEvent manual(TRUE, TRUE);
  EXPECT_TRUE(manual.Lock(0));
  EXPECT_TRUE(manual.Lock(0));
  manual.ResetEvent();
  EXPECT_FALSE(manual.Lock(0));
  EXPECT_FALSE(CEvent(FALSE, TRUE).IsSet());
}

TEST(WaitForAnyEvent, ReturnsTheLowestSetIndexAndConsumesOnlyThatEvent) {
  CEvent a, b, c;
  CEvent* list[] = {&a, &b, &c};
  EXPECT_EQ(WaitForAnyEvent(list, 3, 0), -1);
  b.SetEvent();
  c.SetEvent();
  EXPECT_EQ(WaitForAnyEvent(list, 3, 0), 1);
  EXPECT_TRUE(c.IsSet());  // the second set automatic event stays set
  EXPECT_EQ(WaitForAnyEvent(list, 3, 0), 2);
  // All three are clear by now: b was consumed as index 1 and c as index 2, so this wait runs out
  // its 5 ms.
  EXPECT_EQ(WaitForAnyEvent(list, 3, 5), -1);

  CEvent manual(TRUE, TRUE);
  CEvent* mixed[] = {&a, &manual};
  EXPECT_EQ(WaitForAnyEvent(mixed, 2, 0), 1);
  EXPECT_EQ(WaitForAnyEvent(mixed, 2, 0), 1);
  EXPECT_EQ(WaitForAnyEvent(mixed, 0, 0), -1);
}

TEST(WaitForAnyEvent, WakesWhenAnotherThreadSets) {
  CEvent start, redraw, end;
  CEvent* list[] = {&start, &redraw, &end};
  platform::WorkerThread worker;
  ASSERT_TRUE(worker.Start([&] { end.SetEvent(); }));
  // The worker may set end before this wait starts or during it; the flag is tested before
  // sleeping, so both orders give 2.
  EXPECT_EQ(WaitForAnyEvent(list, 3, INFINITE), 2);
  EXPECT_FALSE(end.IsSet());
}

TEST(WaitForAnyEvent, EachSetIsTakenByOneWaiter) {
  // Two threads poll the same automatic event; test and consume are one step, so exactly one
  // of them takes each set.
  CEvent event;
  CEvent* list[] = {&event};
  for (int round = 0; round < 100; ++round) {
    std::atomic<int> taken{0};
    event.SetEvent();
    auto poll = [&] {
      for (int i = 0; i < 50; ++i)
        if (WaitForAnyEvent(list, 1, 0) == 0) ++taken;
    };
    platform::WorkerThread one, two;
    one.Start(poll);
    two.Start(poll);
    one.Join();
    two.Join();
    // Both threads are joined, so the count is final: 100 polls against one set must give exactly
    // 1.
    ASSERT_EQ(taken, 1) << "round " << round;
  }
}
