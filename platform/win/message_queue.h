#pragma once
// The per-thread message queue. Posted messages are served in the order they were posted, also
// when posted from other threads (each posting thread's messages keep its order). On the
// user-interface thread Qt's event loop serves the queue, in the main loop and in every nested
// loop: each message goes to the application's message filter first, then TranslateMessage and
// DispatchMessage. Messages that the layer makes itself (WM_PAINT, WM_TIMER) come only when
// nothing posted is waiting. SendMessage calls the window procedure at once.
//
// Order of what a thread takes: messages sent from other threads, posted messages (and work
// posted to the thread, in the same order), keyboard and pointer input, a quit, painting, timers.
// Input waits in a queue of its own: its window, hit test and key state are settled when it is
// taken, and pointer moves of one window and key state that pile up while the thread is busy
// are merged into the last.
#include <functional>

#include "platform/win/window_messages.h"
#include "platform/win/window_types.h"

LRESULT SendMessage(HWND hwnd, UINT message, WPARAM wParam = 0, LPARAM lParam = 0);
// A null hwnd posts to the calling thread's queue, as PostThreadMessage does.
BOOL PostMessage(HWND hwnd, UINT message, WPARAM wParam = 0, LPARAM lParam = 0);
// False when the thread has no queue (it never used one, or it has ended).
BOOL PostThreadMessage(DWORD threadId, UINT message, WPARAM wParam, LPARAM lParam);
void PostQuitMessage(int exitCode);

// hwnd: null for every message of the thread, (HWND)-1 for thread messages only, else that
// window's. min and max: a range of message numbers; both 0 for all. WM_QUIT comes after every
// posted message.
BOOL PeekMessage(LPMSG msg, HWND hwnd, UINT min, UINT max, UINT removeFlags);
// Waits for a message; FALSE for WM_QUIT.
BOOL GetMessage(LPMSG msg, HWND hwnd, UINT min, UINT max);
// Calls the window procedure; thread messages (no window) and messages for destroyed windows
// are dropped.
LRESULT DispatchMessage(const MSG* msg);
// A key-down that produces a character is followed by WM_CHAR (WM_SYSCHAR for WM_SYSKEYDOWN),
// which is the next message served. TRUE when the message was such a key-down.
BOOL TranslateMessage(const MSG* msg);

namespace platform {

// The application's message filter (its PreTranslateMessage), called on the user-interface
// thread for every queued message before it is translated and dispatched; true consumes the
// message. Empty: none.
void SetApplicationMessageFilter(std::function<bool(MSG*)> filter);
// Offers a message to the application's filter (on the user-interface thread); true when it
// consumed it. A loop with a filter of its own calls this where it wants the application's say.
bool CallApplicationMessageFilter(MSG* msg);

// Posts a complete message (time, point and character kept). False when the window or its
// thread's queue is gone.
bool PostQueuedMessage(const MSG& msg);

// Queues work for a thread's loop, in order with its posted messages and held back by the same
// rules (a loop that serves the queue runs it; PeekMessage never sees it). A framework exception
// it throws is caught. False when the thread has no queue.
bool PostToThread(DWORD threadId, std::function<void()> work);

// Runs the calling thread's message loop until WM_QUIT and returns its exit code. A WM_QUIT
// that reaches a modal loop ends that loop and then the loop around it.
int RunMessageLoop();

// True while a window procedure runs for a message that DispatchMessage delivered (a posted
// one), false inside a sent message or outside any delivery.
bool CurrentMessageWasPosted();

// A source of messages the layer makes itself when nothing posted is waiting (paint, timers),
// served on the thread that added it.
class IdleMessageSource {
 public:
  virtual ~IdleMessageSource() = default;
  // Gives a message for the filter (as PeekMessage's) and, when remove is set, takes it.
  virtual bool Take(MSG* msg, HWND hwnd, UINT min, UINT max, bool remove) = 0;
  // Milliseconds until the source may have a message (0: now), -1 when it waits for nothing
  // but a change it announces itself through WakeMessageQueue.
  virtual int MillisecondsUntilReady() { return -1; }
};
// Sources are asked in order of priority, lowest first (painting 0, timers 1).
void AddIdleMessageSource(IdleMessageSource* source, int priority = 0);
void RemoveIdleMessageSource(IdleMessageSource* source);
// Asks the thread's loop to look at its queue and sources again (for example a timer fell due).
void WakeMessageQueue(DWORD threadId);

// Serves the calling thread's queue until nothing posted, sent or made is waiting (a posted
// WM_QUIT stays for the loop it is meant for); returns the number of messages served.
int ServePendingMessages();
// True when something posted, sent or made is waiting for the calling thread.
bool HasPendingMessages();
// Drops every message posted to the calling thread and a posted WM_QUIT (tests start clean).
void DiscardQueuedMessages();

}  // namespace platform

namespace platform::detail {

// Loops that serve the queue (RunMessageLoop, modal loops) register while they run, so that
// WM_QUIT ends the innermost one. A loop that consumes the quit (the main loop) is given its
// exit code; the others end and leave it for the loop around them.
class ServingLoop {
 public:
  ServingLoop(std::function<void(int exitCode)> endForQuit, bool consumesQuit);
  ~ServingLoop();
  ServingLoop(const ServingLoop&) = delete;
  ServingLoop& operator=(const ServingLoop&) = delete;

  std::function<void(int)> endForQuit;
  bool consumesQuit;
  bool ending = false;
  int outerSuspended = 0;
  // Offered every queued message this loop serves in place of the application's filter (a
  // modal dialog's keyboard interface); true consumes it. Empty: the application's filter.
  std::function<bool(MSG*)> messageFilter;
};

// Creates the calling thread's queue if it has none yet.
void EnsureThreadQueue();
// The user-interface thread's id once its queue exists, else 0.
DWORD GuiThreadId();

// Runs a call into the system's code where the layer dispatches (filters, procedures, timers,
// sends, posted work): a framework exception (CException) abandons it and the loop goes on.
// False when one was caught.
bool RunAbandoningOnException(const std::function<void()>& fn);

// Keyboard and pointer input of the window system, waiting behind posted messages.
struct RawInput {
  HWND window = nullptr;  // the window whose widget got the event
  bool pointer = false;
  // Pointer: the client message (WM_MOUSEMOVE, WM_LBUTTONDOWN ...), where, keys and state.
  UINT message = 0;
  POINT screen{};
  WPARAM keys = 0;
  DWORD inputState = 0;
  bool doubleClick = false;
  // Keys and the wheel: the message made, sent when taken to the focus window (else window).
  MSG made;
};
// Queues input on the calling thread; a move after a move of the same window and state
// replaces it.
void QueueInput(const RawInput& input);

}  // namespace platform::detail
