#pragma once
// The pointer with Windows semantics: mouse messages go to the window under the pointer, or to
// the window that captured it (SetCapture), never to the window that merely saw the button go
// down; moves without a button are delivered; WM_NCHITTEST is sent for each pointer event and
// entry; a double click arrives as down, up, double-click, up for a class with CS_DBLCLKS
// (down, up, down, up otherwise); TrackMouseEvent asks for WM_MOUSELEAVE.
#include "platform/win/window_types.h"

// wParam of the client mouse messages.
constexpr WPARAM MK_LBUTTON = 0x0001;
constexpr WPARAM MK_RBUTTON = 0x0002;
constexpr WPARAM MK_SHIFT = 0x0004;
constexpr WPARAM MK_CONTROL = 0x0008;
constexpr WPARAM MK_MBUTTON = 0x0010;

// WM_NCHITTEST results.
constexpr LRESULT HTERROR = -2;
constexpr LRESULT HTTRANSPARENT = -1;
constexpr LRESULT HTNOWHERE = 0;
constexpr LRESULT HTCLIENT = 1;
constexpr LRESULT HTCAPTION = 2;
constexpr LRESULT HTSYSMENU = 3;
constexpr LRESULT HTGROWBOX = 4;
constexpr LRESULT HTMENU = 5;
constexpr LRESULT HTHSCROLL = 6;
constexpr LRESULT HTVSCROLL = 7;
constexpr LRESULT HTMINBUTTON = 8;
constexpr LRESULT HTMAXBUTTON = 9;
constexpr LRESULT HTLEFT = 10;
constexpr LRESULT HTRIGHT = 11;
constexpr LRESULT HTTOP = 12;
constexpr LRESULT HTTOPLEFT = 13;
constexpr LRESULT HTTOPRIGHT = 14;
constexpr LRESULT HTBOTTOM = 15;
constexpr LRESULT HTBOTTOMLEFT = 16;
constexpr LRESULT HTBOTTOMRIGHT = 17;
constexpr LRESULT HTBORDER = 18;
constexpr LRESULT HTCLOSE = 20;

// Pointer messages outside the client area: wParam the hit-test code, lParam screen coordinates.
constexpr UINT WM_NCMOUSEMOVE = 0x00A0;
constexpr UINT WM_NCLBUTTONDOWN = 0x00A1;
constexpr UINT WM_NCLBUTTONUP = 0x00A2;
constexpr UINT WM_NCLBUTTONDBLCLK = 0x00A3;
constexpr UINT WM_NCRBUTTONDOWN = 0x00A4;
constexpr UINT WM_NCRBUTTONUP = 0x00A5;
constexpr UINT WM_NCRBUTTONDBLCLK = 0x00A6;
constexpr UINT WM_NCMBUTTONDOWN = 0x00A7;
constexpr UINT WM_NCMBUTTONUP = 0x00A8;
constexpr UINT WM_NCMBUTTONDBLCLK = 0x00A9;
constexpr UINT WM_NCMOUSELEAVE = 0x02A2;

constexpr int WHEEL_DELTA = 120;

struct TRACKMOUSEEVENT {
  DWORD cbSize = sizeof(TRACKMOUSEEVENT);
  DWORD dwFlags = 0;
  HWND hwndTrack = nullptr;
  DWORD dwHoverTime = 0;
};
using LPTRACKMOUSEEVENT = TRACKMOUSEEVENT*;
constexpr DWORD TME_HOVER = 0x00000001;
constexpr DWORD TME_LEAVE = 0x00000002;
constexpr DWORD TME_NONCLIENT = 0x00000010;
constexpr DWORD TME_QUERY = 0x40000000;
constexpr DWORD TME_CANCEL = 0x80000000;
constexpr DWORD HOVER_DEFAULT = 0xFFFFFFFF;

// Capture belongs to the user-interface thread; the previous holder gets WM_CAPTURECHANGED.
HWND SetCapture(HWND hwnd);
HWND GetCapture();
BOOL ReleaseCapture();
// TME_LEAVE: WM_MOUSELEAVE once the pointer leaves the window (at once when it is not over it);
// TME_CANCEL ends the request; TME_QUERY fills in the request in force.
BOOL TrackMouseEvent(LPTRACKMOUSEEVENT track);
// The deepest visible, enabled window under a screen point, from the windows' own geometry.
HWND WindowFromPoint(POINT point);
BOOL GetCursorPos(LPPOINT point);
BOOL SetCursorPos(int x, int y);

namespace platform::detail {

// Default processing of WM_NCHITTEST: where the screen point in lParam lies in the window.
LRESULT DefaultHitTest(HWND hwnd, LPARAM lParam);
// The pointer left the widget of hwnd: WM_NCHITTEST for the pointer's place and, when asked
// for, WM_MOUSELEAVE.
void PointerLeft(HWND hwnd);
// The pointer's capture and leave requests end with their window.
void ForgetPointer(HWND hwnd);
// The message a pointer event at a screen point gives now (the capture, or the window under it
// after WM_NCHITTEST); false when it gives none.
bool ResolvePointer(UINT clientMessage, POINT screen, WPARAM keys, DWORD inputState, bool doubleClick, MSG* msg);

}  // namespace platform::detail
