/*
 * Places the panel frame and keeps account of its size. PreCreateWindow takes the stored placement
 * or the docked one; afterwards WM_SIZE records the size, and WM_MOVE adds the difference from the
 * recorded size to the totals. Docking sets the totals back to 0.
 */
#include "replay/panel_frame.h"

#include "messages/private_messages.h"
#include "replay/panel_settings.h"
#include "replay/top_child_edges.h"
#include "ui/window_helpers.h"

IMPLEMENT_DYNCREATE(CCPWnd)
IMPLEMENT_DYNCREATE(CCPView)  // its operations: panel_view.cpp

FRect CCPWnd::GetDefaultRect() const {
  FRect rect = GetClientArea();
  rect.left = rect.right - GetDockedWidth();
  return rect;
}

FRect CCPWnd::GetDockedRect(int otherId) const {
  FRect rect = GetRectInClient();
  const FRect other = GetWindowRectRelativeTo(FindSibling(otherId), ::GetParent(m_hWnd));
  // A bottom of 600 with the other window's top at 450 becomes 450; a missing sibling or one lying
  // lower changes nothing.
  if (!other.IsUndefined() && other.top < rect.bottom) rect.bottom = other.top;
  return rect;
}

BOOL CCPWnd::IsDocked() const {
  if (IsIconic()) return FALSE;
  const FRect rect = GetRectInClient();
  const FRect area = GetClientArea();
  // Width and height are not compared, so a panel resized at its left or bottom edge still counts
  // as docked.
  return rect.top == area.top && rect.right == area.right;
}

BOOL CCPWnd::PreCreateWindow(CREATESTRUCT& cs) {
  if (!CZkvTopChild::PreCreateWindow(cs)) return FALSE;
  const FRect client = GetClientRectOrUndefined(cs.hwndParent);
  // Without a client rectangle the values prepared by the base class stand.
  if (client.IsUndefined()) return TRUE;
  const FPanelSettings stored;
  if (stored.GetLeft() <= client.right && stored.GetTop() <= client.bottom && stored.GetWidth() >= kLeastStoredSize &&
      stored.GetHeight() >= kLeastStoredSize) {
    cs.x = stored.GetLeft();
    cs.y = stored.GetTop();
    cs.cx = stored.GetWidth();
    cs.cy = stored.GetHeight();
    widthChangeTotal_ = stored.GetWidthChangeTotal();
    heightChangeTotal_ = stored.GetHeightChangeTotal();
  } else {
    // In a client 1000 wide the panel spans 800 to 1000.
    cs.x = client.right - GetDockedWidth();
    cs.y = client.top;
    cs.cx = GetDockedWidth();
    cs.cy = client.bottom;
  }
  return TRUE;
}

int CCPWnd::Dock() {
  const int result = CZkvTopChild::Dock();
  RecordSize();
  widthChangeTotal_ = 0;
  heightChangeTotal_ = 0;
  return result;
}

void CCPWnd::RecordSize() {
  const FPoint size = GetRectInClient().Size();
  width_ = size.x;
  height_ = size.y;
}

void CCPWnd::TrackSizeChange() {
  if (IsDocked()) {
    // Recording first makes the differences below 0, so the totals stay at 0 while docked.
    RecordSize();
    widthChangeTotal_ = 0;
    heightChangeTotal_ = 0;
  }
  const FPoint size = GetRectInClient().Size();
  // Shrinking counts as positive: a recorded width of 200 and a present one of 180 add 20.
  widthChangeTotal_ += width_ - size.x;
  heightChangeTotal_ += height_ - size.y;
  width_ = size.x;
  height_ = size.y;
}

BOOL CCPWnd::OnWndMsg(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* result) {
  switch (message) {
    case WM_KEEP_EDGE_DISTANCE:
      KeepEdgeDistance(*this);
      *result = 0;
      return TRUE;
    case WM_SIZE: {
      // The base class handles the message first, then the resulting size becomes the reference
      // for the next move.
      const BOOL handled = CZkvTopChild::OnWndMsg(message, wParam, lParam, result);
      RecordSize();
      return handled;
    }
    case WM_MOVE: {
      const BOOL handled = CZkvTopChild::OnWndMsg(message, wParam, lParam, result);
      TrackSizeChange();
      return handled;
    }
    default:
      return CZkvTopChild::OnWndMsg(message, wParam, lParam, result);
  }
}
