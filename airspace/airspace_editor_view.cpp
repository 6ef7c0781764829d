/*
 * Ties the editor window to its activity: it sends the frame its settings at the start, answers
 * the process query with the activity number, and reports and ends the activity when destroyed.
 */
#include "airspace/airspace_editor_view.h"

#include "app/frame_settings.h"
#include "app/main_frame.h"
#include "app/skorvelan_doc.h"
#include "app/tool_manager.h"
#include "map/map_document.h"
#include "messages/private_messages.h"
#include "messages/update_hints.h"
#include "platform/win/window_messages.h"

IMPLEMENT_DYNCREATE(FAirspaceEditorView)

namespace {


}  // namespace

void FAirspaceEditorView::OnInitialUpdate() {
  CView::OnInitialUpdate();
  SendFrameSettings(this, kFrameAirspaceEditor, 0, 8, 0, -1);
}

BOOL FAirspaceEditorView::OnWndMsg(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* result) {
  // There is no return here, so the base class still handles the destruction.
  if (message == WM_DESTROY) OnDestroyEditor();
  // Closing the activity's window closes the editor's frame with it.
  if (message == WM_SYSCOMMAND && (wParam & 0xFFF0) == SC_CLOSE) {
    if (CWnd* frame = GetParent()) {
      // The close goes to the parent frame and is marked handled, so this view does not process it
      // as well.
      frame->SendMessage(WM_SYSCOMMAND, SC_CLOSE, 0);
      *result = 0;
      return TRUE;
    }
  }
  if (message != WM_QUERY_PROCESS) return CView::OnWndMsg(message, wParam, lParam, result);
  *result = kActivity;
  return TRUE;
}

void FAirspaceEditorView::OnDestroyEditor() {
  FMainFrame* frame = GetMainFrame();
  FSkorvelanDoc* document = GetSkorvelanDoc();
  FProcessManager* processes = document ? document->GetProcessManager() : nullptr;
  if (!frame || !frame->GetSafeHwnd() || !processes) return;
  // The hint is posted, not sent, so the main window handles it later and not inside this view's
  // destruction.
  frame->PostMessage(WM_POST_UPDATE_HINT, kHintDialogClosed, kLayerAirspace);
  processes->EndProcessOfWindow(kActivity, this);
}
