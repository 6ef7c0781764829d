/*
 * Fills its client area with solid white and answers WM_QUERY_PROCESS with its view id by
 * returning TRUE; other messages go on to CView.
 */
#include "map/master_view.h"

#include "messages/private_messages.h"
#include "platform/gdi/cdc.h"

IMPLEMENT_DYNCREATE(FMasterView)

void FMasterView::OnDraw(CDC* dc) {
  RECT client{};
  GetClientRect(&client);
  dc->FillSolidRect(&client, RGB(255, 255, 255));
}

BOOL FMasterView::OnWndMsg(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* result) {
  if (message != WM_QUERY_PROCESS) return CView::OnWndMsg(message, wParam, lParam, result);
  *result = kViewId;
  return TRUE;
}
