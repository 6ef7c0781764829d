#include "platform/win/message_queue.h"

#include <QCoreApplication>
#include <QEventLoop>
#include <algorithm>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <deque>
#include <memory>
#include <mutex>
#include <optional>
#include <unordered_map>
#include <vector>

#include "platform/core/clock.h"
#include "platform/core/exception.h"
#include "platform/core/vector_state.h"
#include "platform/sys/threads.h"
#include "platform/win/display_flush.h"
#include "platform/win/focus.h"
#include "platform/win/gui_thread.h"
#include "platform/win/keyboard.h"
#include "platform/win/pointer.h"
#include "platform/win/timers.h"
#include "platform/win/window.h"
#include "platform/win/window_scroll_bars.h"

namespace platform {

namespace {

struct ThreadQueue;

// A message sent from another thread, waiting to be delivered on the window's thread.
struct SentMessage {
  MSG msg;
  LRESULT result = 0;
  bool done = false;  // guarded by the sender's queue lock
  std::shared_ptr<ThreadQueue> sender;
};

// A posted message, or work posted to the thread (an internal item PeekMessage never sees).
struct Posted {
  MSG msg;
  std::function<void()> work;
};

struct ThreadQueue {
  DWORD thread = 0;
  std::mutex mutex;
  std::condition_variable changed;
  std::uint64_t generation = 0;  // counts every change, for waiters
  std::deque<Posted> posted;
  std::deque<std::shared_ptr<SentMessage>> sends;
  bool quitPosted = false;
  int quitCode = 0;
  bool dead = false;
  bool wakePending = false;
  std::atomic<bool> servedByQt{false};
  std::vector<IdleMessageSource*> sources;  // the queue's own thread only, by priority
  std::vector<int> priorities;
};

struct Queues {
  std::mutex mutex;
  std::unordered_map<DWORD, std::shared_ptr<ThreadQueue>> byThread;
};

Queues& TheQueues() {
  static Queues queues;
  return queues;
}

// Function-local, so that the application object may set it while statics are being built.
struct Filter {
  std::mutex mutex;
  std::function<bool(MSG*)> fn;
};

Filter& TheFilter() {
  static Filter filter;
  return filter;
}

// Input of the window system, settled into a message when first looked at.
struct InputItem {
  detail::RawInput raw;
  std::optional<MSG> made;
  std::uint64_t id = 0;
};

std::atomic<DWORD> gui_thread{0};

// What belongs to the calling thread: its queue, its running loops, the deliveries in progress,
// its waiting input.
struct ThisThread {
  std::shared_ptr<ThreadQueue> queue;
  std::vector<detail::ServingLoop*> loops;
  std::vector<bool> deliveries;  // true: a posted message
  int suspended = 0;
  bool missedWake = false;
  std::deque<InputItem> input;
  std::uint64_t lastInputId = 0;
  bool polling = false;
  std::chrono::steady_clock::time_point lastPoll;

