/*
 * Keeps the flight and transit last posted to the window; the flight is a bare pointer, so it is
 * checked against the document's list on arrival and again on each read.
 */
#include "airspace/transit_view.h"

#include "app/frame_settings.h"
#include "app/posted_flight.h"
#include "messages/private_messages.h"

IMPLEMENT_DYNCREATE(FTransitView)

CObject* FTransitView::GetFlight() {
  if (flight_ && !IsFlightInDocument(flight_)) flight_ = nullptr;
  return flight_;
}

void FTransitView::OnInitialUpdate() {
  CView::OnInitialUpdate();
  SendFrameSettings(this, kFrameTransits, 1185, 8, 0, -1);
}

void FTransitView::OnShowTransits(CObject* flight, LPARAM transit) {
  // Null passes this check and clears the flight, while a refused flight leaves the earlier pair
  // untouched.
  if (flight && !IsFlightInDocument(flight)) return;
  flight_ = flight;
  transit_ = transit;
}

BOOL FTransitView::OnWndMsg(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* result) {
  switch (message) {
    case WM_QUERY_PROCESS:
      *result = kViewId;
      return TRUE;
    case WM_SHOW_TRANSITS:
      OnShowTransits(reinterpret_cast<CObject*>(wParam), lParam);
      *result = 0;
      return TRUE;
    default:
      return CView::OnWndMsg(message, wParam, lParam, result);
  }
}
