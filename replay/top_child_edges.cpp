/*
 * Moves a frame within its parent's client area so that its right and bottom edges regain their
 * kept distances.
 */
#include "replay/top_child_edges.h"

#include "platform/win/window.h"
#include "shell/top_child.h"
#include "ui/window_helpers.h"

void KeepEdgeDistance(CZkvTopChild& frame) {
  // Before its first placement a frame has no distances to keep.
  if (frame.IsIconic() || !frame.HasEdgeDistances()) return;
  const HWND client = ::GetParent(frame.m_hWnd);
  const FRect area = GetClientRectOrUndefined(client);
  const FRect now = GetWindowRectRelativeTo(frame.m_hWnd, client);
  if (area.IsUndefined() || now.IsUndefined()) return;
  // With the area's right edge at 1000, a kept distance of 20 and the frame's right edge at 900,
  // dx is 80.
  const LONG dx = (area.right - frame.GetRightDistance()) - now.right;
  const LONG dy = (area.bottom - frame.GetBottomDistance()) - now.bottom;
  if (dx == 0 && dy == 0) return;
  MoveWindowToRect(frame.m_hWnd, FRect(now.left + dx, now.top + dy, now.right + dx, now.bottom + dy), TRUE);
}
