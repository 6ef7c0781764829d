/*
 * Delivers one message to many windows, or shifts one window among its siblings without activating
 * it. Both senders wait for each receiver to handle the message, so its effects are in place when
 * they return.
 */
#include "shell/frame_messages.h"

#include <vector>

#include "platform/win/message_queue.h"
#include "platform/win/window.h"
#include "platform/win/window_messages.h"

namespace {

struct Message {
  UINT message;
  WPARAM wParam;
  LPARAM lParam;
};

}  // namespace

void SendToDescendants(HWND root, UINT message, WPARAM wParam, LPARAM lParam) {
  if (!root) return;
  Message m{message, wParam, lParam};
  ::EnumChildWindows(
      root,
      [](HWND window, LPARAM data) -> BOOL {
        // The struct lives on the stack of SendToDescendants, which works because the enumeration
        // ends before that function returns.
        const auto* m = reinterpret_cast<const Message*>(data);
        ::SendMessage(window, m->message, m->wParam, m->lParam);
        return TRUE;
      },
      reinterpret_cast<LPARAM>(&m));
}

void SendToClientChildren(HWND client, UINT message, WPARAM wParam, LPARAM lParam) {
  if (!client) return;
  // Receivers may close or reorder frames: take the list first, and skip windows gone since.
  std::vector<HWND> children;
  for (HWND c = ::GetWindow(client, GW_CHILD); c; c = ::GetWindow(c, GW_HWNDNEXT)) children.push_back(c);
  for (HWND c : children) {
    if (::IsWindow(c)) ::SendMessage(c, message, wParam, lParam);
  }
}

// The zero position and size are ignored because of SWP_NOMOVE and SWP_NOSIZE.
void RaiseWithoutActivating(HWND window) {
  ::SetWindowPos(window, HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
}

void LowerWithoutActivating(HWND window) {
  ::SetWindowPos(window, HWND_BOTTOM, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
}
