#pragma once
// Window and control helpers that answer sensibly when a window is missing (null): rectangles
// come back undefined, ids, styles and texts empty. Controls are classified by their window
// class: 0 "Button", 1 "ComboBox", 2 "Edit", 3 "ListBox", 4 "Static", 5 "ScrollBar",
// 7 "msctls_trackbar32", 8 any other (case respected; 6 is never given).
#include "foundation/rect.h"
#include "platform/win/window_types.h"

// GetWindowRect (screen coordinates), or the undefined rectangle.
FRect GetWindowRectOrUndefined(HWND window);
// GetClientRect, or the undefined rectangle.
FRect GetClientRectOrUndefined(HWND window);
// The window's screen rectangle in the other's client coordinates; undefined when either is
// missing or a corner is not a valid coordinate.
FRect GetWindowRectRelativeTo(HWND window, HWND other);
// The window's screen rectangle with the other's top-left screen corner as origin; undefined
// when either is missing.
FRect GetWindowRectRelativeToWindow(HWND window, HWND other);
// Moves and repaints the window; with redraw the repaint happens before the call returns.
void MoveWindowToRect(HWND window, const RECT& rect, BOOL redraw);

int GetControlIdOrZero(HWND window);
HWND GetDialogItemOrNull(HWND dialog, int id);
DWORD GetStyleOrZero(HWND window);
// Every given style bit is set.
BOOL HasWindowStyle(HWND window, DWORD bits);
BOOL HasFocus(HWND window);
CString GetWindowTextOrEmpty(HWND window);
// The control id and the window text: "1001 OK".
CString DescribeWindow(HWND window);
// At most 63 characters.
CString GetWindowClassName(HWND window);

enum FControlKind {
  kControlButton = 0,
  kControlComboBox = 1,
  kControlEdit = 2,
  kControlListBox = 3,
  kControlStatic = 4,
  kControlScrollBar = 5,
  kControlTrackbar = 7,
  kControlOther = 8
};
int ClassifyControlClass(const CString& className);
int GetControlKind(HWND window);  // 8 for null
BOOL IsControlKind(HWND window, int kind);
// A push button or default push button.
BOOL IsPushButton(HWND window);
// A button with the style value 2 set (check boxes, radio buttons, group boxes, owner draw).
BOOL IsCheckStyleButton(HWND window);
BOOL IsStaticControl(HWND window);
// Selects all of an edit's or a combo box's text and gives it the focus (other kinds are
// left alone); then, with beep, the exclamation beep.
void FocusAndSelectAll(HWND window, BOOL beep);
// The key of the virtual-key code is not down.
BOOL IsKeyUp(int virtualKey);
