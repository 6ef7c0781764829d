/*
 * Checks the thread message queue through its public calls: the order of sent, posted and made
 * messages, peeking with filters, quitting, the application's filter, and what goes on after an
 * exception. A test puts messages in from its own thread or from workers, has them served by a
 * pump, a peek or a real loop, and compares what its recording windows noted. The application
 * filter, idle sources, start hook and timers outlive a test's locals, so a test that changes one
 * of these undoes it before it ends.
 */
#include "platform/win/message_queue.h"

#include <QTimer>

#include <gtest/gtest.h>

#include "platform/core/clock.h"
#include "platform/core/exception.h"
#include "platform/sys/threads.h"
#include "platform/testing/message_pump.h"
#include "platform/testing/modal_script.h"
#include "platform/testing/recording_window.h"
#include "platform/testing/worker_thread.h"
#include "platform/win/message_box.h"
#include "platform/win/gui_thread.h"
#include "platform/win/modal_loop.h"
#include "platform/win/timers.h"

namespace {

using platform::testing::ProcessPendingMessages;
using platform::testing::RecordedMessage;
using platform::testing::RecordingWindow;
using platform::testing::WorkerThread;

constexpr UINT kA = WM_APP + 1;
constexpr UINT kB = WM_APP + 2;
constexpr UINT kC = WM_APP + 3;
constexpr UINT kDouble = WM_APP + 4;  // answers wParam * 2
constexpr UINT kNested = WM_APP + 5;  // sends kDouble to itself and answers its result

// For kNested with wParam 20 the inner send returns 40 and the answer is 41, which is possible
// only if the inner send finished before the outer one replied.
LRESULT Answer(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == kDouble) return static_cast<LRESULT>(wParam * 2);
  if (message == kNested) return SendMessage(hwnd, kDouble, wParam, 0) + 1;
  return DefWindowProc(hwnd, message, wParam, lParam);
}

TEST(MessageQueue, SendIsSynchronousAndReentrantPostWaitsInOrder) {
  RecordingWindow w;
  w.SetHandler(Answer);
  PostMessage(w.hwnd(), kA, 1, 0);
  PostMessage(w.hwnd(), kB, 2, 0);
  EXPECT_EQ(SendMessage(w.hwnd(), kNested, 20, 0), 41);
  // The send ran at once, its nested send inside it; nothing posted has arrived yet.
  EXPECT_EQ(w.Numbers(WM_APP, WM_APP + 10), (std::vector<UINT>{kNested, kDouble}));

  ProcessPendingMessages();
  // The two sends were recorded before the pump, so the posted kA and kB follow at indexes 2 and
  // 3.
  auto messages = w.Messages(WM_APP, WM_APP + 10);
  ASSERT_EQ(messages.size(), 4u);
  EXPECT_EQ(messages[2], (RecordedMessage{kA, 1, 0, true, platform::GetCurrentThreadId()}));
  EXPECT_EQ(messages[3].message, kB);
  EXPECT_FALSE(messages[0].posted);
}

TEST(MessageQueue, PostsFromTwoThreadsArriveInEachThreadsOrder) {
  RecordingWindow w;
  constexpr int kCount = 2000;
  auto poster = [&](WPARAM thread) {
    // thread is copied because poster's parameter is gone by the time the worker runs this; w is
    // declared outside the block and outlives both workers.
    return [&w, thread] {
      for (int i = 0; i < kCount; ++i) PostMessage(w.hwnd(), kA, thread, i);
    };
  };
  {
    // The totals checked below need both workers to have finished posting when this block closes,
    // as the queue is pumped only once after it.
    WorkerThread first(poster(1));
    WorkerThread second(poster(2));
    PostMessage(w.hwnd(), kA, 0, 0);
  }
  ProcessPendingMessages();

  LPARAM next[3] = {0, 0, 0};
  // wParam names the poster (0 is the test's own thread) and lParam is its running number.
  // Messages of different threads may interleave freely; a lost, repeated or swapped one fails the
  // match.
  for (const RecordedMessage& m : w.Messages(kA, kA)) {
    ASSERT_LT(m.wParam, 3u);
    EXPECT_EQ(m.lParam, next[m.wParam]) << "thread " << m.wParam;
    // Continuing from the number received reports a gap once: if 5 is lost, 6 fails against 5, and
    // 7 matches again.
    next[m.wParam] = m.lParam + 1;
    EXPECT_TRUE(m.posted);
  }
  EXPECT_EQ(next[1], kCount);
  EXPECT_EQ(next[2], kCount);
}