  ~ThisThread() {
    if (!queue) return;
    {
      std::lock_guard lock(TheQueues().mutex);
      TheQueues().byThread.erase(queue->thread);
    }
    std::deque<std::shared_ptr<SentMessage>> unanswered;
    {
      std::lock_guard lock(queue->mutex);
      queue->dead = true;
      unanswered.swap(queue->sends);
    }
    for (auto& send : unanswered) {
      std::lock_guard lock(send->sender->mutex);
      send->done = true;
      ++send->sender->generation;
      send->sender->changed.notify_all();
    }
  }
};

thread_local ThisThread this_thread;

const std::shared_ptr<ThreadQueue>& OwnQueue() {
  if (!this_thread.queue) {
    auto queue = std::make_shared<ThreadQueue>();
    queue->thread = GetCurrentThreadId();
    std::lock_guard lock(TheQueues().mutex);
    TheQueues().byThread[queue->thread] = queue;
    this_thread.queue = queue;
  }
  if (!this_thread.queue->servedByQt && IsGuiThread()) {
    this_thread.queue->servedByQt = true;
    gui_thread = this_thread.queue->thread;
    detail::FlushDisplayBeforeSleeping();
  }
  return this_thread.queue;
}

std::shared_ptr<ThreadQueue> QueueOf(DWORD thread) {
  if (thread == GetCurrentThreadId()) return OwnQueue();
  std::lock_guard lock(TheQueues().mutex);
  auto it = TheQueues().byThread.find(thread);
  return it == TheQueues().byThread.end() ? nullptr : it->second;
}

void OnWake(ThreadQueue& queue);

// Tells the queue's thread to look again: waiters in GetMessage, and Qt's loop on the
// user-interface thread (one wake at a time).
void Wake(const std::shared_ptr<ThreadQueue>& queue) {
  {
    std::lock_guard lock(queue->mutex);
    ++queue->generation;
  }
  queue->changed.notify_all();
  if (!queue->servedByQt) return;
  QCoreApplication* app = QCoreApplication::instance();
  if (!app) return;
  {
    std::lock_guard lock(queue->mutex);
    if (queue->wakePending) return;
    queue->wakePending = true;
  }
  std::weak_ptr<ThreadQueue> weak = queue;
  QMetaObject::invokeMethod(
      app,
      [weak] {
        if (auto q = weak.lock()) OnWake(*q);
      },
      Qt::QueuedConnection);
}

bool RangeHas(UINT message, UINT min, UINT max) { return (min == 0 && max == 0) || (message >= min && message <= max); }

bool Matches(const MSG& msg, HWND hwnd, UINT min, UINT max) {
  if (hwnd == reinterpret_cast<HWND>(-1)) {
    if (msg.hwnd) return false;
  } else if (hwnd && msg.hwnd != hwnd) {
    return false;
  }
  return RangeHas(msg.message, min, max);
}

class DeliveryScope {
 public:
  explicit DeliveryScope(bool posted) { this_thread.deliveries.push_back(posted); }
  ~DeliveryScope() { this_thread.deliveries.pop_back(); }
};

// Stops Qt's loop from serving the queue while GetMessage takes messages itself.
class SuspendServing {
 public:
  SuspendServing() { ++this_thread.suspended; }
  ~SuspendServing();
};

bool IdleSourcesHaveWork() {
  MSG probe;
  std::vector<IdleMessageSource*> sources = OwnQueue()->sources;
  return std::any_of(sources.begin(), sources.end(),
                     [&](IdleMessageSource* s) { return s->Take(&probe, nullptr, 0, 0, false); });
}

bool QuitEndsALoop(const ThreadQueue& queue) {
  return queue.quitPosted && !this_thread.loops.empty() && !this_thread.loops.back()->ending;
}

bool HasWork(bool withQuit) {
  const std::shared_ptr<ThreadQueue>& queue = OwnQueue();
  {
    std::lock_guard lock(queue->mutex);
    if (!queue->sends.empty() || !queue->posted.empty()) return true;
    if (withQuit && QuitEndsALoop(*queue)) return true;
  }
  return !this_thread.input.empty() || IdleSourcesHaveWork();
}

void WakeIfWork() {
  const std::shared_ptr<ThreadQueue>& queue = OwnQueue();
  if (queue->servedByQt) {
    // A wake on its way will look at everything anyway.
    std::lock_guard lock(queue->mutex);
    if (queue->wakePending) return;
  }
  if (HasWork(true)) Wake(queue);
}

SuspendServing::~SuspendServing() {
  if (--this_thread.suspended == 0 && this_thread.missedWake) {
    this_thread.missedWake = false;
    WakeIfWork();
  }
}

void DeliverSent(SentMessage& send) {
  DWORD thread = 0;
  WNDPROC proc = nullptr;
  // The sender gets its answer whatever the procedure does.
  struct Answer {
    SentMessage& send;
    LRESULT result = 0;
    ~Answer() {
      std::lock_guard lock(send.sender->mutex);
      send.result = result;
      send.done = true;
      ++send.sender->generation;
      send.sender->changed.notify_all();
    }
  } answer{send};
  if (detail::WindowTarget(send.msg.hwnd, &thread, &proc) && proc && thread == GetCurrentThreadId()) {
    DeliveryScope scope(false);
    detail::RunAbandoningOnException(
        [&] { answer.result = proc(send.msg.hwnd, send.msg.message, send.msg.wParam, send.msg.lParam); });
  }
}

// Delivers every message other threads sent to this one; true when there was one.
bool DeliverIncomingSends() {
  const std::shared_ptr<ThreadQueue>& queue = OwnQueue();
  bool any = false;
  for (;;) {
    std::shared_ptr<SentMessage> send;
    {
      std::lock_guard lock(queue->mutex);
      if (queue->sends.empty()) return any;
      send = queue->sends.front();
      queue->sends.pop_front();
    }
    DeliverSent(*send);
    any = true;
  }
}

bool ApplicationFilter(MSG* msg) {
  if (!IsGuiThread()) return false;
  std::function<bool(MSG*)> filter;
  {
    std::lock_guard lock(TheFilter().mutex);
    filter = TheFilter().fn;
  }
  return filter && filter(msg);
}

void FilterAndDispatch(MSG& msg) {
  detail::RunAbandoningOnException([&] {
    // The innermost loop's own filter (a modal dialog's) stands in for the application's.
    std::function<bool(MSG*)> loopFilter;
    if (!this_thread.loops.empty()) loopFilter = this_thread.loops.back()->messageFilter;
    if (loopFilter ? loopFilter(&msg) : ApplicationFilter(&msg)) return;
    TranslateMessage(&msg);
    DispatchMessage(&msg);
  });
}

// The message a piece of input gives now: its window, hit test and position settled. False when
// it gives none (no window under the pointer, a window gone).
bool SettleInput(const detail::RawInput& raw, MSG* msg) {
  if (raw.pointer) {
    return detail::ResolvePointer(raw.message, raw.screen, raw.keys, raw.inputState, raw.doubleClick, msg);
  }
  *msg = raw.made;
  HWND focus = GetFocus();
  msg->hwnd = focus ? focus : raw.window;
  return IsWindow(msg->hwnd) != FALSE;
}

// The first waiting input that matches the filter, settling items on the way (those that give
// no message are dropped); remove takes it and lets GetKeyState follow it.
bool TakeInput(MSG* msg, HWND hwnd, UINT min, UINT max, bool remove) {
  std::deque<InputItem>& input = this_thread.input;
  auto find = [&](std::uint64_t id) {
    return std::find_if(input.begin(), input.end(), [id](const InputItem& item) { return item.id == id; });
  };
  for (std::size_t i = 0; i < input.size();) {
    if (!input[i].made) {
      const std::uint64_t id = input[i].id;
      const detail::RawInput raw = input[i].raw;
      MSG made;
      // Settling sends WM_NCHITTEST, whose handler may look at the queue itself.
      const bool gives = SettleInput(raw, &made);
      auto it = find(id);
      if (it == input.end()) {
        i = 0;
        continue;
      }
      i = static_cast<std::size_t>(it - input.begin());
      if (!gives) {
        input.erase(it);
        continue;
      }
      if (!it->made) it->made = made;
    }
    if (Matches(*input[i].made, hwnd, min, max)) {
      *msg = *input[i].made;
      if (remove) {
        input.erase(input.begin() + static_cast<std::ptrdiff_t>(i));
        detail::NoteInputTaken(*msg);
      }
      return true;
    }
    ++i;
  }
  return false;
}

// On the user-interface thread, lets input the window system holds become waiting input, so a
// busy thread that peeks sees a key pressed meanwhile. At most every few milliseconds, and
// without Qt's timers or the layer's wakes (which wait until the poll is over).
void PollWindowSystem() {
  if (this_thread.polling || !this_thread.queue || !this_thread.queue->servedByQt) return;
  const auto now = std::chrono::steady_clock::now();
  if (now - this_thread.lastPoll < std::chrono::milliseconds(4)) return;
  if (!QCoreApplication::instance()) return;
  this_thread.lastPoll = now;
  this_thread.polling = true;
  {
    SuspendServing suspend;
    QCoreApplication::processEvents(QEventLoop::ExcludeSocketNotifiers | QEventLoop::X11ExcludeTimers);
  }
  this_thread.polling = false;
}

// Serves one thing: a message sent from another thread, else the oldest posted message or
// work, else waiting input, else a quit for the innermost loop, else a message an idle source
// makes.
bool ServeOne(bool withQuit) {
  const std::shared_ptr<ThreadQueue>& queue = OwnQueue();
  std::shared_ptr<SentMessage> send;
  Posted posted;
  bool havePosted = false;
  {
    std::lock_guard lock(queue->mutex);
    if (!queue->sends.empty()) {
      send = queue->sends.front();
      queue->sends.pop_front();
    } else if (!queue->posted.empty()) {
      posted = std::move(queue->posted.front());
      queue->posted.pop_front();
      havePosted = true;
    }
  }
  if (send) {
    WakeIfWork();
    DeliverSent(*send);
    return true;
  }
  if (havePosted) {
    WakeIfWork();
    if (posted.work) {
      detail::RunAbandoningOnException(posted.work);
    } else {
      detail::NoteInputTaken(posted.msg);
      FilterAndDispatch(posted.msg);
    }
    return true;
  }
  MSG msg;
  if (TakeInput(&msg, nullptr, 0, 0, true)) {
    WakeIfWork();
    FilterAndDispatch(msg);
    return true;
  }
  bool quit = false;
  int quitCode = 0;
  detail::ServingLoop* loop = nullptr;
  {
    std::lock_guard lock(queue->mutex);
    if (withQuit && QuitEndsALoop(*queue)) {
      loop = this_thread.loops.back();
      loop->ending = true;
      quit = true;
      quitCode = queue->quitCode;
      if (loop->consumesQuit) queue->quitPosted = false;
    }
  }
  if (quit) {
    loop->endForQuit(quitCode);
    return true;
  }
  std::vector<IdleMessageSource*> sources = queue->sources;
  for (IdleMessageSource* source : sources) {
    if (source->Take(&msg, nullptr, 0, 0, true)) {
      WakeIfWork();
      FilterAndDispatch(msg);
      return true;
    }
  }
  return false;
}

void OnWake(ThreadQueue& queue) {
  {
    std::lock_guard lock(queue.mutex);
    queue.wakePending = false;
  }
  if (this_thread.queue.get() != &queue) return;
  if (this_thread.suspended > 0) {
    this_thread.missedWake = true;
    return;
  }
  // Served in a batch, one wake for many messages, until nothing waits, a loop ends or a few
  // milliseconds have passed (then Qt's own events get their turn).
  const auto until = std::chrono::steady_clock::now() + std::chrono::milliseconds(4);
  const std::size_t depth = this_thread.loops.size();
  while (ServeOne(true)) {
    if (this_thread.suspended > 0 || this_thread.loops.size() != depth) break;
    if (depth > 0 && this_thread.loops.back()->ending) break;
    if (std::chrono::steady_clock::now() >= until) break;
  }
}

bool Post(const std::shared_ptr<ThreadQueue>& queue, Posted item) {
  {
    std::lock_guard lock(queue->mutex);
    if (queue->dead) return false;
    queue->posted.push_back(std::move(item));
  }
  Wake(queue);
  return true;
}

MSG MakeMessage(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
  MSG msg;
  msg.hwnd = hwnd;
  msg.message = message;
  msg.wParam = wParam;
  msg.lParam = lParam;
  msg.time = GetTickCount();
  return msg;
}

}  // namespace

namespace detail {

ServingLoop::ServingLoop(std::function<void(int)> end, bool consumes)
    : endForQuit(std::move(end)), consumesQuit(consumes) {
  OwnQueue();
  this_thread.loops.push_back(this);
  // A loop opened while GetMessage waits (a box from a Qt event handler) serves the queue.
  outerSuspended = this_thread.suspended;
  this_thread.suspended = 0;
  if (outerSuspended > 0) WakeIfWork();
}

ServingLoop::~ServingLoop() {
  std::erase(this_thread.loops, this);
  this_thread.suspended = outerSuspended;
  const std::shared_ptr<ThreadQueue>& queue = OwnQueue();
  bool quitLeft;
  {
    std::lock_guard lock(queue->mutex);
    quitLeft = queue->quitPosted;
  }
  if (quitLeft && !this_thread.loops.empty()) Wake(queue);
}

void EnsureThreadQueue() { OwnQueue(); }

DWORD GuiThreadId() { return gui_thread; }

bool RunAbandoningOnException(const std::function<void()>& fn) {
  try {
    fn();
    return true;
  } catch (const CException&) {
    // The operation was abandoned (the user has been told); the loop goes on.
    return false;
  }
}

void QueueInput(const RawInput& raw) {
  std::deque<InputItem>& input = this_thread.input;
  if (raw.pointer && raw.message == WM_MOUSEMOVE && !input.empty()) {
    InputItem& last = input.back();
    if (!last.made && last.raw.pointer && last.raw.message == WM_MOUSEMOVE && last.raw.window == raw.window &&
        last.raw.keys == raw.keys && last.raw.inputState == raw.inputState) {
      last.raw.screen = raw.screen;
      return;
    }
  }
  input.push_back(InputItem{raw, std::nullopt, ++this_thread.lastInputId});
  Wake(OwnQueue());
}

}  // namespace detail

bool CallApplicationMessageFilter(MSG* msg) { return ApplicationFilter(msg); }

void SetApplicationMessageFilter(std::function<bool(MSG*)> filter) {
  std::lock_guard lock(TheFilter().mutex);
  TheFilter().fn = std::move(filter);
}

void DiscardQueuedMessages() {
  const std::shared_ptr<ThreadQueue>& queue = OwnQueue();
  this_thread.input.clear();
  std::lock_guard lock(queue->mutex);
  queue->posted.clear();
  queue->quitPosted = false;
}

int RunMessageLoop() {
  const std::shared_ptr<ThreadQueue>& queue = OwnQueue();
  {
    std::lock_guard lock(queue->mutex);
    if (queue->quitPosted) {
      queue->quitPosted = false;
      return queue->quitCode;
    }
  }
  if (!queue->servedByQt || !QCoreApplication::instance()) {
    MSG msg;
    while (GetMessage(&msg, nullptr, 0, 0)) FilterAndDispatch(msg);
    return static_cast<int>(msg.wParam);
  }
  QEventLoop loop;
  int exitCode = 0;
  detail::ServingLoop serving(
      [&](int code) {
        exitCode = code;
        loop.exit(code);
      },
      true);
  WakeIfWork();
  loop.exec();
  return exitCode;
}

bool PostQueuedMessage(const MSG& msg) {
  std::shared_ptr<ThreadQueue> queue;
  if (!msg.hwnd) {
    queue = OwnQueue();
  } else {
    DWORD thread = 0;
    WNDPROC proc = nullptr;
    if (!detail::WindowTarget(msg.hwnd, &thread, &proc)) return false;
    queue = QueueOf(thread);
  }
  return queue && Post(queue, Posted{msg, {}});
}

bool PostToThread(DWORD threadId, std::function<void()> work) {
  std::shared_ptr<ThreadQueue> queue = QueueOf(threadId);
  Posted item;
  item.msg.time = GetTickCount();
  item.work = std::move(work);
  return queue && Post(queue, std::move(item));
}

bool CurrentMessageWasPosted() { return !this_thread.deliveries.empty() && this_thread.deliveries.back(); }

void AddIdleMessageSource(IdleMessageSource* source, int priority) {
  ThreadQueue& queue = *OwnQueue();
  auto at = std::upper_bound(queue.priorities.begin(), queue.priorities.end(), priority);
  auto index = at - queue.priorities.begin();
  queue.priorities.insert(at, priority);
  queue.sources.insert(queue.sources.begin() + index, source);
  Wake(OwnQueue());
}

void RemoveIdleMessageSource(IdleMessageSource* source) {
  ThreadQueue& queue = *OwnQueue();
  for (std::size_t i = 0; i < queue.sources.size(); ++i) {
    if (queue.sources[i] != source) continue;
    queue.sources.erase(queue.sources.begin() + static_cast<std::ptrdiff_t>(i));
    queue.priorities.erase(queue.priorities.begin() + static_cast<std::ptrdiff_t>(i));
    return;
  }
}

void WakeMessageQueue(DWORD threadId) {
  if (std::shared_ptr<ThreadQueue> queue = QueueOf(threadId)) Wake(queue);
}

int ServePendingMessages() {
  int served = 0;
  while (ServeOne(false)) ++served;
  return served;
}

bool HasPendingMessages() { return HasWork(false); }

}  // namespace platform

