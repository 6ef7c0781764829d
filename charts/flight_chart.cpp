/*
 * Adds a selection area to a chart and tests points and flights against the chart's area and
 * projection.
 */
#include "charts/flight_chart.h"

#include "geo/charted_flight.h"
#include "foundation/reporting.h"
#include "geo/geo_polyline.h"
#include "geo/geo_rect.h"
#include "geo/projection.h"

BOOL FFlightChart::SetDefinition(const CString& definition, const CString& selection) {
  // Kept even when the definition then proves invalid.
  selection_ = selection;
  return ParseDefinition(definition);
}

BOOL FFlightChart::ContainsPoint(const FGeoPoint& point) const {
  if (selection_.IsEmpty()) return GetGeoRect().Contains(point);
  // The polygon is built from the text again at each call.
  return FGeoPolygon(selection_).ContainsPoint(point);
}

BOOL FFlightChart::DoesProjectFlight(const FChartedFlight* flight) const {
  if (!flight) return 0;
  const FProjection* projection = GetProjection();
  if (!projection) {
    ReportLogic("FliChrt:DoesProj:E001", GetName());
    return 0;
  }
  return projection->ContainsGeoRect(flight->GetBoundingGeoRect());
}
