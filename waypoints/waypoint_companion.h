#pragma once
// FWaypointCompanion: a file kept beside a waypoint file and named after it (the chart's task
// templates), held beside the table by whoever holds the table: made when the waypoint file is
// made, read when it is loaded. A higher folder fills it in; this folder only calls it.
#include <functional>
#include <memory>

#include "platform/core/types.h"

class FWaypoints;

class FWaypointCompanion {
 public:
  virtual ~FWaypointCompanion() = default;
  // After the waypoint file was made: the companion's file made too. 0 counts the new waypoint
  // file as failed.
  virtual BOOL CreateFile() = 0;
  // After the waypoint file was read. 0 counts the load as failed.
  virtual BOOL Load() = 0;
};

// The companion of the table, living no longer than it; null when none could be made.
using FWaypointCompanionMaker = std::function<std::unique_ptr<FWaypointCompanion>(FWaypoints&)>;
