/*
 * Checks timers of windows and of threads, mostly by moving the test clock forward and then
 * letting the pending messages run. The cases cover re-arming, merging of late periods, order
 * against posted messages, which procedure may be called, waiting on a worker thread and refusals
 * asked for by a test.
 */
#include "platform/win/timers.h"

#include <gtest/gtest.h>

#include "platform/core/clock.h"
#include "platform/testing/message_pump.h"
#include "platform/testing/recording_window.h"
#include "platform/testing/worker_thread.h"
#include "platform/win/message_queue.h"

namespace {

using platform::testing::ProcessPendingMessages;
using platform::testing::RecordingWindow;

// Periods far longer than any test runs, moved on by the test clock, so that "not yet" holds.
constexpr UINT kLong = 100000;

TEST(Timers, SettingAgainReArmsKillingStopsAndALateTimerGivesOneMessage) {
  RecordingWindow w;
  EXPECT_EQ(SetTimer(w.hwnd(), 996, kLong, nullptr), 996u);
  platform::AdvanceClock(60000);
  EXPECT_EQ(SetTimer(w.hwnd(), 996, kLong, nullptr), 996u);  // counts from now again
  // Now 120000 have passed since the first call but only 60000 since the second, so a timer that
  // had not been re-armed would fire here.
  platform::AdvanceClock(60000);
  ProcessPendingMessages();
  EXPECT_TRUE(w.Messages(WM_TIMER, WM_TIMER).empty());

  platform::AdvanceClock(10 * kLong);  // due ten times over
  ProcessPendingMessages();
  auto timers = w.Messages(WM_TIMER, WM_TIMER);
  ASSERT_EQ(timers.size(), 1u);
  EXPECT_EQ(timers[0].wParam, 996u);
  EXPECT_TRUE(timers[0].posted);

  EXPECT_TRUE(KillTimer(w.hwnd(), 996));
  EXPECT_FALSE(KillTimer(w.hwnd(), 996));
  platform::AdvanceClock(10 * kLong);
  ProcessPendingMessages();
  EXPECT_EQ(w.Messages(WM_TIMER, WM_TIMER).size(), 1u);

  // Destroying the window ends its timers; another thread cannot set one on it.
  SetTimer(w.hwnd(), 1, kLong, nullptr);
  // Starts as 1 so that the 0 expected below can only come from the call.
  UINT_PTR fromWorker = 1;
  platform::testing::WorkerThread([&] { fromWorker = SetTimer(w.hwnd(), 2, kLong, nullptr); }).Join();
  EXPECT_EQ(fromWorker, 0u);
  HWND gone = w.hwnd();
  DestroyWindow(gone);
  EXPECT_FALSE(KillTimer(gone, 1));
}

TEST(Timers, ATimerNeverComesAheadOfAPostedMessage) {
  RecordingWindow w;
  w.SetHandler([](HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) -> LRESULT {
    // Posts from within the timer's own message, to show that this one comes after it.
    if (message == WM_TIMER) PostMessage(hwnd, WM_APP + 3, 0, 0);
    return DefWindowProc(hwnd, message, wParam, lParam);
  });
  SetTimer(w.hwnd(), 1, kLong, nullptr);
  platform::AdvanceClock(kLong);
  PostMessage(w.hwnd(), WM_APP + 1, 0, 0);
  PostMessage(w.hwnd(), WM_APP + 2, 0, 0);
  MSG peeked;
  // The filter finds the timer although posted messages are waiting. Looking without removing
  // leaves it due, so it still comes in the run below.
  EXPECT_TRUE(PeekMessage(&peeked, w.hwnd(), WM_TIMER, WM_TIMER, PM_NOREMOVE));  // it is due
  ProcessPendingMessages();
  EXPECT_EQ(w.Numbers(WM_TIMER, WM_APP + 3), (std::vector<UINT>{WM_APP + 1, WM_APP + 2, WM_TIMER, WM_APP + 3}));
  KillTimer(w.hwnd(), 1);
}

std::vector<std::pair<HWND, UINT_PTR>> calls;
void Tick(HWND hwnd, UINT message, UINT_PTR id, DWORD) {
  EXPECT_EQ(message, WM_TIMER);
  calls.emplace_back(hwnd, id);
}
void NotATimer(HWND, UINT, UINT_PTR, DWORD) { ADD_FAILURE() << "called through a forged WM_TIMER"; }

TEST(Timers, AThreadTimerCallsItsProcedureAndNothingElse) {
  calls.clear();
  UINT_PTR id = SetTimer(nullptr, 0, 100, Tick);
  ASSERT_NE(id, 0u);
  EXPECT_NE(SetTimer(nullptr, 0, 100, Tick), id);  // a second timer
  // Ids count upwards, so id + 1 names the second timer, leaving just the first to fire.
  KillTimer(nullptr, id + 1);
  // Carries the id of a live timer but another procedure; dispatching must compare the two and not
  // call it.
  PostThreadMessage(platform::GetCurrentThreadId(), WM_TIMER, id, reinterpret_cast<LPARAM>(&NotATimer));
  platform::AdvanceClock(100);
  ProcessPendingMessages();
  ASSERT_EQ(calls.size(), 1u);
  EXPECT_EQ(calls[0], (std::pair<HWND, UINT_PTR>{nullptr, id}));

  // In real time too: the queue wakes when the timer falls due.
  platform::testing::ServeEventsUntil([] { return calls.size() >= 3; });
  EXPECT_TRUE(KillTimer(nullptr, id));
}

TEST(Timers, AWorkerThreadsGetMessageWaitsForItsTimer) {
  int ticks = 0;
  platform::testing::WorkerThread worker([&] {
    // A lambda passed as a TIMERPROC cannot capture anything, so it reaches the count through this
    // pointer.
    static thread_local int* counter = nullptr;
    counter = &ticks;
    SetTimer(nullptr, 0, 10, [](HWND, UINT, UINT_PTR, DWORD) {
      // The second tick ends the GetMessage loop; if the wait ignored timers, the worker would
      // never finish.
      if (++*counter == 2) PostQuitMessage(0);
    });
    MSG msg;
    while (GetMessage(&msg, nullptr, 0, 0)) DispatchMessage(&msg);
  });
  worker.Join();
  EXPECT_EQ(ticks, 2);
}

TEST(Timers, RefusedWindowTimersFailOnlyAsOftenAsAsked) {
  RecordingWindow w;
  platform::detail::RefuseWindowTimers(1);
  // Comes first to show that a timer without a window neither fails nor uses up the refusal.
  UINT_PTR thread = SetTimer(nullptr, 0, kLong, [](HWND, UINT, UINT_PTR, DWORD) {});
  EXPECT_NE(thread, 0u) << "a timer without a window is not refused";
  EXPECT_TRUE(KillTimer(nullptr, thread));
  EXPECT_EQ(SetTimer(w.hwnd(), 994, kLong, nullptr), 0u);
  EXPECT_FALSE(KillTimer(w.hwnd(), 994)) << "a refused timer does not exist";
  // The single refusal is spent, so the same call now succeeds.
  EXPECT_EQ(SetTimer(w.hwnd(), 994, kLong, nullptr), 994u);
  EXPECT_TRUE(KillTimer(w.hwnd(), 994));
}

}  // namespace
