#pragma once
// FChartWaypoints: the current chart's waypoint table as a part the chart manager holds: read
// from the chart's "Waypoints" file at each selection, and the waypoint file commands (new,
// select, merge). Null while the chart has no waypoint file, or its file failed to load. Beside
// the table it holds the table's companion (the task templates), made by the maker it was given.
#include <memory>

#include "charts/chart_contents.h"
#include "platform/core/types.h"
#include "waypoints/waypoint_companion.h"

class FChartManager;
class FFlightChartManager;
class FWaypoints;

class FChartWaypoints : public FChartContents {
 public:
  // Without a maker the table has no companion.
  explicit FChartWaypoints(FChartManager& manager, FWaypointCompanionMaker makeCompanion = {});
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
  // The held table's companion; null without a table or a maker.
  FWaypointCompanion* GetCompanion() const { return companion_.get(); }
  // The manager's part and its table; null without either.
  static FChartWaypoints* Of(const FFlightChartManager* manager);
  static FWaypoints* WaypointsOf(const FFlightChartManager* manager);

 private:
  // The held table's companion made anew and made with its file or read; 1 without a maker.
  BOOL Accompany(BOOL createFile);
  void Drop();

  FChartManager& manager_;
  FWaypointCompanionMaker makeCompanion_;
  std::unique_ptr<FWaypoints> waypoints_;
  // Refers to the table: goes first.
  std::unique_ptr<FWaypointCompanion> companion_;
};
