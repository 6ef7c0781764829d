// The waypoint's constructors that place it on the current chart, through the map the program
// shows.
#include "geo/active_map.h"
#include "geo/waypoint.h"

FWaypoint::FWaypoint(const FGeoPoint& geoPoint, const CString& name, const CString& label)
    : geoPoint_(geoPoint), label_(LabelOrNameStart(label, name)), name_(name) {
  if (const FActiveMap* map = GetActiveMap()) gridPoint_ = map->GeoToGrid(geoPoint_);
}

FWaypoint::FWaypoint(const FGridPoint& gridPoint, const CString& name, const CString& label, WORD projectionId)
    : gridPoint_(gridPoint), label_(LabelOrNameStart(label, name)), name_(name) {
  if (const FActiveMap* map = GetActiveMap()) geoPoint_ = map->GridToGeo(gridPoint_, projectionId);
}