using platform::OwnQueue;

LRESULT SendMessage(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
  DWORD thread = 0;
  WNDPROC proc = nullptr;
  if (!platform::detail::WindowTarget(hwnd, &thread, &proc) || !proc) return 0;
  if (thread == platform::GetCurrentThreadId()) {
    platform::DeliveryScope scope(false);
    return proc(hwnd, message, wParam, lParam);
  }

  std::shared_ptr<platform::ThreadQueue> target = platform::QueueOf(thread);
  if (!target) return 0;
  const std::shared_ptr<platform::ThreadQueue>& self = OwnQueue();
  auto send = std::make_shared<platform::SentMessage>();
  send->msg = platform::MakeMessage(hwnd, message, wParam, lParam);
  send->sender = self;
  {
    std::lock_guard lock(target->mutex);
    if (target->dead) return 0;
    target->sends.push_back(send);
  }
  platform::Wake(target);
  // While waiting, messages sent to this thread are still delivered, so two threads that send
  // to each other do not wait for ever.
  for (;;) {
    platform::DeliverIncomingSends();
    std::unique_lock lock(self->mutex);
    if (send->done) return send->result;
    if (!self->sends.empty()) continue;
    std::uint64_t seen = self->generation;
    self->changed.wait(lock, [&] { return self->generation != seen; });
  }
}

