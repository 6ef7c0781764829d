/*
 * Gives the recorder window its fixed-size frame and passes a restore on to its contents. A
 * restore command is first carried out by the base class; the frame then posts itself
 * WM_RECORDER_RESTORED, and on its arrival sends WM_RECORDER_REFRESH_PAGE to its child windows,
 * among which the view refreshes its page.
 */
#include "import_ui/flight_recorder_frame.h"

#include "messages/private_messages.h"
#include "platform/mfc/win_app.h"
#include "platform/win/window.h"
#include "platform/win/window_messages.h"
#include "shell/main_frame.h"

IMPLEMENT_DYNCREATE(FFlightRecorderFrame)

namespace {

// Returning TRUE keeps the enumeration going to the next child window.
BOOL SendRefreshPage(HWND window, LPARAM) {
  ::SendMessage(window, WM_RECORDER_REFRESH_PAGE, 0, 0);
  return TRUE;
}

}  // namespace

BOOL FFlightRecorderFrame::PreCreateWindow(CREATESTRUCT& cs) {
  if (!CMDIChildWnd::PreCreateWindow(cs)) return FALSE;
  // The class and name the main frame registered for the recorder window (its icon).
  auto* main = dynamic_cast<FMainFrame*>(AfxGetMainWnd());
  if (main && !main->GetPairClass(FMainFrame::kRecorderPair).IsEmpty()) {
    cs.lpszClass = main->GetPairClass(FMainFrame::kRecorderPair);
    cs.lpszName = main->GetPairTitle(FMainFrame::kRecorderPair);
  }
  cs.style = WS_CHILD | WS_CLIPSIBLINGS | WS_CAPTION | WS_SYSMENU | WS_MINIMIZEBOX;
  return TRUE;
}

BOOL FFlightRecorderFrame::OnWndMsg(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* result) {
  if (message == WM_SYSCOMMAND) {
    const BOOL handled = CMDIChildWnd::OnWndMsg(message, wParam, lParam, result);
    // Windows uses the low four bits of wParam itself, so they are masked off before the
    // comparison.
    if ((wParam & 0xFFF0) == SC_RESTORE && m_hWnd) PostMessage(WM_RECORDER_RESTORED);
    return handled;
  }
  if (message == WM_RECORDER_RESTORED) {
    ::EnumChildWindows(m_hWnd, &SendRefreshPage, 0);
    *result = 0;
    return TRUE;
  }
  return CMDIChildWnd::OnWndMsg(message, wParam, lParam, result);
}
