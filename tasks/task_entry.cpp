#include "tasks/task_entry.h"

#include "foundation/string_map.h"
#include "tasks/task.h"
#include "tasks/task_control.h"

FTaskEntry::FTaskEntry(FTask* task, const FWaypoint& waypoint, std::unique_ptr<FTaskControl> zone)
    : waypoint_(waypoint), task_(task), zone_(std::move(zone)) {}

FTaskEntry::FTaskEntry(FTask* task, const FTaskEntry& source)
    : waypoint_(source.waypoint_), task_(task), zone_(source.zone_ ? source.zone_->Clone() : nullptr) {}

FTaskEntry::~FTaskEntry() = default;

void FTaskEntry::SetZone(std::unique_ptr<FTaskControl> zone) { zone_ = std::move(zone); }

int FTaskEntry::GetIndex() const { return task_ ? task_->IndexOf(this) : -1; }

FStringMap FTaskEntry::GetFields() const {
  FStringMap fields;
  fields.Store("Label", waypoint_.GetLabel());
  fields.Store("Name", waypoint_.GetName());
  fields.Store("GeoCoords", waypoint_.GetGeoPoint().Format());
  return fields;
}

void FTaskEntry::RefreshWaypoint() {
  waypoint_ = FWaypoint(waypoint_.GetGeoPoint(), waypoint_.GetName(), waypoint_.GetLabel());
  if (!zone_) return;
  zone_->SetCentre(waypoint_.GetGridPoint());
  zone_->UpdateGeometry();
}
