/*
 * Shows the map position in a status bar pane and keeps its text and enabled state in step with
 * the frame and the active map document. The constructor registers the pane handlers, Create makes
 * the panes, and the position calls then write to pane 1.
 */
#include "shell/flight_status_bar.h"

#include "foundation/dword_option.h"
#include "geo/geo_point.h"
#include "map/map_document.h"
#include "platform/mfc/cmd_target.h"
#include "platform/win/painting.h"
#include "shell/main_frame.h"

namespace {

const UINT kFlightIndicators[] = {ID_SEPARATOR, FFlightStatusBar::kPositionPane};

void UpdatePositionPane(CCmdUI* ui) {
  if (!FMainFrame::IsReady()) return;
  const ROroDocument* doc = GetActiveMapDocument();
  if (doc) ui->Enable(doc->GetTitleKind() != 0);
}

}  // namespace

FFlightStatusBar::FFlightStatusBar() {
  OnUpdateCommandUI(kPositionPane, UpdatePositionPane);
  OnUpdateCommandUI(kSecondPositionPane, UpdatePositionPane);
}

BOOL FFlightStatusBar::Create(CWnd* frame) {
  // Only the lowest bit counts: 1 or 3 shows the bar, 0 or 2 creates it hidden.
  const BOOL visible = FDwordOption("SETTINGS", "StatusBar", 1).GetValue() & 1;
  if (!CStatusBar::Create(frame, WS_CHILD | CBRS_BOTTOM | (visible ? WS_VISIBLE : 0), AFX_IDW_STATUS_BAR)) return FALSE;
  if (!SetIndicators(kFlightIndicators, 2)) return FALSE;
  SetPaneText(1, "", TRUE);
  return TRUE;
}

void FFlightStatusBar::ShowPosition(const FGeoPoint& point) {
  if (!FMainFrame::IsReady() || !m_hWnd) return;
  SetPaneText(1, point.Format(), TRUE);
  ::UpdateWindow(m_hWnd);
}

void FFlightStatusBar::ClearPosition() {
  // Pane 1 is there once SetIndicators has made both panes; before that there is nothing to clear.
  if (GetCount() > 1) SetPaneText(1, "", TRUE);
}

BOOL FFlightStatusBar::OnWndMsg(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* result) {
  if (message == WM_NCHITTEST) {
    FMainFrame* frame = GetMainFrame();
    FDocument* doc = GetActiveMapDocument();
    // Windows hit-tests as the pointer moves over the bar, so the views are updated with hint 0
    // then.
    if (frame && frame->IsApplicationActive() && doc) doc->CallUpdateAllViews(nullptr, 0, nullptr);
  }
  return FStatusBar::OnWndMsg(message, wParam, lParam, result);
}
