// Window and client rectangles, coordinate conversion, SetWindowPos and the non-client edges.
#include <algorithm>

#include "platform/win/focus.h"
#include "platform/win/menu_bar.h"
#include "platform/win/message_queue.h"
#include "platform/win/painting.h"
#include "platform/win/system_metrics.h"
#include "platform/win/window.h"
#include "platform/win/window_widget.h"

namespace platform {

namespace {

int Width(const RECT& r) { return r.right - r.left; }
int Height(const RECT& r) { return r.bottom - r.top; }

// Adds edge by edge, which is meant for insets; it does not join two rectangles.
RECT Add(const RECT& a, const RECT& b) {
  return RECT{a.left + b.left, a.top + b.top, a.right + b.right, a.bottom + b.bottom};
}

// The widest kind of border wins and they do not add up: thick frame, then dialog frame, then thin
// border. WS_CAPTION is made of two bits, WS_BORDER and WS_DLGFRAME, so it is compared whole; a
// plain border would otherwise get a caption. With a border of 4 and a caption of 20, the top
// inset is 24 and the others 4.
RECT FrameInsetsFor(DWORD style, DWORD exStyle) {
  int border = 0;
  if (style & WS_THICKFRAME) {
    border = GetSystemMetrics(SM_CXFRAME);
  } else if ((style & WS_DLGFRAME) || (exStyle & WS_EX_DLGMODALFRAME)) {
    border = GetSystemMetrics(SM_CXDLGFRAME);
  } else if (style & WS_BORDER) {
    border = GetSystemMetrics(SM_CXBORDER);
  }
  RECT r{border, border, border, border};
  if ((style & WS_CAPTION) == WS_CAPTION) {
    r.top += GetSystemMetrics((exStyle & WS_EX_TOOLWINDOW) ? SM_CYSMCAPTION : SM_CYCAPTION);
  }
  return r;
}

// Unlike the frame borders, the two edge styles add up when both are set.
RECT EdgeInsetsFor(DWORD exStyle) {
  int edge = 0;
  if (exStyle & WS_EX_CLIENTEDGE) edge += GetSystemMetrics(SM_CXEDGE);
  if (exStyle & WS_EX_STATICEDGE) edge += GetSystemMetrics(SM_CXBORDER);
  return RECT{edge, edge, edge, edge};
}

// The client area's top-left corner in the parent's client coordinates (child) or on the screen.
POINT ClientOrigin(const Window& w) {
  RECT in = NonClientInsets(w);
  return POINT{w.rect.left + in.left, w.rect.top + in.top};
}

// Adds client origins up the parent chain: a child whose client corner is at 10, 20 in a parent
// whose client area starts at 100, 200 gives 110, 220. It ends at the first window without
// WS_CHILD, because an owned window's rectangle is already in screen coordinates.
POINT ClientOriginOnScreen(const Window& w) {
  POINT p = ClientOrigin(w);
  if (w.style & WS_CHILD) {
    if (Window* parent = FindWindowObject(w.parent)) {
      POINT q = ClientOriginOnScreen(*parent);
      p.x += q.x;
      p.y += q.y;
    }
  }
  return p;
}

}  // namespace

namespace detail {

// True for a top-level window with a full caption. Its frame lies outside the widget, which is why
// ClientAreaInWidget takes the frame insets off again.
bool DecoratedByDesktop(const Window& w) {
  return !(w.style & WS_CHILD) && (w.style & WS_CAPTION) == WS_CAPTION;
}

RECT FrameInsets(const Window& w) { return FrameInsetsFor(w.style, w.exStyle); }

// The insets that stay inside the widget even when the desktop draws the frame: client edges,
// scroll bars at the right and bottom, and the menu bar at the top.
RECT InnerInsets(const Window& w) {
  RECT r = EdgeInsetsFor(w.exStyle);
  if (w.style & WS_VSCROLL) r.right += GetSystemMetrics(SM_CXVSCROLL);
  if (w.style & WS_HSCROLL) r.bottom += GetSystemMetrics(SM_CYHSCROLL);
  if (HasMenuBar(w.handle, w.style)) r.top += GetSystemMetrics(SM_CYMENU);
  return r;
}

// Gives a new window its first size and position; CreateWindowEx calls it once WM_CREATE has
// succeeded. Coordinates are packed in 16 bits, so an x of -5 travels as 65531 and the receiver
// must read it back as signed.
void SendSizeAndMove(HWND hwnd) {
  Window* w = FindWindowObject(hwnd);
  if (!w) return;
  SIZE size = ClientSize(*w);
  SendMessage(hwnd, WM_SIZE, SIZE_RESTORED,
              MAKELPARAM(static_cast<WORD>(size.cx), static_cast<WORD>(size.cy)));
  // The WM_SIZE handler may have destroyed the window.
  if (!(w = FindWindowObject(hwnd))) return;
  POINT origin = ClientOrigin(*w);
  SendMessage(hwnd, WM_MOVE, 0, MAKELPARAM(static_cast<WORD>(origin.x), static_cast<WORD>(origin.y)));
}

// For a change of the edges that leaves the window rectangle alone. The caller must measure
// oldClient before the change, since ClientSize already gives the new size here.
void FrameChanged(HWND hwnd, SIZE oldClient) {
  Window* w = FindWindowObject(hwnd);
  if (!w) return;
  PlaceChildWidgets(*w);
  if (w->widget) w->widget->update();
  SIZE client = ClientSize(*w);
  bool sized = client.cx != oldClient.cx || client.cy != oldClient.cy;
  if (sized) ClientResized(hwnd, oldClient, client);
  // SWP_NOSIZE is left out when the client area changed, even though the outer size did not, so
  // that DefWindowProc still sends WM_SIZE.
  WINDOWPOS done{hwnd, nullptr, w->rect.left, w->rect.top, Width(w->rect), Height(w->rect),
                 SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE | SWP_FRAMECHANGED | (sized ? 0u : SWP_NOSIZE)};
  SendMessage(hwnd, WM_WINDOWPOSCHANGED, 0, reinterpret_cast<LPARAM>(&done));
}

}  // namespace detail

RECT NonClientInsets(HWND hwnd) {
  Window* w = FindWindowObject(hwnd);
  return w ? NonClientInsets(*w) : RECT{};
}

RECT NonClientInsets(const Window& w) {
  Window::InsetsCache& cache = w.insets_;
  // The styles serve as the cache key, so code that writes w.style directly need not clear the
  // cache.
  if (!cache.known_ || cache.style_ != w.style || cache.exStyle_ != w.exStyle) {
    cache.insets_ = Add(detail::FrameInsets(w), detail::InnerInsets(w));
    cache.style_ = w.style;
    cache.exStyle_ = w.exStyle;
    cache.known_ = true;
  }
  return cache.insets_;
}

SIZE ClientSize(const Window& w) {
  RECT in = NonClientInsets(w);
  // Never negative: a window 10 wide with insets of 8 on both sides has a client width of 0, not
  // -6.
  return SIZE{std::max(0, Width(w.rect) - in.left - in.right), std::max(0, Height(w.rect) - in.top - in.bottom)};
}

RECT ClientAreaInWidget(HWND hwnd) {
  Window* w = FindWindowObject(hwnd);
  return w ? ClientAreaInWidget(*w) : RECT{};
}

RECT ClientAreaInWidget(const Window& w) {
  RECT in = NonClientInsets(w);
  SIZE size = ClientSize(w);
  RECT r{in.left, in.top, in.left + size.cx, in.top + size.cy};
  // The widget of such a window starts inside the frame. With a frame of 4 at the left and 24 at
  // the top and a client edge of 2, the client corner moves from 6, 26 to 2, 2.
  if (detail::DecoratedByDesktop(w)) {
    RECT frame = detail::FrameInsets(w);
    r = RECT{r.left - frame.left, r.top - frame.top, r.right - frame.left, r.bottom - frame.top};
  }
  return r;
}

}  // namespace platform

