/*
 * Runs a bar's window from creation to painting. CreateBar splits the style bits and makes a
 * one-pixel strip; SetBarHeight then grows it and has the frame lay out again. OnWndMsg paints
 * face, borders and contents in that order, and passes idle updates to the derived bar.
 */
#include "platform/mfc/control_bar.h"

#include "platform/gdi/gdi.h"
#include "platform/mfc/frame_wnd.h"
#include "platform/mfc/paint_dc.h"
#include "platform/win/system_metrics.h"

BOOL CControlBar::CreateBar(CWnd* parent, DWORD style, UINT id) {
  barStyle_ = style & CBRS_ALL;
  RECT area{0, 0, 0, 0};
  if (parent) parent->GetClientRect(&area);
  // In a client area 300 high, a bottom bar starts at 299 and covers the last row.
  const LONG top = (barStyle_ & CBRS_ALIGN_BOTTOM) ? area.bottom - 1 : 0;
  return CWnd::CreateEx(0, nullptr, "", (style & ~CBRS_ALL) | WS_CHILD, RECT{0, top, area.right, top + 1}, parent, id);
}

void CControlBar::SetBarHeight(int height) {
  if (!m_hWnd) return;
  RECT now;
  GetWindowRect(&now);
  if (now.bottom - now.top == height) return;
  ::SetWindowPos(m_hWnd, nullptr, 0, 0, now.right - now.left, height, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
  // The cast gives null for a parent that is not a frame, which then gets no new layout.
  if (auto* frame = dynamic_cast<CFrameWnd*>(CWnd::FromHandlePermanent(::GetParent(m_hWnd)))) frame->RecalcLayout();
}

void CControlBar::DrawBorders(CDC* dc) const {
  RECT client;
  GetClientRect(&client);
  dc->FillSolidRect(&client, GetSysColor(COLOR_BTNFACE));
  const COLORREF shadow = GetSysColor(COLOR_BTNSHADOW);
  if (barStyle_ & CBRS_BORDER_TOP) dc->FillSolidRect(0, 0, client.right, 1, shadow);
  if (barStyle_ & CBRS_BORDER_BOTTOM) dc->FillSolidRect(0, client.bottom - 1, client.right, 1, shadow);
}

CWnd* CControlBar::GetOwnerFrame() const {
  if (CFrameWnd* frame = GetParentFrameOf(this)) return frame;
  return CWnd::FromHandle(::GetParent(m_hWnd));
}

BOOL CControlBar::OnWndMsg(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* result) {
  switch (message) {
    case WM_PAINT: {
      CPaintDC dc(this);
      DrawBorders(&dc);
      DrawBar(&dc);
      *result = 0;
      return TRUE;
    }
    // Claiming the erase as done avoids flicker from a background painted twice.
    case WM_ERASEBKGND:
      *result = 1;  // the paint fills the face
      return TRUE;
    case WM_IDLEUPDATECMDUI:
      if (CWnd* owner = GetOwnerFrame()) OnUpdateCmdUI(owner, static_cast<BOOL>(wParam));
      *result = 0;
      return TRUE;
  }
  return CWnd::OnWndMsg(message, wParam, lParam, result);
}
