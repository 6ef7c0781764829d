/*
 * Wraps Win32 calls on a control so that callers need not check for null or a missing window.
 * Handle turns both cases into a null handle; showing, hiding, enabling and disabling then do
 * nothing, and queries such as CtlGetId leave the fallback answer to the window helpers.
 */
#include "ui/control_operations.h"

#include "messages/private_messages.h"
#include "platform/mfc/wnd.h"
#include "ui/alignment.h"
#include "ui/window_helpers.h"

namespace {

HWND Handle(const CWnd* control) { return control ? control->m_hWnd : nullptr; }

}  // namespace

void CtlShow(CWnd* control) {
  if (HWND hwnd = Handle(control)) ::ShowWindow(hwnd, SW_SHOW);
}

void CtlHide(CWnd* control) {
  if (HWND hwnd = Handle(control)) ::ShowWindow(hwnd, SW_HIDE);
}

void CtlEnable(CWnd* control) {
  if (HWND hwnd = Handle(control)) ::EnableWindow(hwnd, TRUE);
}

void CtlDisable(CWnd* control) {
  if (HWND hwnd = Handle(control)) ::EnableWindow(hwnd, FALSE);
}

BOOL CtlIsEnabled(CWnd* control) {
  HWND hwnd = Handle(control);
  return hwnd && ::IsWindowEnabled(hwnd);
}

int CtlGetId(CWnd* control) { return GetControlIdOrZero(Handle(control)); }

DWORD CtlGetStyle(CWnd* control) { return GetStyleOrZero(Handle(control)); }

BOOL CtlHasStyle(CWnd* control, DWORD bits) { return HasWindowStyle(Handle(control), bits); }

BOOL CtlTestStyle(CWnd* control, DWORD mask) {
  const DWORD style = CtlGetStyle(control);
  // The equality matters for a mask of 0 alone: a style of 0 then answers TRUE, where the bit test
  // would give FALSE.
  return (style & mask) != 0 || style == mask;
}

BOOL CtlHasWindow(const CWnd* control) { return Handle(control) != nullptr; }

BOOL CtlHasFocus(CWnd* control) { return HasFocus(Handle(control)); }

FRect CtlGetWindowRect(CWnd* control) { return GetWindowRectOrUndefined(Handle(control)); }

int CtlGetHeight(CWnd* control) { return CtlGetWindowRect(control).Size().y; }

CString GetWindowTextAsString(CWnd* control) { return GetWindowTextOrEmpty(Handle(control)); }

BOOL AnswerApplyAlignment(UINT message, const FAlignment& alignment, CWnd* control) {
  // Any other message is left to the caller, with the control untouched.
  if (message != WM_APPLY_ALIGNMENT) return FALSE;
  alignment.Apply(control, FALSE);
  return TRUE;
}
