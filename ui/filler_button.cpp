/*
 * Occupies space without reacting to the left button: WindowProc returns 0 for presses and
 * double-clicks, and FButton handles every other message.
 */
#include "ui/filler_button.h"

#include "platform/win/control_styles.h"

BOOL FFillerButton::Create(UINT id, CWnd* parent, const RECT& rect, int alignment) {
  return FButton::Create(id, parent, rect, WS_CHILD | WS_VISIBLE, alignment);
}

LRESULT FFillerButton::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == WM_LBUTTONDOWN || message == WM_LBUTTONDBLCLK) return 0;
  return FButton::WindowProc(message, wParam, lParam);
}
