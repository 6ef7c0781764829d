/*
 * Sends the frame its settings once the base view's initial update has run.
 */
#include "notam/notam_briefing_view.h"

#include "app/frame_settings.h"

IMPLEMENT_DYNCREATE(FNotamBriefingView)

void FNotamBriefingView::OnInitialUpdate() {
  CView::OnInitialUpdate();
  SendFrameSettings(this, kFrameNotamBriefing, 1153, 8, 0, -1);
}
