// The waypoint table's lookups by label, by name and by position.
#include <algorithm>
#include <cmath>

#include "geo/geo_point.h"
#include "geo/grid_point.h"
#include "waypoints/waypoint_record.h"
#include "waypoints/waypoint_table_cursor.h"
#include "waypoints/waypoints.h"

namespace {

// One second of arc.
constexpr double kPositionTolerance = 1.0 / 3600.0;

CString WithoutLeadingZeros(const CString& text) {
  int skip = 0;
  while (skip < text.GetLength() && text[skip] == '0') ++skip;
  return text.Mid(skip);
}

bool IsContinuationByte(char c) { return (static_cast<unsigned char>(c) & 0xC0) == 0x80; }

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

FWaypoint FWaypoints::FindByName(const CString& text, int shortest, BOOL caseSensitive) {
  const int length = text.GetLength();
  const int last = shortest < 0 ? length : std::max(shortest, 1);
  for (int n = length; n >= last; --n) {
    // A beginning never ends inside a character.
    if (n < length && IsContinuationByte(text[n])) continue;
    const CString wanted = text.Left(n);
    CTableCursor cursor(this, 0);
    while (cursor.Next()) {
      const FWaypoint waypoint = CWaypointRecord::ReadWaypoint(cursor.GetRecord());
      const CString start = waypoint.GetName().Left(n);
      if (caseSensitive ? start == wanted : start.CompareNoCase(wanted) == 0) return waypoint;
    }
  }
  return FWaypoint();
}

std::unique_ptr<CWaypointRecord> FWaypoints::FindNearest(const FGridPoint& point) {
  if (point.IsUndefined()) return nullptr;
  LONG nearest = 0;
  double best = 0;
  CTableCursor cursor(this, 0);
  while (cursor.Next()) {
    const FGridPoint at = CWaypointRecord::ReadWaypoint(cursor.GetRecord()).GetGridPoint();
    const double dx = at.GetX() - point.GetX();
    const double dy = at.GetY() - point.GetY();
    const double distance = dx * dx + dy * dy;
    if (nearest == 0 || distance < best) {
      nearest = cursor.GetRecordNumber();
      best = distance;
    }
  }
  if (nearest == 0) return nullptr;
  return FWaypointTableCursor(this, nearest).GetWaypointRecord();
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
