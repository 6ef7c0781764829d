#include "app/skorvelan_doc.h"

#include "app/main_frame.h"
#include "charts/chart.h"
#include "messages/application.h"

WORD FSkorvelanDoc::GetProjectionId() const { return currentChart_ ? currentChart_->GetProjectionId() : 1; }

void FSkorvelanDoc::UpdateAllViews(CView* sender, LPARAM hint, CObject* hintObject) {
  ROroDocument::UpdateAllViews(sender, hint, hintObject);
  // Hint 0 only clears the views' pointer read-outs and 41 follows the pointer: both stay
  // with the views.
  if (hint == 0 || hint == 41) return;
  if (FMainFrame* frame = GetMainFrame()) frame->BroadcastHint(hint, hintObject);
}

FSkorvelanDoc* GetSkorvelanDoc() {
  FApplication* app = GetApplication();
  return app ? dynamic_cast<FSkorvelanDoc*>(app->GetActiveDocument()) : nullptr;
}
