#pragma once
// FFlightChartManager: the flight document's chart manager. It loads the chart definitions at
// start-up, restores the chart of the previous run ("CHART", "Selection"), chooses the chart
// that suits a flight, and holds the current chart's airspace and waypoints: parts made by the
// airspace and waypoint folders (FChartAirspace, FChartWaypoints) and handed to it by the
// document, each reading its file anew when a chart is selected.
#include <memory>

#include "charts/chart_contents.h"
#include "charts/chart_manager.h"

class FChartedFlight;
class FFlightChart;

class FFlightChartManager : public FChartManager {
 public:
  // A flight goes to the chart that holds at least this share of its rectangle.
  static constexpr double kLeastShare = 0.33;

  // The charts folder is the program folder's "Charts".
  explicit FFlightChartManager(const CString& definitionsPath);
  ~FFlightChartManager() override;

  // Every valid section a chart, "Default" added when missing; then the chart of the previous
  // run is selected, else "Default". The last selection's result.
  BOOL Load() override;
  // A name equal to the current chart's (case counts) changes nothing. After a successful
  // selection the chart's airspace and waypoints are loaded; 1 only when both loaded (a part
  // the manager was not given counts as loaded).
  BOOL Select(const CString& name, BOOL withContents) override;
  // The first chart (not the default one) that holds the flight, else the one with the largest
  // share of it from a third on, else "Default". 0 without a flight or its rectangle.
  BOOL SelectChartForFlight(FChartedFlight* flight);

  // The parts' reads of the current chart's files; 1 without the part.
  int LoadWaypoints();
  int LoadAirspace();

  // The chart's airspace and waypoints, in place of those it held.
  void SetContents(std::unique_ptr<FChartContents> airspace, std::unique_ptr<FChartContents> waypoints);
  FChartContents* GetAirspaceContents() const { return airspace_.get(); }
  FChartContents* GetWaypointContents() const { return waypoints_.get(); }

  FFlightChart* GetCurrentFlightChart() const;

 private:
  void UpdateViews(LPARAM hint) const;

  std::unique_ptr<FChartContents> airspace_;
  std::unique_ptr<FChartContents> waypoints_;
};
