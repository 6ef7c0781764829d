/*
 * Holds the airspace's named positions and finds them by name or by grid position. Both lookups
 * walk the entities of kind kWaypoint and return the first match, or null when the key is empty or
 * undefined.
 */
#include "airspace/airspace_waypoint.h"

#include "airspace/airspace.h"
#include "airspace/airspace_cursor.h"

FAirspaceWaypoint::FAirspaceWaypoint(FAirspaceEntity* owner, const FWaypoint& waypoint, DWORD type)
    : FAirspaceEntity(airspace_kinds::kWaypoint, owner, waypoint.GetName(), waypoint.GetName(), type, 0,
                      FAirspaceLevel(), FAirspaceLevel(), CString()),
      waypoint_(waypoint) {}

// Writes nothing and returns the link position unchanged, so the next entity written is linked
// from the same place and the file has no gap.
LONG FAirspaceWaypoint::Write(FBinaryFile*, LONG linkPosition) { return linkPosition; }

// Case is ignored, so "Abc" finds "ABC"; of several waypoints with one name, the first in cursor
// order wins.
FAirspaceEntity* FAirspace::FindAirspaceWaypoint(const CString& name) const {
  if (name.IsEmpty()) return nullptr;
  FAirspaceCursor cursor(GetEntities());
  while (cursor.NextOfKind(airspace_kinds::kWaypoint)) {
    FAirspaceEntity* entity = cursor.GetCurrentEntity();
    if (entity->GetWaypoint().GetName().CompareNoCase(name) == 0) return entity;
  }
  return nullptr;
}

FAirspaceEntity* FAirspace::FindWaypointAtPoint(const FGridPoint& point) const {
  if (point.IsUndefined()) return nullptr;
  FAirspaceCursor cursor(GetEntities());
  while (cursor.NextOfKind(airspace_kinds::kWaypoint)) {
    FAirspaceEntity* entity = cursor.GetCurrentEntity();
    const FGridPoint at = entity->GetWaypoint().GetGridPoint();
    // Exact comparison without tolerance: a point computed by another route that differs in the
    // last digit is not found.
    if (at.GetX() == point.GetX() && at.GetY() == point.GetY()) return entity;
  }
  return nullptr;
}
