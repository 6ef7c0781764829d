#pragma once
// FChartWaypoints: the current chart's waypoint table as a part the chart manager holds: read
// from the chart's "Waypoints" file at each selection, and the waypoint file commands (new,
// select, merge). Null while the chart has no waypoint file, or its file failed to load.
#include <memory>

#include "charts/chart_contents.h"
#include "platform/core/types.h"

class FChartManager;
class FFlightChartManager;
class FWaypoints;

class FChartWaypoints : public FChartContents {
 public:
  explicit FChartWaypoints(FChartManager& manager);
  ~FChartWaypoints() override;

  int Load() override { return LoadWaypoints(); }
  // The table of the chart's "Waypoints" file in place of the one held, kept only when the load
  // succeeded with a file; the load's result.
  int LoadWaypoints();
  // The chart menu's commands.
  BOOL NewWaypointFile(BOOL updateViews);
  void SelectWaypointFile();
  void MergeWaypoints();

  FWaypoints* GetChartWaypoints() const { return waypoints_.get(); }
  // The manager's part and its table; null without either.
  static FChartWaypoints* Of(const FFlightChartManager* manager);
  static FWaypoints* WaypointsOf(const FFlightChartManager* manager);

 private:
  FChartManager& manager_;
  std::unique_ptr<FWaypoints> waypoints_;
};