TEST(MessageQueue, SendFromAWorkerRunsOnTheWindowsThreadAndWaits) {
  RecordingWindow w;
  w.SetHandler(Answer);
  LRESULT result = 0;
  WorkerThread worker([&] { result = SendMessage(w.hwnd(), kNested, 10, 0); });
  // The worker is blocked until this thread answers its send, so Join has to serve the queue while
  // it waits; a plain blocking join would hang both threads.
  worker.Join();
  EXPECT_EQ(result, 21);
  auto messages = w.Messages(kNested, kNested);
  ASSERT_EQ(messages.size(), 1u);
  EXPECT_EQ(messages[0].thread, platform::GetCurrentThreadId());
  EXPECT_FALSE(messages[0].posted);
}

TEST(MessageQueue, PeekFiltersByWindowAndRangeWithAndWithoutRemoval) {
  RecordingWindow w;
  RecordingWindow other;
  PostMessage(w.hwnd(), kA, 0, 0);
  PostMessage(other.hwnd(), kB, 0, 0);
  PostThreadMessage(platform::GetCurrentThreadId(), kC, 7, 0);
  PostMessage(w.hwnd(), kB, 0, 0);

  MSG msg;
  // The first kB in posting order belongs to the other window, and it stays queued.
  EXPECT_TRUE(PeekMessage(&msg, nullptr, kB, kB, PM_NOREMOVE));
  EXPECT_EQ(msg.hwnd, other.hwnd());
  // The window filter passes over the other window's kB and the thread's kC, so this takes the
  // last message posted.
  EXPECT_TRUE(PeekMessage(&msg, w.hwnd(), kB, kC, PM_REMOVE));
  EXPECT_EQ(msg.hwnd, w.hwnd());
  EXPECT_EQ(msg.message, kB);
  // Only kA is left for this window, below the range.
  EXPECT_FALSE(PeekMessage(&msg, w.hwnd(), kB, kC, PM_NOREMOVE));
  EXPECT_TRUE(PeekMessage(&msg, reinterpret_cast<HWND>(-1), 0, 0, PM_REMOVE));  // thread messages only
  EXPECT_EQ(msg.message, kC);
  EXPECT_EQ(msg.wParam, 7u);
  EXPECT_FALSE(PeekMessage(&msg, nullptr, WM_KEYDOWN, WM_KEYDOWN, PM_NOREMOVE));

  ProcessPendingMessages();
  EXPECT_EQ(w.Numbers(WM_APP, WM_APP + 10), (std::vector<UINT>{kA}));
  EXPECT_EQ(other.Numbers(WM_APP, WM_APP + 10), (std::vector<UINT>{kB}));
}

TEST(MessageQueue, QuitComesAfterThePostedMessages) {
  RecordingWindow w;
  // The quit is requested before anything is posted and still has to come last.
  PostQuitMessage(3);
  PostMessage(w.hwnd(), kA, 0, 0);
  ProcessPendingMessages();  // serves kA, leaves the quit for a loop
  EXPECT_EQ(w.Numbers(kA, kA).size(), 1u);

  // Even a message posted after the pump goes ahead of the quit that is still pending.
  PostMessage(w.hwnd(), kB, 0, 0);
  MSG msg;
  EXPECT_TRUE(GetMessage(&msg, nullptr, 0, 0));
  EXPECT_EQ(msg.message, kB);
  EXPECT_FALSE(GetMessage(&msg, nullptr, 0, 0));
  EXPECT_EQ(msg.message, WM_QUIT);
  EXPECT_EQ(msg.wParam, 3u);
}

TEST(MessageQueue, QuitEndsAModalLoopAndThenTheMainLoop) {
  struct WithoutHarness {
    // A start hook is expected to end the loop; without one, only the quit can.
    WithoutHarness() { platform::SetModalLoopStartHook(nullptr); }
    ~WithoutHarness() { platform::testing::InstallModalScript(); }
  } without;

  RecordingWindow w;
  bool modalEndedByQuit = false;
  w.SetHandler([&](HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) -> LRESULT {
    if (message == kA) {  // opens a modal loop that nobody answers
      platform::ModalLoop loop;
      EXPECT_EQ(loop.Run(), -1);
      modalEndedByQuit = loop.EndedByQuit();
    } else if (message == kB) {  // served inside the modal loop
      PostQuitMessage(5);
    }
    return DefWindowProc(hwnd, message, wParam, lParam);
  });
  // The main loop serves kA, whose handler starts the modal loop. That loop serves kB, which asks
  // for the quit, and then kC, which was posted earlier than the quit. The quit then ends the
  // modal loop with -1 and the main loop with 5.
  PostMessage(w.hwnd(), kA, 0, 0);
  PostMessage(w.hwnd(), kB, 0, 0);
  PostMessage(w.hwnd(), kC, 0, 0);
  EXPECT_EQ(platform::RunMessageLoop(), 5);
  EXPECT_TRUE(modalEndedByQuit);
  EXPECT_EQ(w.Numbers(kA, kC), (std::vector<UINT>{kA, kB, kC}));
}

