/*
 * Keeps the map's child window filling the room it is given: the whole parent at creation, then
 * the main frame's free rectangle whenever one of the two layout messages arrives. Both go through
 * FitToFreeArea, which hands back the corner held before the move. Only WM_FRAME_LAYOUT_CHANGED
 * turns that corner's shift into a message for the descendants.
 */
#include "shell/map_wnd.h"

#include "messages/private_messages.h"
#include "platform/win/mdi_client.h"
#include "platform/win/window.h"
#include "platform/win/window_messages.h"
#include "shell/child_frame.h"
#include "shell/frame_messages.h"
#include "shell/main_frame.h"
#include "ui/window_helpers.h"

IMPLEMENT_DYNCREATE(CMapWnd)

BOOL CMapWnd::PreCreateWindow(CREATESTRUCT& cs) {
  if (!FSkorvelanChild::PreCreateWindow(cs)) return FALSE;
  RECT area{};
  ::GetClientRect(cs.hwndParent, &area);
  cs.x = area.left;
  cs.y = area.top;
  cs.cx = area.right;
  cs.cy = area.bottom;
  // Assigned, not combined, so no style bit set by the base survives.
  cs.style = WS_CHILD | WS_VISIBLE | WS_CLIPSIBLINGS;
  if (FMainFrame* main = GetMainFrame(); main && !main->GetPairTitle(FMainFrame::kMapPair).IsEmpty())
    title_ = main->GetPairTitle(FMainFrame::kMapPair);
  // The name points into the member, so the text is still there when the window is created after
  // this call returns.
  cs.lpszName = title_;
  return TRUE;
}

BOOL CMapWnd::FitToFreeArea(POINT* oldCorner) {
  FMainFrame* main = GetMainFrame();
  if (!main) return FALSE;
  const FRect free = main->GetFreeClientRect();
  const FRect now = GetWindowRectRelativeTo(m_hWnd, ::GetParent(m_hWnd));
  *oldCorner = POINT{now.left, now.top};
  if (free.IsUndefined() || free == now) return FALSE;
  MoveWindowToRect(m_hWnd, free, TRUE);
  return TRUE;
}

BOOL CMapWnd::OnWndMsg(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* result) {
  switch (message) {
    case WM_MDIACTIVATE:
      *result = HandleByFramework(*this, message, wParam, lParam);
      // The map never covers the other frames, even while it is the active one.
      LowerWithoutActivating(m_hWnd);
      return TRUE;
    case WM_SYSCOMMAND: {
      // The system uses the low four bits itself: 0xF012 must compare as 0xF010.
      const WPARAM command = wParam & 0xFFF0;
      if (command == SC_NEXTWINDOW || command == SC_PREVWINDOW) break;
      *result = 0;
      return TRUE;
    }
    case WM_FIT_MAP_FRAME: {
      POINT corner{};
      FitToFreeArea(&corner);
      *result = 0;
      return TRUE;
    }
    case WM_FRAME_LAYOUT_CHANGED: {
      POINT corner{};
      if (FitToFreeArea(&corner)) {
        const FRect now = GetWindowRectRelativeTo(m_hWnd, ::GetParent(m_hWnd));
        const LONG dx = now.left - corner.x;
        const LONG dy = now.top - corner.y;
        // A corner going from (0, 0) to (200, 0) sends 200 and 0; a change of size alone sends
        // nothing.
        if (dx != 0 || dy != 0) {
          SendToDescendants(m_hWnd, WM_MAP_MOVE_TO_POINT, static_cast<WPARAM>(dx), static_cast<LPARAM>(dy));
        }
      }
      *result = 0;
      return TRUE;
    }
    default:
      break;
  }
  return FSkorvelanChild::OnWndMsg(message, wParam, lParam, result);
}
