/*
 * Opens the map child frame maximised when no show command is given (-1) and answers
 * WM_QUERY_FRAME_KIND with 0, leaving other messages to CMDIChildWnd.
 */
#include "app/map_wnd.h"

#include "messages/private_messages.h"
#include "platform/win/window_messages.h"

IMPLEMENT_DYNCREATE(CMapWnd)

void CMapWnd::ActivateFrame(int showCommand) {
  CMDIChildWnd::ActivateFrame(showCommand == -1 ? SW_SHOWMAXIMIZED : showCommand);
}

BOOL CMapWnd::OnWndMsg(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* result) {
  if (message != WM_QUERY_FRAME_KIND) return CMDIChildWnd::OnWndMsg(message, wParam, lParam, result);
  *result = 0;
  return TRUE;
}
