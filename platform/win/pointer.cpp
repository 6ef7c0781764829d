/*
 * Turns a pointer event at a screen point into one Windows mouse message and picks the window that
 * gets it. A live capture wins outright; otherwise the search takes the deepest window under the
 * point and moves on past those that answer HTTRANSPARENT. Three thread-local handles link the
 * calls, so capture, tracking and resolving must run on the same thread to see one another. Each
 * resolved event without capture also updates the window last hovered, and a change there posts
 * WM_MOUSELEAVE if that window had asked for it.
 */
#include "platform/win/pointer.h"

#include <QCursor>
#include <QGuiApplication>
#include <QWidget>

#include <algorithm>
#include <vector>

#include "platform/core/clock.h"
#include "platform/win/message_queue.h"
#include "platform/win/system_metrics.h"
#include "platform/win/window.h"
#include "platform/win/window_widget.h"

namespace platform {

namespace {

thread_local HWND capture = nullptr;
thread_local HWND tracking = nullptr;   // the window that asked for WM_MOUSELEAVE
thread_local HWND overClient = nullptr;  // the window whose client area the pointer is over

// Each coordinate keeps its low 16 bits: -40 is stored as 0xFFD8 and reads back as -40 through
// SHORT.
LPARAM PackPoint(POINT p) { return MAKELPARAM(static_cast<WORD>(p.x), static_cast<WORD>(p.y)); }

// Right and bottom edges are exclusive, so windows that touch never both claim a point.
bool Contains(const RECT& r, POINT p) { return p.x >= r.left && p.x < r.right && p.y >= r.top && p.y < r.bottom; }

RECT ScreenRect(HWND hwnd) {
  RECT r{};
  GetWindowRect(hwnd, &r);
  return r;
}

RECT ScreenClientRect(HWND hwnd) {
  RECT r{};
  GetClientRect(hwnd, &r);
  MapWindowPoints(hwnd, nullptr, reinterpret_cast<POINT*>(&r), 2);
  return r;
}

bool Usable(HWND hwnd, const std::vector<HWND>& skip) {
  DWORD style = static_cast<DWORD>(GetWindowLong(hwnd, GWL_STYLE));
  return (style & WS_VISIBLE) && !(style & WS_DISABLED) &&
         std::find(skip.begin(), skip.end(), hwnd) == skip.end();
}

// The deepest usable window under the point among these siblings (Z order), or null.
HWND DeepestAt(const std::vector<HWND>& siblings, POINT p, const std::vector<HWND>& skip) {
  for (HWND hwnd : siblings) {
    if (!Usable(hwnd, skip) || !Contains(ScreenRect(hwnd), p)) continue;
    Window* w = FindWindowObject(hwnd);
    if (!w) continue;
    // Children are tried only inside the client area; a point on the frame or a scroll bar belongs
    // to the window itself.
    if (Contains(ScreenClientRect(hwnd), p)) {
      if (HWND child = DeepestAt(w->children, p, skip)) return child;
    }
    return hwnd;
  }
  return nullptr;
}

void PostLeave(HWND hwnd) {
  if (tracking != hwnd || !IsWindow(hwnd)) return;
  // Clearing the request before posting makes it good for one message; the window must call
  // TrackMouseEvent again for another.
  tracking = nullptr;
  PostMessage(hwnd, WM_MOUSELEAVE, 0, 0);
}

// The pointer is now over the client area of hwnd (null: of no window).
void PointerOver(HWND hwnd) {
  if (overClient == hwnd) return;
  HWND left = overClient;
  overClient = hwnd;
  if (left) PostLeave(left);
}

UINT DoubleClickOf(UINT down) { return down + 2; }  // WM_LBUTTONDOWN + 2 is WM_LBUTTONDBLCLK

}  // namespace

namespace detail {

LRESULT DefaultHitTest(HWND hwnd, LPARAM lParam) {
  POINT p{static_cast<SHORT>(LOWORD(static_cast<std::uintptr_t>(lParam))),
          static_cast<SHORT>(HIWORD(static_cast<std::uintptr_t>(lParam)))};
  Window* w = FindWindowObject(hwnd);
  if (!w || !Contains(ScreenRect(hwnd), p)) return HTNOWHERE;
  RECT client = ScreenClientRect(hwnd);
  if (Contains(client, p)) return HTCLIENT;
  bool vscroll = (w->style & WS_VSCROLL) && p.x >= client.right &&
                 p.x < client.right + GetSystemMetrics(SM_CXVSCROLL) && p.y >= client.top && p.y < client.bottom;
  bool hscroll = (w->style & WS_HSCROLL) && p.y >= client.bottom &&
                 p.y < client.bottom + GetSystemMetrics(SM_CYHSCROLL) && p.x >= client.left && p.x < client.right;
  if (vscroll) return HTVSCROLL;
  if (hscroll) return HTHSCROLL;
  RECT window = ScreenRect(hwnd);
  RECT frame = FrameInsets(*w);
  // The top border is taken to be as thick as the left one: with insets left 4 and top 24, the
  // caption covers rows 4 to 23.
  if ((w->style & WS_CAPTION) == WS_CAPTION && p.y >= window.top + frame.left && p.y < window.top + frame.top &&
      p.x >= window.left + frame.left && p.x < window.right - frame.right) {
    return HTCAPTION;
  }
  return HTBORDER;
}

void PointerLeft(HWND hwnd) {
  POINT p;
  GetCursorPos(&p);
  SendMessage(hwnd, WM_NCHITTEST, 0, PackPoint(p));
  if (overClient == hwnd && !Contains(ScreenClientRect(hwnd), p)) PointerOver(nullptr);
}

void ForgetPointer(HWND hwnd) {
  if (capture == hwnd) capture = nullptr;
  if (tracking == hwnd) tracking = nullptr;
  if (overClient == hwnd) overClient = nullptr;
}

bool ResolvePointer(UINT clientMessage, POINT screen, WPARAM keys, DWORD inputState, bool doubleClick, MSG* out) {
  // With a live capture no hit test is sent and hit stays HTCLIENT, so the holder gets client
  // coordinates even for points outside it, possibly negative.
  HWND target = capture && IsWindow(capture) ? capture : nullptr;
  LRESULT hit = HTCLIENT;
  if (!target) {
    std::vector<HWND> skip;
    for (;;) {
      // Each round starts again from the top with one more window skipped, so a transparent child
      // gives way to its siblings beneath, then to its parent.
      target = DeepestAt(TopLevelWindows(), screen, skip);
      if (!target) break;
      hit = SendMessage(target, WM_NCHITTEST, 0, PackPoint(screen));
      if (hit != HTTRANSPARENT) break;
      skip.push_back(target);
    }
    // This comes before the early return so that moving onto a frame, or off all windows, also
    // counts as leaving the client area.
    PointerOver(target && hit == HTCLIENT ? target : nullptr);
    if (!target || hit == HTNOWHERE || hit == HTERROR) return false;
  }
  MSG& msg = *out;
  msg = MSG();
  msg.hwnd = target;
  msg.time = GetTickCount();
  msg.pt = screen;
  msg.inputState = inputState;
  UINT message = clientMessage;
  if (doubleClick) {
    Window* w = FindWindowObject(target);
    // Outside the client area the double click does not depend on CS_DBLCLKS; inside, a class
    // without it gets a plain second down.
    if (hit != HTCLIENT || (w && (w->classStyle & CS_DBLCLKS))) message = DoubleClickOf(clientMessage);
  }
  if (hit == HTCLIENT) {
    POINT client = screen;
    ScreenToClient(target, &client);
    msg.message = message;
    msg.wParam = keys;
    msg.lParam = PackPoint(client);
  } else {
    // Both message families share one order, so the offset carries over: WM_LBUTTONDOWN 0x0201 -
    // 0x0200 + 0x00A0 gives WM_NCLBUTTONDOWN 0x00A1.
    msg.message = message - WM_MOUSEMOVE + WM_NCMOUSEMOVE;
    msg.wParam = static_cast<WPARAM>(hit);
    msg.lParam = PackPoint(screen);
  }
  return true;
}

}  // namespace detail

}  // namespace platform

