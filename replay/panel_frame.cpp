#include "replay/panel_frame.h"

#include "foundation/window_helpers.h"
#include "messages/private_messages.h"
#include "replay/top_child_edges.h"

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
  if (!other.IsUndefined() && other.top < rect.bottom) rect.bottom = other.top;
  return rect;
}

BOOL CCPWnd::IsDocked() const {
  if (IsIconic()) return FALSE;
  const FRect rect = GetRectInClient();
  const FRect area = GetClientArea();
  return rect.top == area.top && rect.right == area.right;
}

BOOL CCPWnd::OnWndMsg(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* result) {
  if (message != WM_KEEP_EDGE_DISTANCE) return CZkvTopChild::OnWndMsg(message, wParam, lParam, result);
  KeepEdgeDistance(*this);
  *result = 0;
  return TRUE;
}
