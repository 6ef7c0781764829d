/*
 * Asks the active document first for replay keys and for the extent; without a document, keys take
 * the framework's usual route and the extent is a default FGridRect.
 */
#include "shell/skorvelan_view.h"

#include "geo/grid_rect.h"
#include "messages/private_messages.h"
#include "platform/mfc/win_app.h"
#include "shell/shell_document.h"

IMPLEMENT_DYNCREATE(FSkorvelanView)

BOOL FSkorvelanView::PreTranslateMessage(MSG* msg) {
  if (FShellDocument* document = GetShellDocument(); document && document->PreTranslateReplayKey(msg)) return TRUE;
  return FView::PreTranslateMessage(msg);
}

void FSkorvelanView::OnActivateView(BOOL activate, CView* activateView, CView* deactiveView) {
  FView::OnActivateView(activate, activateView, deactiveView);
  if (!activate) return;
  // Posted, not sent, so the main window handles it after this activation has returned.
  if (CWnd* main = AfxGetMainWnd(); main && main->GetSafeHwnd()) main->PostMessage(WM_ACTIVATE_PREFERRED_CHILD, 0, 0);
}

FGridRect FSkorvelanView::GetDocumentExtent() const {
  const FShellDocument* document = GetShellDocument();
  return document ? document->GetWorkExtent() : FGridRect();
}
