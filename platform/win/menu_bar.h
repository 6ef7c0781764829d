#pragma once
// The menu bar of a top-level window with a menu, on screen: a Qt menu bar above the client
// area, rebuilt from the menu on SetMenu and DrawMenuBar. Opening a popup sends
// WM_INITMENUPOPUP first, so the window's update handlers set the items; hovering an item
// sends WM_MENUSELECT, closing the menu WM_MENUSELECT with 0xFFFF flags and a null menu, and
// choosing an item posts WM_COMMAND (HIWORD 0).
#include "platform/win/window_types.h"

namespace platform::detail {

// Whether SetMenu gave the window a menu (menu.cpp).
bool MenuAttached(HWND hwnd);
// Whether the non-client area holds a menu bar (a top-level window with a menu).
bool HasMenuBar(HWND hwnd, DWORD style);
// The menu changed: the client area moves below the bar, and the bar is rebuilt.
void MenuBarChanged(HWND hwnd);

}  // namespace platform::detail
