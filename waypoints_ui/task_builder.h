#pragma once
// FTaskBuilder: the window of the task-definition activity, as the waypoint browser and the
// waypoint layer offer it their waypoints. The new-task dialog is one.
#include "geo/waypoint.h"

class FTaskBuilder {
 public:
  virtual ~FTaskBuilder() = default;
  // Adds the waypoint at the insertion point; an undefined one is ignored.
  virtual void AddWaypoint(const FWaypoint& waypoint) = 0;
  // The waypoint under the pointer (undefined: none).
  virtual void SetPendingWaypoint(const FWaypoint& waypoint) = 0;

  // The activity's window while a task is being defined and the window is open; null otherwise.
  static FTaskBuilder* FindOpen();
};
