#include "app/skorvelan_view.h"

#include "app/skorvelan_doc.h"
#include "charts/chart.h"
#include "flight/flight.h"
#include "flight/flight_list.h"
#include "geo/geo_point.h"
#include "tasks/task.h"

namespace {
// The margin around the flights and the task, in metres.
constexpr double kExtentMargin = 2000;
}  // namespace

FGridRect FSkorvelanView::GetDocumentExtent() const {
  const FSkorvelanDoc* document = GetSkorvelanDoc();
  if (!document) return FGridRect();
  FGridRect extent;
  if (const FFlightList* flights = document->GetFlightList()) {
    for (int i = 0; const CFlight* flight = flights->GetFlightAt(i); ++i) extent.Include(flight->GetBoundingGridRect());
  }
  if (const FTask* task = document->GetCurrentTask()) {
    for (int i = 0; i < task->GetPointCount(); ++i) extent.Include(document->GeoToGrid(task->GetGeoPoint(i)));
  }
  if (extent.IsUndefined()) {
    const FChart* chart = document->GetCurrentChart();
    return chart ? chart->GetGridRect() : FGridRect();
  }
  extent.Inflate(kExtentMargin, kExtentMargin);
  return extent;
}
