#pragma once
// FSkorvelanDoc: the program's document, the flight document over the map document. So far:
// the chart accessors the rest of the program calls through the current document (the chart
// manager's answers; null, or projection 1, while there is no chart), and the relay of every
// update hint to the main frame's modeless dialogs, preferred child and tool bar, and the
// current task that flights and analyses ask for.
#include "map/map_document.h"
#include "tasks/current_task.h"

class FAirspace;
class FChart;
class FChartProfileMap;
class FFlightChartManager;
class FWaypoints;

class FSkorvelanDoc : public ROroDocument, public FTaskHolder {
 public:
  FSkorvelanDoc() = default;
  ~FSkorvelanDoc() override = default;

  // The chart manager's current chart; null when there is none.
  FChart* GetCurrentChart() const override;
  void SetCurrentChart(FChart* chart) { currentChart_ = chart; }
  // The chart manager's chart profile map; null without the chart manager.
  FChartProfileMap* GetChartProfileMap() const;
  // The flight document's chart manager (not owned here); null before start-up makes it.
  FFlightChartManager* GetChartManager() const { return chartManager_; }
  void SetChartManager(FFlightChartManager* manager) { chartManager_ = manager; }
  // The current chart's airspace and waypoints; null without the manager or the files.
  FAirspace* GetChartAirspace() const;
  FWaypoints* GetChartWaypoints() const;
  // The current chart's projection; 1 without a chart.
  WORD GetProjectionId() const;

  // The current task (not owned: the task slots own their tasks); null without one.
  FTask* GetCurrentTask() const override { return currentTask_; }
  void SetCurrentTask(FTask* task) { currentTask_ = task; }

  // The views' update, then (but for hints 0 and 41) the main frame's broadcast.
  void UpdateAllViews(CView* sender, LPARAM hint = 0, CObject* hintObject = nullptr) override;

 private:
  FChart* currentChart_ = nullptr;  // not owned
  FFlightChartManager* chartManager_ = nullptr;
  FTask* currentTask_ = nullptr;    // not owned
};

// The document as the flight document; null when the current document is none or another.
FSkorvelanDoc* GetSkorvelanDoc();
