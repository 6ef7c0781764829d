/*
 * Keeps one instrument cluster for each open flight after the first and feeds each the fix for a
 * given time. SyncClusters has to run whenever the number of open flights changes, because
 * SetReadings pairs cluster k with flight k + 1 and reports a mismatch. Clusters hold their flight
 * by handle, so a click after the flight has closed does nothing.
 */
#include "replay/instrument_cluster_window.h"

#include "flight_ui/active_flight_document.h"
#include "flight/fix_cursor.h"
#include "flight/flight_document.h"
#include "flight/flight_list.h"
#include "foundation/reporting.h"
#include "messages/str_build.h"
#include "replay/instrument_look.h"
#include "replay/string_ids.h"
#include "ui/window_lists.h"

namespace {

FFlightList* OpenFlights() {
  const FFlightDocument* document = GetFlightDocument();
  return document ? document->GetFlightList() : nullptr;
}

}  // namespace

int FInstrumentClusterWindow::Create(UINT id, CWnd* parent, const RECT& rect) {
  CString name = StrLoad(kIdsInstrumentCluster);
  name.AppendFormat(" %d", number_);
  if (!FWindow::Create(name, WS_CHILD | WS_VISIBLE | WS_CLIPCHILDREN, rect, parent, id, 0)) return 0;
  BOOL fixWindowFailed = FALSE;
  return instruments_.Create(*this, fixWindowFailed) ? 1 : 0;
}

void FInstrumentClusterWindow::SetFix(const FFixCursor& cursor) {
  // The handle is set before the instruments take the cursor, so the cluster already answers for
  // the new flight while they update.
  flight_ = FlightHandle(cursor.GetFlight());
  instruments_.SetFix(cursor);
}

LRESULT FInstrumentClusterWindow::OnChildChanged(WPARAM wParam, LPARAM lParam) {
  if (wParam != 0 || lParam != kFlightLabelClick) return FContainerWindow::OnChildChanged(wParam, lParam);
  if (CFlight* flight = flight_.Get())
    if (FFlightList* flights = OpenFlights()) flights->MakeCurrent(flight);
  return 0;
}

int FInstrumentScrollWindow::Create(UINT id, CWnd* parent, const RECT& rect, FContainerWindow* clamContent) {
  if (!FVScrollWindow::Create(id, parent, rect)) return 0;
  SyncClusters(FRect(rect), clamContent);
  return 1;
}

// Walks the child list from its head, so the index is the order in which clusters were added; an
// index out of range gives null. The cast relies on the content holding nothing but clusters.
FInstrumentClusterWindow* FInstrumentScrollWindow::GetCluster(int index) {
  FWindowList* clusters = GetContent().GetChildList();
  int i = 0;
  for (POSITION at = clusters->GetHeadPosition(); at; ++i) {
    CWnd* window = FWndList::WindowOf(clusters->GetNext(at));
    if (i == index) return static_cast<FInstrumentClusterWindow*>(window);
  }
  return nullptr;
}

void FInstrumentScrollWindow::SyncClusters(const FRect& area, FContainerWindow* clamContent) {
  FFlightList* flights = OpenFlights();
  const int open = flights ? static_cast<int>(flights->GetCount()) : 0;
  FContainerWindow& content = GetContent();
  while (GetClusterCount() >= open && GetClusterCount() > 0) content.DeleteLast();
  const FRect row(0, 0, content.GetClientWidth(), 1);
  // With 4 flights open and 1 cluster left, k runs over 2 and 3 and makes two clusters, for 3 in
  // all. The count grows with each one added, so their numbers are 1 and 2.
  for (int k = GetClusterCount() + 1; k < open; ++k) {
    auto* cluster = new FInstrumentClusterWindow(GetClusterCount());
    if (!cluster->Create(FInstrumentClusterWindow::kId, &content, row)) {
      // A cluster that failed was never added to the content, so it is deleted here. Stopping
      // leaves too few clusters, which SetReadings then reports as E001.
      delete cluster;
      break;
    }
    cluster->FitToContents();
    content.AddVertical(cluster);
  }
  MatchVisibility(clamContent, 0);
  MoveTo(area, FALSE);
  FitToArea(area);
}

void FInstrumentScrollWindow::SetReadings(const FTime& time) {
  FFlightList* flights = OpenFlights();
  const int open = flights ? static_cast<int>(flights->GetCount()) : 0;
  const int count = GetClusterCount();
  int k = 0;
  // The loop stops when either clusters or flights run out, and k then shows which. With 4
  // flights, 3 clusters match; 2 clusters end at k = 2 with 3 < 4, which is E001. With 3 flights
  // and 3 clusters it also ends at k = 2, with one cluster over, which is E002.
  for (; k < count && k + 1 < open; ++k) GetCluster(k)->SetFix(FFixCursor(flights->GetFlightAt(k + 1), time));
  if (k + 1 < open)
    ReportLogic("InstrScrlWnd:SetRdngs:E001", CString());
  else if (k < count)
    ReportLogic("InstrScrlWnd:SetRdngs:E002", CString());
}
