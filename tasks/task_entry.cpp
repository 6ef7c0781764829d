/*
 * Keeps a task point's waypoint, zone and leg length together. Position and directions are asked
 * of the task through task_, so they follow its current order, while the leg is stored and changes
 * only when ComputeLeg runs. The zone refers back to its entry, so each way of setting it must
 * name this entry as owner.
 */
#include "tasks/task_entry.h"

#include "geo/angle.h"
#include "geo/geometry_constants.h"
#include "tasks/task.h"
#include "tasks/task_control.h"

FTaskEntry::FTaskEntry(FTask* task, const FWaypoint& waypoint, std::unique_ptr<FTaskControl> zone)
    : FEntity(waypoint.GetName(), nullptr), waypoint_(waypoint), task_(task) {
  SetZone(std::move(zone));
}

FTaskEntry::FTaskEntry(FTask* task, const FTaskEntry* source)
    : FEntity(source ? source->waypoint_.GetName() : CString(), nullptr),
      waypoint_(source ? source->waypoint_ : FWaypoint()),
      task_(task),
      legLength_(source ? source->legLength_ : 0) {
  // Cloned for this entry, as a zone has one owner.
  if (source && source->zone_) zone_ = source->zone_->Clone(this);
}

FTaskEntry::~FTaskEntry() = default;

void FTaskEntry::SetZone(std::unique_ptr<FTaskControl> zone) {
  zone_ = std::move(zone);
  if (zone_) zone_->SetOwnerEntry(this);
}

int FTaskEntry::GetIndex() const { return task_ ? task_->IndexOf(this) : -1; }

void FTaskEntry::ComputeLeg() {
  const int index = GetIndex();
  // A start keeps whatever leg it had.
  if (index <= 0) return;
  const FGeoPoint previous = task_->GetGeoPoint(index - 1);
  const FGeoPoint own = waypoint_.GetGeoPoint();
  legLength_ = previous.IsUndefined() || own.IsUndefined() ? -1 : previous.DistanceTo(own);
}

double FTaskEntry::GetLegDirection() const { return task_ ? task_->GetLegDirection(GetIndex()) : 0; }

double FTaskEntry::GetZoneDirection() const {
  const int index = GetIndex();
  if (!task_ || index < 0) return 0;
  const int count = task_->GetPointCount();
  if (count < 2) return 0;
  if (index == 0) return task_->GetLegDirection(1);
  if (index == count - 1) return task_->GetLegDirection(index);
  const double in = NormaliseAngle(task_->GetLegDirection(index));
  const double out = NormaliseAngle(task_->GetLegDirection(index + 1));
  // The bisector of the reversed leg in and the leg out: in 0 and out pi/2 give 3pi/4, in pi/2 and
  // out 0 give -pi/4.
  return NormaliseAngle(out >= in ? (in + out + kPi) / 2 : (in + out - kPi) / 2);
}

double FTaskEntry::GetLegPercent() const {
  const double distance = task_ ? task_->GetDistance() : 0;
  return distance == 0 ? 0 : 100 * legLength_ / distance;
}

FGridRect FTaskEntry::GetZoneBounds() const {
  return zone_ ? zone_->GetBounds() : FGridRect(FGridPoint(), FGridPoint());
}

void FTaskEntry::RefreshWaypoint() {
  // The zone is recentred afterwards, or it would stay at the old grid point.
  waypoint_ = FWaypoint(waypoint_.GetGeoPoint(), waypoint_.GetName(), waypoint_.GetLabel());
  if (!zone_) return;
  zone_->SetCentre(waypoint_.GetGridPoint());
  zone_->UpdateGeometry();
}
