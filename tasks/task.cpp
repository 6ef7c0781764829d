#include "tasks/task.h"

#include "tasks/task_control.h"
#include "waypoints/waypoint.h"

BOOL FTask::AppendPoint(const FGeoPoint& position) {
  if (position.IsUndefined()) return 0;
  points_.push_back(position);
  waypoints_.emplace_back();
  return 1;
}

BOOL FTask::AppendWaypoint(const FWaypoint& waypoint) {
  if (!AppendPoint(waypoint.GetGeoPoint())) return 0;
  waypoints_.back() = std::make_unique<FWaypoint>(waypoint);
  return 1;
}

FWaypoint FTask::GetWaypoint(int index) const {
  if (index < 0 || index >= GetPointCount()) return FWaypoint();
  const auto& waypoint = waypoints_[static_cast<size_t>(index)];
  return waypoint ? *waypoint : FWaypoint(points_[static_cast<size_t>(index)], FGridPoint(), CString(), CString());
}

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

FTask::FTask(LONG owner, WORD projectionId) : owner_(owner), projectionId_(projectionId) {}

FTask::~FTask() = default;

FGeoPoint FTask::GetGeoPoint(int index) const {
  return index >= 0 && index < GetPointCount() ? points_[static_cast<size_t>(index)] : FGeoPoint::Undefined();
}

double FTask::GetLegLength(int index) const {
  if (index <= 0 || index >= GetPointCount()) return 0;
  return points_[static_cast<size_t>(index) - 1].DistanceTo(points_[static_cast<size_t>(index)]);
}

double FTask::GetLegProgress(int index, const FGeoPoint& position) const {
  if (index < 0 || index >= GetPointCount()) return 0;
  return GetLegLength(index) - points_[static_cast<size_t>(index)].DistanceTo(position);
}

FTaskControl* FTask::GetZone(int index) const {
  return index >= 0 && static_cast<size_t>(index) < zones_.size() ? zones_[static_cast<size_t>(index)].get() : nullptr;
}

void FTask::SetZoneAt(int index, std::unique_ptr<FTaskControl> zone) {
  if (index < 0 || index >= GetPointCount()) return;
  if (zones_.size() <= static_cast<size_t>(index)) zones_.resize(static_cast<size_t>(index) + 1);
  zones_[static_cast<size_t>(index)] = std::move(zone);
}

void FTask::Clear() {
  points_.clear();
  waypoints_.clear();
  zones_.clear();
  name_.Empty();
}