TEST(MessageQueue, FilterSeesEveryQueuedMessageAndTranslationFollowsTheKey) {
  RecordingWindow w;
  std::vector<UINT> filtered;
  platform::SetApplicationMessageFilter([&](MSG* msg) {
    filtered.push_back(msg->message);
    return msg->message == WM_KEYDOWN && msg->wParam == 'X';  // consumed: no WM_CHAR
  });
  auto key = [&](WPARAM vk, DWORD ch) {
    MSG msg;
    msg.hwnd = w.hwnd();
    msg.message = WM_KEYDOWN;
    msg.wParam = vk;
    // PostMessage has no parameter for the character, so the whole MSG is posted.
    msg.charCode = ch;
    platform::PostQueuedMessage(msg);
  };
  key('A', 'a');
  key('X', 'x');
  PostMessage(w.hwnd(), kA, 0, 0);
  SendMessage(w.hwnd(), kB, 0, 0);  // sent: never filtered
  ProcessPendingMessages();
  // The filter refers to the local vector and must be gone before it is.
  platform::SetApplicationMessageFilter(nullptr);

  // The WM_CHAR made from 'A' comes ahead of the 'X' already queued, and it passes the filter too.
  EXPECT_EQ(filtered, (std::vector<UINT>{WM_KEYDOWN, WM_CHAR, WM_KEYDOWN, kA}));
  auto delivered = w.Messages(WM_KEYDOWN, WM_APP + 10);
  ASSERT_EQ(delivered.size(), 4u);
  EXPECT_EQ(delivered[0].message, kB);
  EXPECT_EQ(delivered[1].message, WM_KEYDOWN);
  EXPECT_EQ(delivered[2].message, WM_CHAR);
  EXPECT_EQ(delivered[2].wParam, static_cast<WPARAM>('a'));
  EXPECT_EQ(delivered[3].message, kA);
}

// Stands for the paint and timer sources: it makes WM_TIMER while it has ticks.
class Ticks : public platform::IdleMessageSource {
 public:
  Ticks(HWND hwnd, int count) : hwnd_(hwnd), count_(count) {}
  bool Take(MSG* msg, HWND hwnd, UINT min, UINT max, bool remove) override {
    // A null window accepts any, and a 0 to 0 range means all numbers. (HWND)-1 matches no window
    // here, so a request for thread messages gets no tick.
    if (count_ == 0 || (hwnd && hwnd != hwnd_) || !((min == 0 && max == 0) || (min <= WM_TIMER && WM_TIMER <= max)))
      return false;
    *msg = MSG();
    msg->hwnd = hwnd_;
    msg->message = WM_TIMER;
    // A peek without removal must not use up a tick, or the test's first peek would leave one
    // instead of two.
    if (remove) --count_;
    return true;
  }

 private:
  HWND hwnd_;
  int count_;
};

TEST(MessageQueue, MadeMessagesComeOnlyWhenNothingPostedWaits) {
  RecordingWindow w;
  w.SetHandler([](HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) -> LRESULT {
    if (message == WM_TIMER) PostMessage(hwnd, kC, 0, 0);  // arrives before the next tick
    return DefWindowProc(hwnd, message, wParam, lParam);
  });
  Ticks ticks(w.hwnd(), 2);
  platform::AddIdleMessageSource(&ticks);
  PostMessage(w.hwnd(), kA, 0, 0);
  PostMessage(w.hwnd(), kB, 0, 0);
  MSG msg;
  // The range leaves out the posted kA and kB, so the tick can be seen although they wait.
  EXPECT_TRUE(PeekMessage(&msg, nullptr, WM_TIMER, WM_TIMER, PM_NOREMOVE));
  ProcessPendingMessages();
  // The source is a local object, so it is taken out before it is destroyed.
  platform::RemoveIdleMessageSource(&ticks);
  EXPECT_EQ(w.Numbers(WM_TIMER, WM_APP + 10), (std::vector<UINT>{kA, kB, WM_TIMER, kC, WM_TIMER, kC}));
}

