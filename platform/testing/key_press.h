#pragma once
// Keys as the desktop delivers them: a press and a release through the window system's path to
// the window's top-level window, which Qt hands to the widget with the keyboard focus there.
// The window named gets the focus first, as a person's click into it would give it.
#include <string>

#include "platform/core/types.h"
#include "platform/win/window_types.h"

namespace platform::testing {

// One key (VK_DOWN, VK_RETURN, 'A' ...) pressed and let go, and the messages it brings served.
// False when the window has no widget, its top-level window is not shown or the key is not one
// the helper knows.
bool PressKey(HWND hwnd, WPARAM virtualKey);
// Each character typed as its key with its text (letters, digits, blanks and punctuation).
bool TypeText(HWND hwnd, const std::string& text);

}  // namespace platform::testing
