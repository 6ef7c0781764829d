/*
 * Connects the document's drawn views with the replay, the main window and the document's work.
 * Keys go to the replay before the base view, and an activated view asks the main window to bring
 * the preferred child forward. The extent is gathered from flights and task in grid coordinates.
 */
#include "app/skorvelan_view.h"

#include "app/skorvelan_doc.h"
#include "charts/chart.h"
#include "flight/flight.h"
#include "flight/flight_list.h"
#include "geo/geo_point.h"
#include "messages/private_messages.h"
#include "platform/mfc/win_app.h"
#include "replay/replay_control.h"
#include "tasks/task.h"

IMPLEMENT_DYNCREATE(FSkorvelanView)

namespace {
// The margin around the flights and the task, in metres.
constexpr double kExtentMargin = 2000;
}  // namespace

BOOL FSkorvelanView::PreTranslateMessage(MSG* msg) {
  if (const FSkorvelanDoc* document = GetSkorvelanDoc())
    if (CReplayControl* replay = document->GetReplayControl(); replay && replay->PreTranslateKey(msg)) return TRUE;
  return FView::PreTranslateMessage(msg);
}

void FSkorvelanView::OnActivateView(BOOL activate, CView* activateView, CView* deactiveView) {
  FView::OnActivateView(activate, activateView, deactiveView);
  if (!activate) return;
  // Posted, so the request is handled only after this activation has finished.
  if (CWnd* main = AfxGetMainWnd(); main && main->GetSafeHwnd()) main->PostMessage(WM_ACTIVATE_PREFERRED_CHILD, 0, 0);
}

FGridRect FSkorvelanView::GetDocumentExtent() const {
  const FSkorvelanDoc* document = GetSkorvelanDoc();
  if (!document) return FGridRect();
  FGridRect extent;
  if (const FFlightList* flights = document->GetFlightList()) {
    // The list ends at the first null flight.
    for (int i = 0; const CFlight* flight = flights->GetFlightAt(i); ++i) extent.Include(flight->GetBoundingGridRect());
  }
  if (const FTask* task = document->GetCurrentTask()) {
    for (int i = 0; i < task->GetPointCount(); ++i) extent.Include(document->GeoToGrid(task->GetGeoPoint(i)));
  }
  // The chart's rectangle is returned as it is; only flights and task get the margin.
  if (extent.IsUndefined()) {
    const FChart* chart = document->GetCurrentChart();
    return chart ? chart->GetGridRect() : FGridRect();
  }
  extent.Inflate(kExtentMargin, kExtentMargin);
  return extent;
}