BOOL PostMessage(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
  if (!hwnd) return PostThreadMessage(platform::GetCurrentThreadId(), message, wParam, lParam);
  DWORD thread = 0;
  WNDPROC proc = nullptr;
  if (!platform::detail::WindowTarget(hwnd, &thread, &proc)) return FALSE;
  std::shared_ptr<platform::ThreadQueue> queue = platform::QueueOf(thread);
  return queue && platform::Post(queue, platform::Posted{platform::MakeMessage(hwnd, message, wParam, lParam), {}});
}

BOOL PostThreadMessage(DWORD threadId, UINT message, WPARAM wParam, LPARAM lParam) {
  std::shared_ptr<platform::ThreadQueue> queue = platform::QueueOf(threadId);
  return queue && platform::Post(queue, platform::Posted{platform::MakeMessage(nullptr, message, wParam, lParam), {}});
}

void PostQuitMessage(int exitCode) {
  const std::shared_ptr<platform::ThreadQueue>& queue = OwnQueue();
  {
    std::lock_guard lock(queue->mutex);
    queue->quitPosted = true;
    queue->quitCode = exitCode;
  }
  platform::Wake(queue);
}

BOOL PeekMessage(LPMSG msg, HWND hwnd, UINT min, UINT max, UINT removeFlags) {
  if (!msg) return FALSE;
  bool remove = (removeFlags & PM_REMOVE) != 0;
  platform::DeliverIncomingSends();
  const std::shared_ptr<platform::ThreadQueue>& queue = OwnQueue();
  platform::PollWindowSystem();
  // Qt may have painted since: the busy work that peeks (for a cancel) goes on settled.
  platform::SettleVectorState();
  {
    std::lock_guard lock(queue->mutex);
    for (auto it = queue->posted.begin(); it != queue->posted.end(); ++it) {
      if (it->work || !platform::Matches(it->msg, hwnd, min, max)) continue;
      *msg = it->msg;
      if (remove) {
        queue->posted.erase(it);
        platform::detail::NoteInputTaken(*msg);
      }
      return TRUE;
    }
  }
  if (platform::TakeInput(msg, hwnd, min, max, remove)) return TRUE;
  {
    std::lock_guard lock(queue->mutex);
    if (queue->quitPosted && !hwnd && platform::RangeHas(WM_QUIT, min, max)) {
      *msg = platform::MakeMessage(nullptr, WM_QUIT, static_cast<WPARAM>(queue->quitCode), 0);
      if (remove) queue->quitPosted = false;
      return TRUE;
    }
  }
  std::vector<platform::IdleMessageSource*> sources = queue->sources;
  for (platform::IdleMessageSource* source : sources) {
    if (source->Take(msg, hwnd, min, max, remove)) return TRUE;
  }
  return FALSE;
}

