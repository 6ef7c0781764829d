#pragma once
// FWaypointDocument: what the waypoint windows and tables ask of the program's document: the
// current chart's waypoints, a new waypoint file for the chart, and whether the current task
// uses a waypoint (such a waypoint is neither edited nor deleted). The program's document
// serves it; they find it as the application's active document.
#include "platform/core/cstring.h"

class FWaypoints;

class FWaypointDocument {
 public:
  virtual ~FWaypointDocument() = default;
  // The current chart's waypoints; null without the chart manager or a waypoint file.
  virtual FWaypoints* GetChartWaypoints() const = 0;
  // The chart manager's new waypoint file for the current chart (the views told when asked);
  // 0 when none was made.
  virtual BOOL NewWaypointFile(BOOL updateViews) = 0;
  // The current task has a point of that label.
  virtual BOOL IsTaskWaypoint(const CString& label) const = 0;
};

// The application's active document as the waypoint folders see it; none without one.
FWaypointDocument* GetWaypointDocument();
