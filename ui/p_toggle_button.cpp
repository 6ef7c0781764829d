/*
 * Keeps a pressed flag beside the look that SetState gives the control, and renews the look from
 * it before a queued WM_PAINT is dispatched. WindowProc records a lost focus for RestorePressed to
 * use up.
 */
#include "ui/p_toggle_button.h"

#include "platform/win/virtual_keys.h"

void PToggleButton::Press() {
  SetState(TRUE);
  pressed_ = 1;
}

void PToggleButton::Release() {
  SetState(FALSE);
  pressed_ = 0;
}

DWORD PToggleButton::Toggle() {
  if (pressed_)
    Release();
  else
    Press();
  return pressed_;
}

BOOL PToggleButton::RestorePressed() {
  const BOOL restore = pressed_ && focusLost_;
  if (restore) Press();
  focusLost_ = 0;
  return restore;
}

BOOL PToggleButton::PreTranslateMessage(MSG* msg) {
  switch (msg->message) {
    case WM_PAINT:
      if (pressed_) SetState(TRUE);
      break;
    case WM_KEYDOWN:
    case WM_KEYUP:
    case WM_CHAR:
    case WM_SYSKEYDOWN:
    case WM_SYSKEYUP:
    case WM_SYSCHAR:
      // TRUE ends the message's handling here, so the control itself never sees the key.
      if (msg->wParam != VK_TAB) return TRUE;
      break;
  }
  return FButton::PreTranslateMessage(msg);
}

LRESULT PToggleButton::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == WM_KILLFOCUS) focusLost_ = 1;
  return FButton::WindowProc(message, wParam, lParam);
}
