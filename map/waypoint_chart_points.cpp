// The waypoint's constructors that place it on the current chart, through the map document
// above the waypoint value.
#include "geo/waypoint.h"
#include "map/map_document.h"

FWaypoint::FWaypoint(const FGeoPoint& geoPoint, const CString& name, const CString& label)
    : geoPoint_(geoPoint), label_(LabelOrNameStart(label, name)), name_(name) {
  if (const ROroDocument* document = GetActiveMapDocument())
    gridPoint_ = document->GeoToGrid(geoPoint_);
}

FWaypoint::FWaypoint(const FGridPoint& gridPoint, const CString& name, const CString& label, WORD projectionId)
    : gridPoint_(gridPoint), label_(LabelOrNameStart(label, name)), name_(name) {
  if (const ROroDocument* document = GetActiveMapDocument())
    geoPoint_ = document->GridToGeo(gridPoint_, projectionId);
}
