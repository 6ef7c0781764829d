/*
 * Stores the frame settings it is sent, answers the query for the frame's kind from them, and
 * leaves other messages to CMDIChildWnd.
 */
#include "app/docking_frame.h"

#include "messages/private_messages.h"

IMPLEMENT_DYNCREATE(FDockingFrame)

BOOL FDockingFrame::OnWndMsg(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* result) {
  switch (message) {
    case WM_SET_FRAME_SETTINGS:
      // A null lParam leaves the held settings unchanged.
      if (lParam) settings_ = *reinterpret_cast<const FFrameSettings*>(lParam);
      *result = 0;
      return TRUE;
    case WM_QUERY_FRAME_KIND:
      *result = settings_.GetKind();
      return TRUE;
    default:
      return CMDIChildWnd::OnWndMsg(message, wParam, lParam, result);
  }
}
