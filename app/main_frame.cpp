/*
 * Searches the registered dialogs by kind, records the application's activation and computes where
 * dialogs go. The area functions take a plain window handle and build on each other: the client's
 * width gives the margin, the margin gives the work area, and both shape the dialog area.
 */
#include "app/main_frame.h"

#include <algorithm>

#include "foundation/window_helpers.h"
#include "messages/private_messages.h"
#include "platform/mfc/win_app.h"
#include "platform/win/system_metrics.h"
#include "platform/win/window_messages.h"

namespace {

HWND ClientOf(HWND frame) {
  HWND top = frame ? ::GetTopWindow(frame) : nullptr;
  return top ? top : frame;
}

}  // namespace

CWnd* FMainFrame::FindChildByKind(int kind) const {
  if (kind == 0) return nullptr;
  // GetNext moves pos on before the window is asked; entries without a window handle are passed
  // over.
  for (POSITION pos = windowList_.GetHeadPosition(); pos;) {
    CWnd* window = FWndList::WindowOf(windowList_.GetNext(pos));
    if (window && window->m_hWnd &&
        static_cast<int>(::SendMessage(window->m_hWnd, WM_QUERY_WINDOW_KIND, 0, 0)) == kind)
      return window;
  }
  return nullptr;
}

int FMainFrame::GetScreenMargin() const { return ScreenMarginOf(m_hWnd); }

FRect FMainFrame::GetScreenWorkRect() const { return ScreenWorkRectOf(m_hWnd); }

FRect FMainFrame::GetDialogArea() const { return DialogAreaOf(m_hWnd); }

BOOL FMainFrame::OnWndMsg(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* result) {
  // The state is noted in passing; the base class still handles the message.
  if (message == WM_ACTIVATEAPP) applicationActive_ = wParam ? TRUE : FALSE;
  return CMDIFrameWnd::OnWndMsg(message, wParam, lParam, result);
}

FMainFrame* GetMainFrame() { return dynamic_cast<FMainFrame*>(AfxGetMainWnd()); }

int ScreenMarginOf(HWND frame) {
  const LONG width = GetClientRectOrUndefined(ClientOf(frame)).Size().x;
  if (width >= 1024) return 30;
  if (width < 800) return 10;
  return 20;
}

FRect ScreenWorkRectOf(HWND frame) {
  const LONG margin = ScreenMarginOf(frame);
  return FRect(margin, margin, ::GetSystemMetrics(SM_CXSCREEN) - margin,
               ::GetSystemMetrics(SM_CYSCREEN) - margin - 20);
}

FRect DialogAreaOf(HWND frame) {
  const HWND client = ClientOf(frame);
  FRect area = GetClientRectOrUndefined(client);
  if (area.IsUndefined()) area = FRect(0, 0, 0, 0);
  // A 900 x 620 client keeps its size and, less a margin of 20 on every side, gives 860 x 580; a
  // 700 x 500 one is raised to 800 x 600 and gives 780 x 580.
  area.right = std::clamp<LONG>(area.right, 800, 1024);
  area.bottom = std::clamp<LONG>(area.bottom, 600, 648);
  area.Inflate(-ScreenMarginOf(frame));
  const FRect screen = GetWindowRectOrUndefined(client);
  if (!screen.IsUndefined()) area.CentreOnRect(screen);
  // This comes last because centring on a client near the screen's edge can push the area out of
  // the work area.
  area.MoveInside(ScreenWorkRectOf(frame));
  return area;
}
