#include "app/skorvelan_main.h"

#include "app/skorvelan_doc.h"
#include "app/string_ids.h"
#include "messages/private_messages.h"
#include "platform/win/window_messages.h"

BOOL FSkorvelanMain::OnCommand(WPARAM wParam, LPARAM lParam) {
  switch (LOWORD(wParam)) {
    case kCmdBarograph:
      OpenBarograph();
      return TRUE;
    case kCmdPanel:
      OpenPanel();
      return TRUE;
    default:
      return FMainFrame::OnCommand(wParam, lParam);
  }
}

BOOL FSkorvelanMain::OnWndMsg(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* result) {
  // The document's contents close (with their questions) before the window goes.
  if (message == WM_CLOSE)
    if (FSkorvelanDoc* document = GetSkorvelanDoc()) document->CloseContents(reinterpret_cast<CObject*>(1));
  if (message != WM_RUN_DOCUMENT_ACTIONS) return FMainFrame::OnWndMsg(message, wParam, lParam, result);
  if (MDIGetActive())
    if (FSkorvelanDoc* document = GetSkorvelanDoc()) document->RunDeferredActions(static_cast<int>(wParam), lParam);
  *result = 0;
  return TRUE;
}