using platform::FindWindowObject;
using platform::Window;

BOOL GetWindowRect(HWND hwnd, LPRECT rect) {
  Window* w = FindWindowObject(hwnd);
  if (!w || !rect) return FALSE;
  *rect = w->rect;
  // A child's rectangle is stored relative to its parent's client area and has to be moved to the
  // screen.
  if (w->style & WS_CHILD) {
    if (Window* parent = FindWindowObject(w->parent)) {
      POINT origin = platform::ClientOriginOnScreen(*parent);
      *rect = RECT{rect->left + origin.x, rect->top + origin.y, rect->right + origin.x, rect->bottom + origin.y};
    }
  }
  return TRUE;
}

BOOL GetClientRect(HWND hwnd, LPRECT rect) {
  Window* w = FindWindowObject(hwnd);
  if (!w || !rect) return FALSE;
  SIZE size = platform::ClientSize(*w);
  *rect = RECT{0, 0, size.cx, size.cy};
  return TRUE;
}

BOOL ClientToScreen(HWND hwnd, LPPOINT point) {
  Window* w = FindWindowObject(hwnd);
  if (!w || !point) return FALSE;
  POINT origin = platform::ClientOriginOnScreen(*w);
  point->x += origin.x;
  point->y += origin.y;
  return TRUE;
}

