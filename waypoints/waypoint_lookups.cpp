// The waypoint table's lookups by label and by position.
#include <cmath>

#include "geo/geo_point.h"
#include "waypoints/waypoint_record.h"
#include "waypoints/waypoints.h"

namespace {

// One second of arc.
constexpr double kPositionTolerance = 1.0 / 3600.0;

CString WithoutLeadingZeros(const CString& text) {
  int skip = 0;
  while (skip < text.GetLength() && text[skip] == '0') ++skip;
  return text.Mid(skip);
}

}  // namespace

FWaypoint FWaypoints::FindByLabel(const CString& text) {
  const CString wanted = WithoutLeadingZeros(text);
  CTableCursor cursor(this, 0);
  while (cursor.Next()) {
    const FWaypoint waypoint = CWaypointRecord::ReadWaypoint(cursor.GetRecord());
    if (WithoutLeadingZeros(waypoint.GetLabel()).CompareNoCase(wanted) == 0) return waypoint;
  }
  return FWaypoint();
}

FWaypoint FWaypoints::FindByPosition(const FGeoPoint& point) {
  CTableCursor cursor(this, 0);
  while (cursor.Next()) {
    const FWaypoint waypoint = CWaypointRecord::ReadWaypoint(cursor.GetRecord());
    const FGeoPoint& at = waypoint.GetGeoPoint();
    if (std::fabs(at.GetLatitude() - point.GetLatitude()) < kPositionTolerance &&
        std::fabs(at.GetLongitude() - point.GetLongitude()) < kPositionTolerance)
      return waypoint;
  }
  return FWaypoint();
}
