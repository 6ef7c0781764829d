#pragma once
// FFlightDocument: what the flights, their layer and their analyses ask of the program's
// document: the open flights and the current one, the chart a flight is fitted to and the task
// it brings, the replay's time, and the windows that inspect a flight or a thermal. The
// program's document serves it; the windows, dialogs and commands of the folders from flight/ up
// find it as the application's active document (active_flight_document.h), and hand it to the
// model code that works for it.
#include "platform/core/cstring.h"

class CFlight;
class CObject;
class FChartedFlight;
class FFlightList;
class FGeoPoint;
class FGridPoint;
class FProjection;
class FTask;
class FThermalResult;
class FTime;

class FFlightDocument {
 public:
  virtual ~FFlightDocument() = default;
  // The open flights; null without the list.
  virtual FFlightList* GetFlightList() const = 0;
  // The list's current flight; null when none is open.
  virtual CFlight* GetCurrentFlight() const = 0;
  // The current chart, as a flight is fitted to it: whether there is one, its name (empty
  // without) and its projection (null without the chart or the projection).
  virtual BOOL HasCurrentChart() const = 0;
  virtual CString GetCurrentChartName() const = 0;
  virtual const FProjection* GetCurrentChartProjection() const = 0;
  // The current chart is a flight chart whose projection covers the flight's rectangle.
  virtual BOOL DoesCurrentChartProjectFlight(const FChartedFlight& flight) const = 0;
  // The chart manager makes the chart that holds the flight current ("Default" when none
  // does); 0 without the manager.
  virtual BOOL SelectChartForFlight(FChartedFlight& flight) = 0;
  // Null without a current task.
  virtual FTask* GetCurrentTask() const = 0;
  // Takes the task as the current one (a null task changes nothing).
  virtual void SetCurrentTask(FTask* task, CObject* hintObject) = 0;
  // The current task's points the chart's waypoints lack, as temporary waypoints.
  virtual void AddTaskTemporaries() = 0;
  // The elevation of the chart's waypoint nearest to the point (its place in site, its name in
  // name); empty without one.
  virtual CString FindChartSiteElevation(const FGridPoint& point, FGeoPoint* site = nullptr,
                                         CString* name = nullptr) const = 0;
  // The replay control's time; undefined without the control. Setting widens the replay range
  // to a defined time, which becomes the replay time.
  virtual FTime GetReplayTime() const = 0;
  virtual void SetReplayTime(const FTime& time) = 0;
  // The replay is the activity and is not paused.
  virtual BOOL IsReplayRunning() const = 0;
  // The flight's inspect window, placed on the side given, and a thermal's.
  virtual void InspectFlight(CFlight* flight, DWORD placement) = 0;
  virtual void InspectThermal(FThermalResult* result) = 0;
};