BOOL ScreenToClient(HWND hwnd, LPPOINT point) {
  Window* w = FindWindowObject(hwnd);
  if (!w || !point) return FALSE;
  POINT origin = platform::ClientOriginOnScreen(*w);
  point->x -= origin.x;
  point->y -= origin.y;
  return TRUE;
}

// Shifts the points by the difference of the two client origins: from 100, 50 to 30, 20, the point
// 5, 5 becomes 75, 35. The shift is returned with x in the low word and y in the high word. A
// result of 0 means either no shift or a dead handle, in which case the points are unchanged.
int MapWindowPoints(HWND from, HWND to, LPPOINT points, UINT count) {
  POINT fromOrigin{}, toOrigin{};
  if (from) {
    Window* w = FindWindowObject(from);
    if (!w) return 0;
    fromOrigin = platform::ClientOriginOnScreen(*w);
  }
  if (to) {
    Window* w = FindWindowObject(to);
    if (!w) return 0;
    toOrigin = platform::ClientOriginOnScreen(*w);
  }
  int dx = fromOrigin.x - toOrigin.x;
  int dy = fromOrigin.y - toOrigin.y;
  for (UINT i = 0; points && i < count; ++i) {
    points[i].x += dx;
    points[i].y += dy;
  }
  return static_cast<int>(MAKELONG(static_cast<WORD>(dx), static_cast<WORD>(dy)));
}

BOOL MoveWindow(HWND hwnd, int x, int y, int width, int height, BOOL repaint) {
  return SetWindowPos(hwnd, nullptr, x, y, width, height,
                      SWP_NOZORDER | SWP_NOACTIVATE | (repaint ? 0u : SWP_NOREDRAW));
}

