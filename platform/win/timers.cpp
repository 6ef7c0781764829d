/*
 * Keeps a list of timers for each thread and makes WM_TIMER messages from it when the thread's
 * queue asks. SetTimer and KillTimer edit the list and then call Schedule, which registers it with
 * the queue once and, on the user-interface thread, sets a Qt timer for the earliest due time.
 * When that fires it wakes the queue, and Take builds the message and re-arms the timer. The state
 * is thread-local, so no lock guards it and a thread can find or kill only its own timers.
 */
#include "platform/win/timers.h"

#include <QCoreApplication>
#include <QPointer>
#include <QTimer>

#include <algorithm>
#include <vector>

#include "platform/core/clock.h"
#include "platform/sys/threads.h"
#include "platform/win/gui_thread.h"
#include "platform/win/message_queue.h"
#include "platform/win/window.h"

namespace platform {

namespace {

constexpr int kTimerPriority = 1;  // after painting

struct Timer {
  HWND hwnd = nullptr;
  UINT_PTR id = 0;
  UINT elapse = 0;
  TIMERPROC proc = nullptr;
  ULONGLONG due = 0;
};

bool WantsTimer(HWND filter, UINT min, UINT max, const Timer& t) {
  // A range of 0 to 0 means no filter on the message number.
  if (!((min == 0 && max == 0) || (WM_TIMER >= min && WM_TIMER <= max))) return false;
  // The handle -1 asks for messages without a window only.
  if (filter == reinterpret_cast<HWND>(-1)) return t.hwnd == nullptr;
  return !filter || filter == t.hwnd;
}

// The calling thread's timers: a source of the thread's queue, and on the user-interface thread
// a Qt timer that wakes the queue when the next one falls due.
class ThreadTimers : public IdleMessageSource {
 public:
  // The thread is ending: its queue goes too, so the source is not taken out of it.
  ~ThreadTimers() override {
    if (wake_) wake_->deleteLater();
  }

  std::vector<Timer> timers;

  bool Take(MSG* msg, HWND hwnd, UINT min, UINT max, bool remove) override {
    ULONGLONG now = GetTickCount64();
    for (Timer& t : timers) {
      if (t.due > now || !WantsTimer(hwnd, min, max, t)) continue;
      *msg = MSG();
      msg->hwnd = t.hwnd;
      msg->message = WM_TIMER;
      msg->wParam = t.id;
      msg->lParam = reinterpret_cast<LPARAM>(t.proc);
      msg->time = static_cast<DWORD>(now);
      if (remove) {
        // Counts from now and not from the missed due time, so late periods merge: with a period
        // of 100 due at 1000 and taken at 1350, the next is due at 1450. When only peeking, the
        // timer stays due.
        t.due = now + t.elapse;
        Schedule();
      }
      return true;
    }
    return false;
  }

  int MillisecondsUntilReady() override {
    if (timers.empty()) return -1;
    ULONGLONG now = GetTickCount64();
    ULONGLONG next = std::min_element(timers.begin(), timers.end(), [](const Timer& a, const Timer& b) {
                       return a.due < b.due;
                     })->due;
    // The times are unsigned, so the comparison must come before the subtraction, which would
    // otherwise wrap. The cap keeps the result within an int.
    return next <= now ? 0 : static_cast<int>(std::min<ULONGLONG>(next - now, 0x7FFFFFFF));
  }

  // Keeps the queue listening and the Qt timer set for the next due time.
  void Schedule() {
    if (!added_) {
      added_ = true;
      AddIdleMessageSource(this, kTimerPriority);
    }
    if (!IsGuiThread() || !QCoreApplication::instance()) {
      WakeMessageQueue(GetCurrentThreadId());
      return;
    }
    if (!wake_) {
      wake_ = new QTimer(QCoreApplication::instance());
      wake_->setSingleShot(true);
      QObject::connect(wake_, &QTimer::timeout, [this] {
        WakeMessageQueue(GetCurrentThreadId());
        // The Qt timer is single-shot, so it has to be set again after each firing.
        Schedule();
      });
    }
    int wait = MillisecondsUntilReady();
    if (wait < 0) {
      wake_->stop();
    } else {
      wake_->start(wait);
    }
  }

 private:
  bool added_ = false;
  // The application object owns the timer and may delete it first; the pointer then reads null.
  QPointer<QTimer> wake_;
};

thread_local ThreadTimers thread_timers;
thread_local UINT_PTR last_thread_timer_id = 0;
thread_local int refused_window_timers = 0;

// The pointer is good only until the list next changes.
Timer* Find(HWND hwnd, UINT_PTR id) {
  for (Timer& t : thread_timers.timers) {
    if (t.hwnd == hwnd && t.id == id) return &t;
  }
  return nullptr;
}

}  // namespace

namespace detail {

bool IsTimerProc(HWND hwnd, UINT_PTR id, TIMERPROC proc) {
  Timer* t = Find(hwnd, id);
  return t && proc && t->proc == proc;
}

void KillWindowTimers(HWND hwnd) {
  std::erase_if(thread_timers.timers, [hwnd](const Timer& t) { return t.hwnd == hwnd; });
}

void RefuseWindowTimers(int count) { refused_window_timers = count > 0 ? count : 0; }

}  // namespace detail

}  // namespace platform

UINT_PTR SetTimer(HWND hwnd, UINT_PTR id, UINT elapse, TIMERPROC proc) {
  if (hwnd) {
    if (platform::refused_window_timers > 0) {
      --platform::refused_window_timers;
      return 0;
    }
    DWORD thread = 0;
    WNDPROC wndProc = nullptr;
    if (!platform::detail::WindowTarget(hwnd, &thread, &wndProc) || thread != platform::GetCurrentThreadId()) return 0;
  } else if (!id || !platform::Find(nullptr, id)) {
    // An id the thread does not know is replaced by a fresh one. The loop skips 0, which means
    // failure, and ids still in use after the counter wraps.
    do {
      id = ++platform::last_thread_timer_id;
    } while (!id || platform::Find(nullptr, id));
  }
  elapse = std::clamp(elapse, USER_TIMER_MINIMUM, USER_TIMER_MAXIMUM);
  platform::Timer* t = platform::Find(hwnd, id);
  if (!t) {
    platform::thread_timers.timers.push_back(platform::Timer{hwnd, id, 0, nullptr, 0});
    // Taken after push_back, which may move the list's elements.
    t = &platform::thread_timers.timers.back();
  }
  t->elapse = elapse;
  t->proc = proc;
  t->due = GetTickCount64() + elapse;
  platform::thread_timers.Schedule();
  // A window's timer may have the id 0, but returning 0 would mean failure, so 1 is returned.
  return hwnd && id == 0 ? 1 : id;
}

BOOL KillTimer(HWND hwnd, UINT_PTR id) {
  auto& timers = platform::thread_timers.timers;
  auto it = std::find_if(timers.begin(), timers.end(),
                         [&](const platform::Timer& t) { return t.hwnd == hwnd && t.id == id; });
  if (it == timers.end()) return FALSE;
  timers.erase(it);
  platform::thread_timers.Schedule();
  return TRUE;
}
