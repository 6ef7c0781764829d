/*
 * Places a frame inside its parent's client area and keeps it by the edges when that area changes
 * size. Creation uses a stored placement or falls back to the full width along the bottom. Later,
 * WM_KEEP_EDGE_DISTANCE leads to OnKeepDocked, which compares the current edge distances with the
 * stored ones and so needs those to exist.
 */
#include "replay/barograph_frame.h"

#include "messages/private_messages.h"
#include "platform/gdi/gdi_types.h"
#include "platform/mfc/client_dc.h"
#include "ui/window_helpers.h"
#include "ui/window_settings.h"

IMPLEMENT_DYNCREATE(CBgWnd)

LONG CBgWnd::GetDockedHeight() {
  CClientDC display(nullptr);
  return display.GetDeviceCaps(HORZRES) <= 800 ? 107 : 127;
}

FRect CBgWnd::GetDefaultRect() const {
  FRect rect = GetClientArea();
  rect.top = rect.bottom - GetDockedHeight();
  return rect;
}

// Only a right edge that reaches past the other window's left is pulled in; an undefined rectangle
// for the other changes nothing.
FRect CBgWnd::GetDockedRect(int otherId) const {
  FRect rect = GetRectInClient();
  const FRect other = GetWindowRectRelativeTo(FindSibling(otherId), ::GetParent(m_hWnd));
  if (!other.IsUndefined() && other.left < rect.right) rect.right = other.left;
  return rect;
}

// The right edge is not tested, because GetDockedRect may have shortened it.
BOOL CBgWnd::IsDocked() const {
  if (IsIconic()) return FALSE;
  const FRect rect = GetRectInClient();
  const FRect area = GetClientArea();
  return rect.left == area.left && rect.bottom == area.bottom;
}

BOOL CBgWnd::PreCreateWindow(CREATESTRUCT& cs) {
  if (!CZkvTopChild::PreCreateWindow(cs)) return FALSE;
  const FRect client = GetClientRectOrUndefined(cs.hwndParent);
  if (client.IsUndefined()) return TRUE;
  const FWindowSettings stored(GetPlacementName());
  if (client.right >= stored.GetLeft() && client.bottom >= stored.GetTop() && stored.GetWidth() >= kLeastStoredWidth &&
      stored.GetHeight() >= kLeastStoredHeight) {
    cs.x = stored.GetLeft();
    cs.y = stored.GetTop();
    cs.cx = stored.GetWidth();
    cs.cy = stored.GetHeight();
  } else {
    cs.x = client.left;
    cs.y = client.bottom - GetDockedHeight();
    cs.cx = client.right;
    cs.cy = GetDockedHeight();
  }
  return TRUE;
}

void CBgWnd::OnKeepDocked() {
  // Before its first placement a frame has no distances to keep.
  if (IsIconic() || !HasEdgeDistances()) return;
  const FRect area = GetClientArea();
  const FRect now = GetRectInClient();
  if (area.IsUndefined() || now.IsUndefined()) return;
  FRect next = now;
  // Moving by db - sb restores the stored distance: if the area's bottom goes from 600 to 700 and
  // the stored distance is 0, db is 100 and the frame moves down 100.
  const LONG db = area.bottom - now.bottom;
  const LONG sb = GetBottomDistance();
  // Only a frame near the edge, or one that was near it, follows the edge.
  if (sb < kEdgeReach || db < kEdgeReach) next.OffsetBy(FPoint(0, db - sb));
  const LONG sr = GetRightDistance();
  // Docked, the frame is resized, not moved sideways. One held short of the edge (sr above 0)
  // stays so unless the area has shrunk to it.
  if (!IsDockedFlag()) {
    const LONG dr = area.right - now.right;
    if (sr < kEdgeReach || dr < kEdgeReach) next.OffsetBy(FPoint(dr - sr, 0));
  } else if (sr <= 0 || next.right >= area.right) {
    next.right = area.right;
  }
  if (next != now) MoveWindowToRect(m_hWnd, next, TRUE);
}

BOOL CBgWnd::OnWndMsg(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* result) {
  if (message != WM_KEEP_EDGE_DISTANCE) return CZkvTopChild::OnWndMsg(message, wParam, lParam, result);
  OnKeepDocked();
  *result = 0;
  return TRUE;
}