// Proposes the change to the window, stores the new rectangle, then brings Z order, widgets,
// client area and visibility into line, and finally reports with WM_WINDOWPOSCHANGED. That message
// comes last so its handler sees the finished state.
BOOL SetWindowPos(HWND hwnd, HWND insertAfter, int x, int y, int width, int height, UINT flags) {
  Window* w = FindWindowObject(hwnd);
  if (!w) return FALSE;
  // The handler of WM_WINDOWPOSCHANGING may edit this structure, so everything after it reads pos
  // and not the arguments.
  WINDOWPOS pos{hwnd, insertAfter, x, y, width, height, flags};
  if (!(flags & SWP_NOSENDCHANGING)) {
    SendMessage(hwnd, WM_WINDOWPOSCHANGING, 0, reinterpret_cast<LPARAM>(&pos));
    if (!(w = FindWindowObject(hwnd))) return FALSE;
  }
  RECT old = w->rect;
  // Taken before the rectangle is replaced, as the client size is derived from it.
  SIZE oldClient = platform::ClientSize(*w);
  RECT r = old;
  // A move keeps the old size, and the size step below measures from the new corner, so either can
  // be left out. Negative sizes become 0.
  if (!(pos.flags & SWP_NOMOVE)) r = RECT{pos.x, pos.y, pos.x + platform::Width(old), pos.y + platform::Height(old)};
  if (!(pos.flags & SWP_NOSIZE)) {
    r.right = r.left + std::max(0, pos.cx);
    r.bottom = r.top + std::max(0, pos.cy);
  }
  w->rect = r;
  bool moved = r.left != old.left || r.top != old.top;
  SIZE client = platform::ClientSize(*w);
  bool sized = platform::Width(r) != platform::Width(old) || platform::Height(r) != platform::Height(old) ||
               client.cx != oldClient.cx || client.cy != oldClient.cy;

  if (!(pos.flags & SWP_NOZORDER) && platform::detail::MoveInZOrder(hwnd, pos.hwndInsertAfter)) {
    platform::detail::StackWidgets(platform::detail::Siblings(hwnd));
  }
  // SWP_FRAMECHANGED forces placement even without a move, because new edges shift the client area
  // inside an unchanged rectangle.
  if (moved || sized || (pos.flags & SWP_FRAMECHANGED)) {
    platform::detail::PlaceWidget(*w);
    platform::detail::PlaceChildWidgets(*w);
  }
  if (client.cx != oldClient.cx || client.cy != oldClient.cy) {
    platform::detail::ClientResized(hwnd, oldClient, client);
  }
  // Acts only when the visible state really flips, so showing a window that is already visible
  // does not repeat the steps for a newly shown one.
  if ((pos.flags & SWP_SHOWWINDOW) && !(w->style & WS_VISIBLE)) {
    w->style |= WS_VISIBLE;
    platform::detail::ShowWidget(*w);
    platform::detail::WindowShown(hwnd);
  } else if ((pos.flags & SWP_HIDEWINDOW) && (w->style & WS_VISIBLE)) {
    w->style &= ~WS_VISIBLE;
    platform::detail::ShowWidget(*w);
    platform::detail::FocusWindowHidden(hwnd);
  }

  WINDOWPOS done = pos;
  done.x = r.left;
  done.y = r.top;
  done.cx = platform::Width(r);
  done.cy = platform::Height(r);
  // The flags are rebuilt from what happened, not from what was asked: a move to the present
  // position is reported as SWP_NOMOVE, and DefWindowProc then sends no WM_MOVE.
  done.flags = pos.flags & ~(SWP_NOMOVE | SWP_NOSIZE);
  if (!moved) done.flags |= SWP_NOMOVE;
  if (!sized) done.flags |= SWP_NOSIZE;
  SendMessage(hwnd, WM_WINDOWPOSCHANGED, 0, reinterpret_cast<LPARAM>(&done));
  return TRUE;
}

// Works from a wanted client rectangle out to the window rectangle. With a frame of 4 and a
// caption of 20, 0, 0, 100, 50 becomes -4, -24, 104, 54. Scroll bars are not counted, even if the
// style has them, so a caller must add their size.
BOOL AdjustWindowRectEx(LPRECT rect, DWORD style, BOOL menu, DWORD exStyle) {
  if (!rect) return FALSE;
  RECT in = platform::Add(platform::FrameInsetsFor(style, exStyle), platform::EdgeInsetsFor(exStyle));
  if (menu) in.top += GetSystemMetrics(SM_CYMENU);
  *rect = RECT{rect->left - in.left, rect->top - in.top, rect->right + in.right, rect->bottom + in.bottom};
  return TRUE;
}
