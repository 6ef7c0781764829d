#include "tasks/task.h"

#include "waypoints/waypoint.h"

BOOL FTask::AppendPoint(const FGeoPoint& position) {
  if (position.IsUndefined()) return 0;
  points_.push_back(position);
  return 1;
}

BOOL FTask::AppendWaypoint(const FWaypoint& waypoint) { return AppendPoint(waypoint.GetGeoPoint()); }

double FTask::GetDistanceTo(int n) const {
  if (n < 0 || n >= GetPointCount()) return 0;
  double distance = 0;
  for (size_t i = 1; i <= static_cast<size_t>(n); ++i) distance += points_[i - 1].DistanceTo(points_[i]);
  return distance;
}

double FTask::GetDistanceAchieved(const FGeoPoint& position, int n) const {
  if (n < 0 || n >= GetPointCount()) return 0;
  return GetDistanceTo(n) - position.DistanceTo(points_[static_cast<size_t>(n)]);
}
