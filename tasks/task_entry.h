#pragma once
// FTaskEntry: one point of a task, a waypoint with the zone that decides when a flight reached
// it. The entry owns its zone; the task owns its entries.
#include <memory>

#include "foundation/object.h"
#include "waypoints/waypoint.h"

class FStringMap;
class FTask;
class FTaskControl;

class FTaskEntry : public FObject {
 public:
  // For the task (which may be null), until appended to it not yet one of its points.
  FTaskEntry(FTask* task, const FWaypoint& waypoint, std::unique_ptr<FTaskControl> zone = nullptr);
  // The source's waypoint and a clone of its zone, for the task.
  FTaskEntry(FTask* task, const FTaskEntry& source);
  ~FTaskEntry() override;
  FTaskEntry(const FTaskEntry&) = delete;
  FTaskEntry& operator=(const FTaskEntry&) = delete;

  const FWaypoint& GetWaypoint() const { return waypoint_; }
  FTaskControl* GetZone() const { return zone_.get(); }
  // Replaces the zone (null: none).
  void SetZone(std::unique_ptr<FTaskControl> zone);
  FTask* GetTask() const { return task_; }
  void SetTask(FTask* task) { task_ = task; }
  // Its position in its task: -1 without a task, -2 when the task does not hold it.
  int GetIndex() const;
  // "Label", "Name" and "GeoCoords" (latitude, two blanks, longitude): the texts of a list row.
  FStringMap GetFields() const;
  // The waypoint made again from its position, name and label, so that its grid point follows
  // the current projection; the zone is re-centred on it.
  void RefreshWaypoint();

 private:
  FWaypoint waypoint_;
  FTask* task_;
  std::unique_ptr<FTaskControl> zone_;
};
