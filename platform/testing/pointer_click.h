#pragma once
// A click of the left mouse button as the desktop delivers one: a press and a release at a
// point of a top-level window, which Qt hands to the widget it finds under the point there.
// What the pointer meets decides which window is clicked, not the window the test names.
#include "platform/win/window_types.h"

namespace platform::testing {

// Clicks at the centre of the window and serves the messages the click brings. False when the
// window has no widget or its top-level window is not shown.
bool ClickWindowCentre(HWND hwnd);
// The window whose widget the pointer meets at the centre of the window; null when none.
HWND WindowUnderCentre(HWND hwnd);

// A click, or a double click, at a point of the window's client area as the window system
// hands them to Qt: presses and releases with their times, Qt making the double click of two
// presses within its double-click time. Serves the messages they bring. False when the window
// has no widget or its top-level window is not shown.
bool ClickAt(HWND hwnd, POINT client);
bool DoubleClickAt(HWND hwnd, POINT client);

}  // namespace platform::testing
