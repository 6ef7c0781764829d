/*
 * Queries and moves windows through raw Win32 handles, testing for null first so that a missing
 * window gives an undefined rectangle, zero or empty text. Control questions run in one chain: the
 * class name is read, turned into a kind number, and that number decides the button, static and
 * focus helpers. Nothing is cached, so each answer reflects the window at the moment of the call.
 */
#include "ui/window_helpers.h"

#include "foundation/p_integer.h"
#include "messages/str_build.h"
#include "platform/win/control_messages.h"
#include "platform/win/focus.h"
#include "platform/win/keyboard.h"
#include "platform/win/message_box.h"
#include "platform/win/message_queue.h"
#include "platform/win/painting.h"
#include "platform/win/window.h"

namespace {

// A name's position is its FControlKind value, so "Edit" at index 2 is kControlEdit. Reordering or
// adding names must go together with the enum and the loop bound in ClassifyControlClass.
const char* const kControlClasses[] = {"Button", "ComboBox", "Edit", "ListBox", "Static", "ScrollBar"};

}  // namespace

FRect GetWindowRectOrUndefined(HWND window) {
  RECT rect{};
  return window && GetWindowRect(window, &rect) ? FRect(rect) : FRect();
}

FRect GetClientRectOrUndefined(HWND window) {
  RECT rect{};
  return window && GetClientRect(window, &rect) ? FRect(rect) : FRect();
}

FRect GetWindowRectRelativeTo(HWND window, HWND other) {
  if (!window || !other) return FRect();
  const FRect screen = GetWindowRectOrUndefined(window);
  if (!RectWithinCoordinateLimits(screen)) return FRect();
  POINT topLeft{screen.left, screen.top};
  POINT bottomRight{screen.right, screen.bottom};
  if (!ScreenToClient(other, &topLeft) || !ScreenToClient(other, &bottomRight)) return FRect();
  return FRect(topLeft.x, topLeft.y, bottomRight.x, bottomRight.y);
}

FRect GetWindowRectRelativeToWindow(HWND window, HWND other) {
  FRect rect = GetWindowRectOrUndefined(window);
  const FRect origin = GetWindowRectOrUndefined(other);
  if (rect.IsUndefined() || origin.IsUndefined()) return FRect();
  return rect.Offset(FPoint(-origin.left, -origin.top));
}

void MoveWindowToRect(HWND window, const RECT& rect, BOOL redraw) {
  if (!window) return;
  // The window is repainted in either case; redraw adds an immediate erase and paint instead of
  // waiting for the next WM_PAINT.
  MoveWindow(window, rect.left, rect.top, rect.right - rect.left, rect.bottom - rect.top, TRUE);
  if (redraw) RedrawWindow(window, nullptr, nullptr, RDW_UPDATENOW | RDW_ERASE | RDW_INVALIDATE);
}

int GetControlIdOrZero(HWND window) { return window ? GetDlgCtrlID(window) : 0; }

HWND GetDialogItemOrNull(HWND dialog, int id) { return dialog ? GetDlgItem(dialog, id) : nullptr; }

DWORD GetStyleOrZero(HWND window) { return window ? static_cast<DWORD>(GetWindowLong(window, GWL_STYLE)) : 0; }

// With bits 0 the answer is TRUE even for a null window, since 0 == 0.
BOOL HasWindowStyle(HWND window, DWORD bits) { return (GetStyleOrZero(window) & bits) == bits; }

BOOL HasFocus(HWND window) { return window && GetFocus() == window; }

CString GetWindowTextOrEmpty(HWND window) {
  if (!window) return CString();
  CString text;
  const int length = GetWindowTextLength(window);
  // The extra character holds the terminating null; ReleaseBuffer then cuts the string at that
  // null, which also covers a text shorter than the reported length.
  GetWindowText(window, text.GetBufferSetLength(length + 1), length + 1);
  text.ReleaseBuffer();
  return text;
}

CString DescribeWindow(HWND window) {
  CString text = PInteger(GetControlIdOrZero(window)).FormatIntegerText(CString());
  return StrAppendWord(text, GetWindowTextOrEmpty(window));
}

CString GetWindowClassName(HWND window) {
  if (!window) return CString();
  char name[64] = {};
  GetClassName(window, name, sizeof name);
  return CString(name);
}

int ClassifyControlClass(const CString& className) {
  for (int kind = 0; kind < 6; ++kind) {
    if (className == kControlClasses[kind]) return kind;
  }
  return className == "msctls_trackbar32" ? kControlTrackbar : kControlOther;
}

int GetControlKind(HWND window) { return window ? ClassifyControlClass(GetWindowClassName(window)) : kControlOther; }

BOOL IsControlKind(HWND window, int kind) { return GetControlKind(window) == kind; }

BOOL IsPushButton(HWND window) {
  // The button type sits in the low word. WS_ bits such as WS_TABSTOP lie above it and must be
  // masked off, or a default button (1) with a tab stop would fail the comparison.
  return IsControlKind(window, kControlButton) && (GetStyleOrZero(window) & 0xFFFF) <= 1;
}

BOOL IsCheckStyleButton(HWND window) {
  return IsControlKind(window, kControlButton) && (GetStyleOrZero(window) & 2) != 0;
}

BOOL IsStaticControl(HWND window) { return IsControlKind(window, kControlStatic); }

void FocusAndSelectAll(HWND window, BOOL beep) {
  const int kind = GetControlKind(window);
  if (kind == kControlComboBox) {
    // CB_SETEDITSEL takes start and end as two 16-bit halves of lParam; 0xFFFF is -1 there and
    // means up to the end of the text.
    SendMessage(window, CB_SETEDITSEL, 0, MAKELPARAM(0, 0xFFFF));
    SetFocus(window);
  } else if (kind == kControlEdit) {
    SendMessage(window, EM_SETSEL, 0, -1);
    SetFocus(window);
  }
  if (beep) MessageBeep(MB_ICONEXCLAMATION);
}

// GetKeyState sets the high bit of its SHORT while the key is down, which makes the value
// negative; the toggle bit does not affect the sign.
BOOL IsKeyUp(int virtualKey) { return GetKeyState(virtualKey) >= 0; }
