/*
 * Hands the docking frame its settings when the view is first updated.
 */
#include "airspace/airspace_browser_view.h"

IMPLEMENT_DYNCREATE(FAirspaceBrowserFrame)
IMPLEMENT_DYNCREATE(FAirspaceBrowserView)

void FAirspaceBrowserView::OnInitialUpdate() {
  CView::OnInitialUpdate();
  SendFrameSettings(this, kFrameAirspaceBrowser, 1229, 1, -1, 50);
}
