#include "replay/barograph_frame.h"

#include "foundation/window_helpers.h"
#include "messages/private_messages.h"
#include "platform/gdi/gdi_types.h"
#include "platform/mfc/client_dc.h"
#include "replay/top_child_edges.h"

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

FRect CBgWnd::GetDockedRect(int otherId) const {
  FRect rect = GetRectInClient();
  const FRect other = GetWindowRectRelativeTo(FindSibling(otherId), ::GetParent(m_hWnd));
  if (!other.IsUndefined() && other.left < rect.right) rect.right = other.left;
  return rect;
}

BOOL CBgWnd::IsDocked() const {
  if (IsIconic()) return FALSE;
  const FRect rect = GetRectInClient();
  const FRect area = GetClientArea();
  return rect.left == area.left && rect.bottom == area.bottom;
}

BOOL CBgWnd::OnWndMsg(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* result) {
  if (message != WM_KEEP_EDGE_DISTANCE) return CZkvTopChild::OnWndMsg(message, wParam, lParam, result);
  KeepEdgeDistance(*this);
  *result = 0;
  return TRUE;
}
