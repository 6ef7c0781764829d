#pragma once
// The keyboard focus of the user-interface thread. SetFocus sends WM_KILLFOCUS (wParam: the
// window getting the focus) to the window losing it, then WM_SETFOCUS (wParam: the window that
// lost it) to the window getting it, and gives the window's widget Qt's focus. A widget that Qt
// gives the focus to by itself (the desktop activating a window) passes it on the same way.
#include "platform/win/window_types.h"

// The window that had the focus; null when hwnd is not a window (the focus stays) and when no
// window had it. A null hwnd takes the focus from every window.
HWND SetFocus(HWND hwnd);
HWND GetFocus();

namespace platform::detail {

// The focus leaves a window that is hidden (to its parent) or disabled (to nobody), and is
// forgotten, without messages, when its window or an ancestor is destroyed.
void FocusWindowHidden(HWND hwnd);
void FocusWindowDisabled(HWND hwnd);
void FocusWindowDestroyed(HWND hwnd);
// Qt moved its focus to this widget by itself.
void FocusFollowsQt(HWND hwnd);

}  // namespace platform::detail