TEST(MessageQueue, PostedMessagesGoOnWhileABoxIsOpen) {
  RecordingWindow w;
  PostMessage(w.hwnd(), kA, 0, 0);
  PostMessage(w.hwnd(), kB, 0, 0);
  std::vector<UINT> servedBeforeAnswer;
  platform::testing::AnswerMessageBoxesWith([&](const platform::testing::ShownMessageBox&) {
    // Noted while the box is still unanswered; a look after MessageBox returned could not tell
    // when the messages came.
    servedBeforeAnswer = w.Numbers(kA, kB);
    return IDOK;
  });
  MessageBox(nullptr, "text", "caption", MB_OK);
  EXPECT_EQ(servedBeforeAnswer, (std::vector<UINT>{kA, kB}));
}

// GetMessage lets Qt run while it waits; a modal loop opened from there still serves the queue.
TEST(MessageQueue, AModalLoopOpenedWhileGetMessageWaitsServesPostedMessages) {
  struct WithoutHarness {
    WithoutHarness() { platform::SetModalLoopStartHook(nullptr); }
    ~WithoutHarness() { platform::testing::InstallModalScript(); }
  } without;

  RecordingWindow w;
  std::vector<UINT> servedInLoop;
  // Fires once GetMessage lets Qt run, so the modal loop opens inside that wait.
  QTimer::singleShot(0, [&] {
    PostMessage(w.hwnd(), kA, 0, 0);
    platform::ModalLoop loop;
    // Queued before Run, so it fires in the nested loop and ends it.
    QTimer::singleShot(0, [&] {
      servedInLoop = w.Numbers(kA, kA);
      loop.End(IDOK);
    });
    loop.Run();
    // This is what GetMessage waits for, so it returns only after the modal loop is over.
    PostMessage(w.hwnd(), kC, 0, 0);
  });
  MSG msg;
  // The range excludes kA, so this call cannot take it; only the modal loop can deliver it.
  ASSERT_TRUE(GetMessage(&msg, w.hwnd(), kC, kC));
  EXPECT_EQ(msg.message, kC);
  EXPECT_EQ(servedInLoop, (std::vector<UINT>{kA}));
}

TEST(MessageQueue, AFrameworkExceptionAbandonsOnlyItsOwnOperation) {
  RecordingWindow w;
  w.SetHandler([](HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) -> LRESULT {
    if (message == kB) throw CUserException();
    return DefWindowProc(hwnd, message, wParam, lParam);
  });
  platform::SetApplicationMessageFilter([](MSG* msg) -> bool {
    if (msg->message == kA) throw CUserException();
    return false;
  });
  // Static, because a timer procedure is a plain function pointer and its lambda can capture
  // nothing; reset below so that a repeated run starts from false.
  static bool timerRan;
  timerRan = false;
  UINT_PTR timer = SetTimer(nullptr, 0, USER_TIMER_MINIMUM, [](HWND, UINT, UINT_PTR, DWORD) {
    timerRan = true;
    throw CUserException();
  });
  // Sent before anything is posted: the join serves whatever is queued, so a send racing posted
  // messages would arrive in either order.
  LRESULT fromWorker = -1;
  WorkerThread([&] { fromWorker = SendMessage(w.hwnd(), kB, 0, 0); }).Join();  // the procedure throws
  PostMessage(w.hwnd(), kA, 0, 0);  // the filter throws
  platform::PostToGuiThread([] { throw CUserException(); });
  PostMessage(w.hwnd(), kC, 0, 0);
  // Makes the timer due without really waiting.
  platform::AdvanceClock(USER_TIMER_MINIMUM);
  ProcessPendingMessages();
  platform::SetApplicationMessageFilter(nullptr);
  KillTimer(nullptr, timer);

  EXPECT_EQ(fromWorker, 0);  // the sender still gets its answer
  EXPECT_TRUE(timerRan);
  // kA is absent because its filter threw before dispatch, while kB was recorded although its
  // handler threw.
  EXPECT_EQ(w.Numbers(kA, kC), (std::vector<UINT>{kB, kC}));  // served on after each one
}

}  // namespace
