#include "platform/win/focus.h"

#include <QWidget>

#include "platform/win/message_queue.h"
#include "platform/win/window.h"

namespace platform {

namespace {

thread_local HWND focus = nullptr;
thread_local int settingQtFocus = 0;
thread_local unsigned focusMoves = 0;

// True when hwnd is w or one of its descendants.
bool Within(HWND hwnd, HWND w) {
  for (HWND h = hwnd; h; h = (GetWindowLong(h, GWL_STYLE) & WS_CHILD) ? GetParent(h) : nullptr) {
    if (h == w) return true;
  }
  return false;
}

HWND MoveFocus(HWND hwnd, bool giveQtFocus) {
  HWND old = focus;
  if (hwnd == old) return old;
  const unsigned moves = focusMoves;
  if (old && IsWindow(old)) SendMessage(old, WM_KILLFOCUS, reinterpret_cast<WPARAM>(hwnd), 0);
  if (hwnd && !IsWindow(hwnd)) return old;  // destroyed by the old focus window's handler
  // The old focus window's handler put the focus elsewhere (back on itself, or on a part to
  // correct): that move stands.
  if (focusMoves != moves) return old;
  ++focusMoves;
  focus = hwnd;
  if (giveQtFocus && hwnd) {
    if (QWidget* widget = WidgetOf(hwnd)) {
      ++settingQtFocus;
      widget->setFocus(Qt::OtherFocusReason);
      --settingQtFocus;
    }
  }
  if (hwnd) SendMessage(hwnd, WM_SETFOCUS, reinterpret_cast<WPARAM>(old && IsWindow(old) ? old : nullptr), 0);
  return old;
}

}  // namespace

namespace detail {

void FocusWindowHidden(HWND hwnd) {
  if (!focus || !Within(focus, hwnd)) return;
  HWND parent = (GetWindowLong(hwnd, GWL_STYLE) & WS_CHILD) ? GetParent(hwnd) : nullptr;
  MoveFocus(parent, true);
}

void FocusWindowDisabled(HWND hwnd) {
  if (focus && Within(focus, hwnd)) MoveFocus(nullptr, false);
}

void FocusWindowDestroyed(HWND hwnd) {
  if (focus && Within(focus, hwnd)) focus = nullptr;
}

void FocusFollowsQt(HWND hwnd) {
  if (settingQtFocus == 0 && hwnd && hwnd != focus) MoveFocus(hwnd, false);
}

}  // namespace detail

}  // namespace platform

HWND SetFocus(HWND hwnd) {
  if (hwnd && !IsWindow(hwnd)) return nullptr;
  HWND old = platform::focus;
  if (old && !IsWindow(old)) old = platform::focus = nullptr;
  platform::MoveFocus(hwnd, true);
  return old;
}

HWND GetFocus() {
  if (platform::focus && !IsWindow(platform::focus)) platform::focus = nullptr;
  return platform::focus;
}