BOOL GetMessage(LPMSG msg, HWND hwnd, UINT min, UINT max) {
  const std::shared_ptr<platform::ThreadQueue>& queue = OwnQueue();
  for (;;) {
    std::uint64_t seen;
    {
      std::lock_guard lock(queue->mutex);
      seen = queue->generation;
    }
    // Work posted to the thread runs in its turn, before the messages posted after it.
    for (;;) {
      std::function<void()> work;
      {
        std::lock_guard lock(queue->mutex);
        if (queue->posted.empty() || !queue->posted.front().work) break;
        work = std::move(queue->posted.front().work);
        queue->posted.pop_front();
      }
      platform::detail::RunAbandoningOnException(work);
    }
    if (PeekMessage(msg, hwnd, min, max, PM_REMOVE)) return msg->message != WM_QUIT;
    if (queue->servedByQt && QCoreApplication::instance()) {
      platform::SuspendServing suspend;
      QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
    } else {
      int wait = -1;
      for (platform::IdleMessageSource* source : queue->sources) {
        int ready = source->MillisecondsUntilReady();
        if (ready >= 0 && (wait < 0 || ready < wait)) wait = ready;
      }
      std::unique_lock lock(queue->mutex);
      if (wait < 0) {
        queue->changed.wait(lock, [&] { return queue->generation != seen; });
      } else {
        queue->changed.wait_for(lock, std::chrono::milliseconds(wait), [&] { return queue->generation != seen; });
      }
    }
  }
}

