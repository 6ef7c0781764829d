#pragma once
// FFlightChartManager: the flight document's chart manager. It loads the chart definitions at
// start-up, restores the chart of the previous run ("CHART", "Selection"), chooses the chart
// that suits a flight, and holds the current chart's airspace and waypoints (each null when
// the chart has none, or its file failed to load).
#include <memory>

#include "charts/chart_manager.h"

class CFlight;
class FAirspace;
class FFlightChart;
class FWaypoints;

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
  // selection the chart's airspace and waypoints are loaded; 1 only when both loaded.
  BOOL Select(const CString& name, BOOL withContents) override;
  // The first chart (not the default one) that holds the flight, else the one with the largest
  // share of it from a third on, else "Default". 0 without a flight or its rectangle.
  BOOL SelectChartForFlight(CFlight* flight);

  int LoadWaypoints();
  int LoadAirspace();

  // The chart menu's commands.
  void ImportAirspace();
  void SelectAirspaceFile();
  void RevertAirspace();
  BOOL NewWaypointFile(BOOL updateViews);
  void SelectWaypointFile();
  void MergeWaypoints();

  FFlightChart* GetCurrentFlightChart() const;
  FAirspace* GetChartAirspace() const { return airspace_.get(); }
  FWaypoints* GetChartWaypoints() const { return waypoints_.get(); }

 private:
  void UpdateViews(LPARAM hint) const;

  std::unique_ptr<FAirspace> airspace_;
  std::unique_ptr<FWaypoints> waypoints_;
};