HWND SetCapture(HWND hwnd) {
  HWND old = platform::capture && IsWindow(platform::capture) ? platform::capture : nullptr;
  if (!IsWindow(hwnd)) return old;
  // Stored before WM_CAPTURECHANGED is sent, so a handler that calls GetCapture already sees the
  // new holder.
  platform::capture = hwnd;
  if (old && old != hwnd) {
    SendMessage(old, WM_CAPTURECHANGED, 0, reinterpret_cast<LPARAM>(hwnd));
    if (QWidget* widget = platform::WidgetOf(old)) widget->releaseMouse();
  }
  // Qt lets only visible widgets grab the mouse; a hidden window still holds the capture for
  // ResolvePointer.
  if (QWidget* widget = platform::WidgetOf(hwnd); widget && widget->isVisible()) widget->grabMouse();
  return old;
}

HWND GetCapture() {
  if (platform::capture && !IsWindow(platform::capture)) platform::capture = nullptr;
  return platform::capture;
}

BOOL ReleaseCapture() {
  HWND old = GetCapture();
  platform::capture = nullptr;
  if (old) {
    if (QWidget* widget = platform::WidgetOf(old)) widget->releaseMouse();
    SendMessage(old, WM_CAPTURECHANGED, 0, 0);
  }
  return TRUE;
}

BOOL TrackMouseEvent(LPTRACKMOUSEEVENT track) {
  if (!track) return FALSE;
  // Tested first because a query uses hwndTrack only as output, so its incoming value need not be
  // a window.
  if (track->dwFlags & TME_QUERY) {
    track->dwFlags = platform::tracking ? TME_LEAVE : 0;
    track->hwndTrack = platform::tracking;
    return TRUE;
  }
  if (!IsWindow(track->hwndTrack)) return FALSE;
  if (!(track->dwFlags & TME_LEAVE)) return TRUE;  // hovering is not offered
  if (track->dwFlags & TME_CANCEL) {
    if (platform::tracking == track->hwndTrack) platform::tracking = nullptr;
    return TRUE;
  }
  platform::tracking = track->hwndTrack;
  POINT p;
  GetCursorPos(&p);
  if (WindowFromPoint(p) != track->hwndTrack ||
      !platform::Contains(platform::ScreenClientRect(track->hwndTrack), p)) {
    platform::PostLeave(track->hwndTrack);
  } else {
    // Recorded here so that the next move elsewhere counts as leaving, even if no event was
    // resolved over this window before.
    platform::overClient = track->hwndTrack;
  }
  return TRUE;
}

HWND WindowFromPoint(POINT point) { return platform::DeepestAt(platform::TopLevelWindows(), point, {}); }

BOOL GetCursorPos(LPPOINT point) {
  if (!point) return FALSE;
  QPoint p = QGuiApplication::instance() ? QCursor::pos() : QPoint();
  *point = POINT{p.x(), p.y()};
  return TRUE;
}

BOOL SetCursorPos(int x, int y) {
  if (!QGuiApplication::instance()) return FALSE;
  QCursor::setPos(x, y);
  return TRUE;
}
