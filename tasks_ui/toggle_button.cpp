#include "tasks_ui/toggle_button.h"

void FToggleButton::Press() {
  pressed_ = TRUE;
  lostFocus_ = FALSE;
  if (m_hWnd) SetState(TRUE);
}

void FToggleButton::Release() {
  pressed_ = FALSE;
  lostFocus_ = FALSE;
  if (m_hWnd) SetState(FALSE);
}

BOOL FToggleButton::PassFocusRule() {
  if (!pressed_ || !lostFocus_) return TRUE;
  lostFocus_ = FALSE;
  SetState(TRUE);
  return FALSE;
}

LRESULT FToggleButton::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == WM_KILLFOCUS && pressed_) lostFocus_ = TRUE;
  const LRESULT result = FTableButton::WindowProc(message, wParam, lParam);
  // A button's own handling lifts it on click and focus changes; a pressed toggle stays down.
  if (pressed_ && m_hWnd && (message == WM_LBUTTONUP || message == WM_KILLFOCUS || message == WM_KEYUP))
    SetState(TRUE);
  return result;
}
