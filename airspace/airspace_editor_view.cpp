#include "airspace/airspace_editor_view.h"

#include "app/frame_settings.h"
#include "messages/private_messages.h"

IMPLEMENT_DYNCREATE(FAirspaceEditorView)

void FAirspaceEditorView::OnInitialUpdate() {
  CView::OnInitialUpdate();
  SendFrameSettings(this, kFrameAirspaceEditor, 0, 8, 0, -1);
}

BOOL FAirspaceEditorView::OnWndMsg(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* result) {
  if (message != WM_QUERY_PROCESS) return CView::OnWndMsg(message, wParam, lParam, result);
  *result = kActivity;
  return TRUE;
}
