/*
 * Message handling shared by the program's MDI child frames, and the plain frame built on it.
 * FChildFrame::OnWndMsg deals with help and hit testing, then passes the rest to
 * HandleChildMessage, which answers the kind query and sizing and leaves other messages to the
 * framework.
 */
#include "shell/child_frame.h"

#include "map/map_document.h"
#include "messages/private_messages.h"
#include "platform/mfc/framework_ids.h"
#include "platform/mfc/win_app.h"
#include "platform/win/window.h"
#include "platform/win/window_messages.h"
#include "shell/frame_messages.h"
#include "shell/main_frame.h"

IMPLEMENT_DYNCREATE(FChildFrame)

void ClearMapReadOuts() {
  FMainFrame* frame = GetMainFrame();
  if (!frame || !FMainFrame::IsReady() || !frame->IsApplicationActive()) return;
  // The null sender leaves no view out of the update.
  if (FDocument* doc = GetActiveMapDocument()) doc->CallUpdateAllViews(nullptr, 0, nullptr);
}

void RaiseWhenMinimised(HWND frame) {
  if (::IsIconic(frame)) RaiseWithoutActivating(frame);
}

LRESULT HandleByFramework(CMDIChildWnd& frame, UINT message, WPARAM wParam, LPARAM lParam) {
  LRESULT result = 0;
  // The qualified call bypasses the virtual override, which would otherwise lead back here without
  // end.
  if (!frame.CMDIChildWnd::OnWndMsg(message, wParam, lParam, &result)) result = frame.Default();
  return result;
}

LRESULT HandleChildSize(CMDIChildWnd& frame, WPARAM wParam, LPARAM lParam) {
  const LRESULT result = HandleByFramework(frame, WM_SIZE, wParam, lParam);
  RaiseWhenMinimised(frame.m_hWnd);
  return result;
}

BOOL HandleChildMessage(CMDIChildWnd& frame, LRESULT kind, UINT message, WPARAM wParam, LPARAM lParam, LRESULT* result) {
  switch (message) {
    case WM_QUERY_FRAME_KIND:
      *result = kind;
      return TRUE;
    case WM_SIZE:
      *result = HandleChildSize(frame, wParam, lParam);
      return TRUE;
    default:
      return frame.CMDIChildWnd::OnWndMsg(message, wParam, lParam, result);
  }
}

BOOL FChildFrame::PreCreateWindow(CREATESTRUCT& cs) {
  // Removal comes last, so a bit in both masks ends up cleared.
  cs.style = (cs.style | addStyle_) & ~removeStyle_;
  return CMDIChildWnd::PreCreateWindow(cs);
}

BOOL FChildFrame::OnWndMsg(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* result) {
  switch (message) {
    case WM_COMMANDHELP:
      // When minimised, without a help id or with a nonzero lParam, the message goes on to the
      // framework.
      if (!IsIconic() && lParam == 0 && settings_.GetHelpId() != 0) {
        if (CWinApp* app = AfxGetApp()) app->WinHelp(kHelpTopicBase + static_cast<DWORD>(settings_.GetHelpId()), HELP_CONTEXT);
        *result = 1;
        return TRUE;
      }
      break;
    case WM_NCHITTEST:
      // Leaves the switch rather than returning, so the hit test still gets its usual answer.
      ClearMapReadOuts();
      break;
    default:
      break;
  }
  return HandleChildMessage(*this, settings_.GetKind(), message, wParam, lParam, result);
}
