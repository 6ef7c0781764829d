/*
 * Holds two process-wide atomic flags and, when the active one changes, tells the calling thread's
 * top-level windows.
 */
#include "platform/win/application_state.h"

#include <atomic>

#include "platform/sys/threads.h"
#include "platform/win/message_queue.h"
#include "platform/win/window.h"

namespace platform {

namespace {

std::atomic<bool> active{true};
std::atomic<bool> follow{true};

}  // namespace

bool IsApplicationActive() { return active; }

void SetApplicationActive(bool value) {
  // Storing and comparing in one step means that setting the present value again sends nothing.
  if (active.exchange(value) == value) return;
  DWORD thread = GetCurrentThreadId();
  for (HWND hwnd : TopLevelWindows()) {
    // Windows of other threads are passed over.
    if (GetWindowThreadProcessId(hwnd, nullptr) == thread) {
      SendMessage(hwnd, WM_ACTIVATEAPP, value ? TRUE : FALSE, 0);
    }
  }
}

void FollowDesktopActivation(bool value) { follow = value; }

namespace detail {

bool FollowsDesktopActivation() { return follow; }

}  // namespace detail

}  // namespace platform
