/*
 * Keeps a scroll position for a document larger than the window and mirrors it in the window's
 * scroll bars. New sizes and WM_SIZE lead to UpdateBars, which sets the ranges and shows or hides
 * the bars; bar messages lead to OnScroll, which works out a target. Both end in ScrollToPosition,
 * the one place here that changes the position, so the clamping there covers both paths.
 */
#include "platform/mfc/scroll_view.h"

#include <algorithm>
#include <cassert>

#include "platform/mfc/frame_wnd.h"
#include "platform/win/painting.h"
#include "platform/win/scroll_codes.h"
#include "platform/win/window_scroll_bars.h"

void CScrollView::SetScrollSizes(int mapMode, SIZE total, SIZE page, SIZE line) {
  assert(total.cx >= 0 && total.cy >= 0);
  mapMode_ = mapMode;
  total_ = total;
  // A total width of 1000 with no page or line given yields a page of 100 and a line of 10.
  page_ = SIZE{page.cx > 0 ? page.cx : total.cx / 10, page.cy > 0 ? page.cy : total.cy / 10};
  line_ = SIZE{line.cx > 0 ? line.cx : total.cx / 100, line.cy > 0 ? line.cy : total.cy / 100};
  // Without a window the sizes are only stored, and a later WM_SIZE brings the bars up to date.
  if (m_hWnd) UpdateBars();
}

void CScrollView::ResizeParentToFit(BOOL shrinkOnly) {
  CFrameWnd* frame = GetParentFrame();
  if (!m_hWnd || !frame || !frame->m_hWnd) return;
  // The bars are hidden first so that the view's whole client area counts; whatever the frame
  // has around the view (borders, caption, bars) stays.
  ::ShowScrollBar(m_hWnd, SB_BOTH, FALSE);
  RECT client;
  ::GetClientRect(m_hWnd, &client);
  RECT outer;
  frame->GetWindowRect(&outer);
  // Adds the difference between total and client size to the frame. A frame 500 wide around a
  // client area of 480 with a total of 300 becomes 500 + 300 - 480 = 320.
  int width = outer.right - outer.left + total_.cx - client.right;
  int height = outer.bottom - outer.top + total_.cy - client.bottom;
  if (shrinkOnly) {
    // Width and height are limited separately, so one may shrink while the other stays.
    width = std::min<int>(width, outer.right - outer.left);
    height = std::min<int>(height, outer.bottom - outer.top);
  }
  frame->SetWindowPos(nullptr, 0, 0, width, height, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
}

void CScrollView::ScrollToPosition(POINT position) {
  if (!m_hWnd) return;
  RECT client;
  ::GetClientRect(m_hWnd, &client);
  // A total of 1000 in a client area of 300 can scroll to 700. When everything fits the limit is
  // 0, which also keeps clamp's upper bound from falling below its lower one.
  const POINT limit{std::max<LONG>(0, total_.cx - client.right), std::max<LONG>(0, total_.cy - client.bottom)};
  position.x = std::clamp<LONG>(position.x, 0, limit.x);
  position.y = std::clamp<LONG>(position.y, 0, limit.y);
  // Old minus new: scrolling from 0 to 40 gives -40, which moves the contents left or up.
  const int dx = position_.x - position.x;
  const int dy = position_.y - position.y;
  // Stored before the window scrolls, so code that runs because of the scroll sees the new
  // position.
  position_ = position;
  ::SetScrollPos(m_hWnd, SB_HORZ, position.x, TRUE);
  ::SetScrollPos(m_hWnd, SB_VERT, position.y, TRUE);
  if (dx || dy) ::ScrollWindow(m_hWnd, dx, dy, nullptr, nullptr);
}

void CScrollView::UpdateBars() {
  // Showing a bar resizes the client area, which comes back here.
  if (updatingBars_) return;
  updatingBars_ = true;
  RECT client;
  ::GetClientRect(m_hWnd, &client);
  const bool horz = total_.cx > client.right;
  const bool vert = total_.cy > client.bottom;
  SCROLLINFO info{};
  info.cbSize = sizeof info;
  info.fMask = SIF_RANGE | SIF_PAGE;
  info.nPage = static_cast<UINT>(std::max<LONG>(0, client.right));
  // The range includes its last value. With a total of 1000 and a page of 300, nMax is 999 and the
  // bar's highest position is 999 - 300 + 1 = 700, the same limit ScrollToPosition uses.
  info.nMax = std::max<LONG>(0, total_.cx - 1);
  ::SetScrollInfo(m_hWnd, SB_HORZ, &info, FALSE);
  info.nPage = static_cast<UINT>(std::max<LONG>(0, client.bottom));
  info.nMax = std::max<LONG>(0, total_.cy - 1);
  ::SetScrollInfo(m_hWnd, SB_VERT, &info, FALSE);
  ::ShowScrollBar(m_hWnd, SB_HORZ, horz);
  ::ShowScrollBar(m_hWnd, SB_VERT, vert);
  updatingBars_ = false;
  // The client area may have changed with the bars or the window, so the old position is clamped
  // again against a fresh measurement.
  ScrollToPosition(position_);
}

void CScrollView::OnScroll(int bar, int code) {
  const bool vert = bar == SB_VERT;
  RECT client;
  ::GetClientRect(m_hWnd, &client);
  const int line = vert ? line_.cy : line_.cx;
  const int page = vert ? page_.cy : page_.cx;
  LONG pos = vert ? position_.y : position_.x;
  switch (code) {
    case SB_LINEUP: pos -= line; break;
    case SB_LINEDOWN: pos += line; break;
    case SB_PAGEUP: pos -= page; break;
    case SB_PAGEDOWN: pos += page; break;
    case SB_TOP: pos = 0; break;
    // Deliberately beyond the end: ScrollToPosition clamps it, as it does line and page steps that
    // overshoot.
    case SB_BOTTOM: pos = vert ? total_.cy : total_.cx; break;
    case SB_THUMBTRACK:
    case SB_THUMBPOSITION: {
      SCROLLINFO info{};
      info.cbSize = sizeof info;
      // The position is asked of the bar because the message itself carries only 16 bits of it.
      info.fMask = SIF_TRACKPOS;
      ::GetScrollInfo(m_hWnd, bar, &info);
      pos = info.nTrackPos;
      break;
    }
    default: return;
  }
  // Starts from the current position so that the other direction stays as it is.
  POINT target = position_;
  (vert ? target.y : target.x) = pos;
  ScrollToPosition(target);
}

BOOL CScrollView::OnWndMsg(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* result) {
  switch (message) {
    case WM_SIZE:
      // A minimised window has no real client area to measure the bars against.
      if (wParam != SIZE_MINIMIZED) UpdateBars();
      break;
    case WM_HSCROLL:
    case WM_VSCROLL:
      if (lParam == 0) {  // the window's own bars; control bars go to their own handlers
        OnScroll(message == WM_VSCROLL ? SB_VERT : SB_HORZ, LOWORD(wParam));
        *result = 0;
        return TRUE;
      }
      break;
  }
  return CView::OnWndMsg(message, wParam, lParam, result);
}
