#pragma once
// A window's own scroll bars (SB_HORZ, SB_VERT): shown by WS_HSCROLL and WS_VSCROLL in the
// non-client area, so that showing or hiding one changes the client rectangle at once (with
// WM_SIZE). A press on a bar tells the window WM_HSCROLL or WM_VSCROLL in Windows' order: an
// arrow or page click gives SB_LINE... or SB_PAGE... and SB_ENDSCROLL when released; a thumb
// drag gives SB_THUMBTRACK for each new position, then SB_THUMBPOSITION and SB_ENDSCROLL. The
// bar never moves itself: the window sets the position. SB_CTL names a scroll-bar control.
#include "platform/win/scroll_codes.h"
#include "platform/win/window_types.h"

class QPainter;
class QRect;

BOOL ShowScrollBar(HWND hwnd, int bar, BOOL show);
BOOL EnableScrollBar(HWND hwnd, UINT bar, UINT arrows);
// A range or page that leaves nothing to scroll hides a window's bar (SIF_DISABLENOSCROLL:
// disables it), one that does shows it again; the answer is the new position.
int SetScrollInfo(HWND hwnd, int bar, LPCSCROLLINFO info, BOOL redraw);
BOOL GetScrollInfo(HWND hwnd, int bar, LPSCROLLINFO info);
int SetScrollPos(HWND hwnd, int bar, int pos, BOOL redraw);
int GetScrollPos(HWND hwnd, int bar);
BOOL SetScrollRange(HWND hwnd, int bar, int min, int max, BOOL redraw);
BOOL GetScrollRange(HWND hwnd, int bar, int* min, int* max);

namespace platform::detail {

// DefWindowProc's WM_NCLBUTTONDOWN on HTHSCROLL or HTVSCROLL: starts a press on the bar, which
// captures the pointer until the button comes up.
void PressWindowScrollBar(HWND hwnd, WPARAM hit, LPARAM screenPoint);
// Takes the pointer messages of a window whose bar is pressed (DispatchMessage asks first):
// true when the message was the bar's.
bool TakeScrollBarPointer(const MSG& msg);
// Paints a window's bars into its widget's painter; client is the client area in widget coordinates.
void PaintWindowScrollBars(QPainter& painter, HWND hwnd, const QRect& client);
void ForgetWindowScrollBars(HWND hwnd);

}  // namespace platform::detail