LRESULT DispatchMessage(const MSG* msg) {
  if (!msg) return 0;
  if (msg->message == WM_TIMER && msg->lParam) {
    // Only a procedure a timer was really set with is called, never an address from a message.
    auto proc = reinterpret_cast<TIMERPROC>(msg->lParam);
    if (platform::detail::IsTimerProc(msg->hwnd, msg->wParam, proc)) {
      platform::DeliveryScope scope(true);
      platform::detail::RunAbandoningOnException([&] { proc(msg->hwnd, WM_TIMER, msg->wParam, GetTickCount()); });
    }
    return 0;
  }
  if (!msg->hwnd) return 0;
  DWORD thread = 0;
  WNDPROC proc = nullptr;
  if (!platform::detail::WindowTarget(msg->hwnd, &thread, &proc) || !proc) return 0;
  if (thread != platform::GetCurrentThreadId()) return 0;
  if (platform::detail::TakeScrollBarPointer(*msg)) return 0;
  platform::DeliveryScope scope(true);
  // Qt's own painting between messages may leave the vector state mixed.
  platform::SettleVectorState();
  return proc(msg->hwnd, msg->message, msg->wParam, msg->lParam);
}

BOOL TranslateMessage(const MSG* msg) {
  if (!msg) return FALSE;
  UINT m = msg->message;
  if (m != WM_KEYDOWN && m != WM_KEYUP && m != WM_SYSKEYDOWN && m != WM_SYSKEYUP) return FALSE;
  if ((m == WM_KEYDOWN || m == WM_SYSKEYDOWN) && msg->charCode != 0) {
    UINT charMessage = m == WM_KEYDOWN ? WM_CHAR : WM_SYSCHAR;
    // The text is UTF-8: a character beyond ASCII comes as one WM_CHAR per byte, in order.
    DWORD c = msg->charCode;
    std::vector<BYTE> bytes;
    if (c < 0x80) {
      bytes = {static_cast<BYTE>(c)};
    } else if (c < 0x800) {
      bytes = {static_cast<BYTE>(0xC0 | (c >> 6)), static_cast<BYTE>(0x80 | (c & 0x3F))};
    } else if (c < 0x10000) {
      bytes = {static_cast<BYTE>(0xE0 | (c >> 12)), static_cast<BYTE>(0x80 | ((c >> 6) & 0x3F)),
               static_cast<BYTE>(0x80 | (c & 0x3F))};
    } else {
      bytes = {static_cast<BYTE>(0xF0 | (c >> 18)), static_cast<BYTE>(0x80 | ((c >> 12) & 0x3F)),
               static_cast<BYTE>(0x80 | ((c >> 6) & 0x3F)), static_cast<BYTE>(0x80 | (c & 0x3F))};
    }
    const std::shared_ptr<platform::ThreadQueue>& queue = OwnQueue();
    {
      std::lock_guard lock(queue->mutex);
      for (auto b = bytes.rbegin(); b != bytes.rend(); ++b) {
        MSG character = platform::MakeMessage(msg->hwnd, charMessage, *b, msg->lParam);
        character.inputState = msg->inputState;
        queue->posted.push_front(platform::Posted{character, {}});
      }
    }
    platform::Wake(queue);
  }
  return TRUE;
}
