#pragma once
// FBarographTrace: one flight's heights along the barograph's time axis, sampled into the
// window's 30-second columns, with its task-point and track-selection markers, its strip of
// thermal results and its strip of the track the map draws. The flight is held by its handle:
// a flight that left the document's list makes every operation do nothing.
// FBarographTraceList owns a window's traces; its first is the reference trace.
#include <memory>
#include <vector>

#include "flight/flight_handle.h"
#include "foundation/dword_list.h"
#include "foundation/integer_range.h"
#include "foundation/object.h"
#include "foundation/point.h"
#include "foundation/pointer_list.h"

class CDC;
class CFlight;
class FBarographStep;
class FBarographWindow;
class FFlightLayer;
class FIndexRange;
class FRect;
class FThermalResult;

class FBarographTrace : public FObject {
 public:
  struct Column {
    DWORD fix = 0;     // the last fix sampled into the column
    LONG height = 0;   // pixels above the base line
  };

  FBarographTrace(FBarographWindow* window, FFlightHandle flight, double base, double switchLevel, double scale);
  ~FBarographTrace() override;

  virtual void PrepareShading(const FRect&) {}
  // Fills every column down to the base line with fill, draws the curve with line.
  virtual void Draw(CDC* dc, BOOL fill, BOOL line);
  virtual void SetThreshold(LONG) {}
  virtual void DrawThreshold(CDC*, const FPoint&) {}
  virtual void DrawTrialRuns(CDC*) {}
  // Undefined for a height trace.
  virtual FIntegerRange GetVerticalRange(const FPoint&) const { return FIntegerRange(); }

  void BuildArray(double base, double switchLevel, double scale);
  // The flight while the document's list holds it, else null.
  CFlight* GetFlight() const { return flight_.Get(); }
  FBarographWindow* GetWindow() const { return window_; }
  void SetColumn(LONG column, LONG height, DWORD fix);
  void SetColumnFromStep(LONG column, const FBarographStep& step);
  const Column* GetColumnAt(LONG column) const;
  LONG ColumnOfFix(DWORD fix) const;
  FIntegerRange ColumnPairOfFix(DWORD fix) const;
  FIntegerRange GetColumnRange() const { return FIntegerRange(firstColumn_, lastColumn_); }
  FIntegerRange ColumnRangeOfFixes(const FIndexRange& fixes) const;
  // The first inspectable thermal result of the flight over the column; null when none.
  const FThermalResult* ResultAtColumn(LONG column) const;

  void DrawColumn(CDC* dc, const FPoint& origin, LONG column, BOOL fill, BOOL line);
  void DrawTaskMarkers(CDC* dc);
  void DrawSelectionMarkers(CDC* dc);
  void DrawMarker(CDC* dc, LONG column, BOOL task);
  void DrawResults(CDC* dc);
  void DrawResult(CDC* dc, const FThermalResult* result, BOOL highlight);
  void DrawMapTrackStrip(CDC* dc);
  // Each returns the previous list.
  FDWORDList UpdateTaskMarkers();
  FDWORDList UpdateSelectionMarkers();
  // Markers that went are restored from the window's bitmap, new ones drawn.
  void RefreshTaskMarkers(CDC* dc);
  void RefreshSelectionMarkers(CDC* dc);
  const FDWORDList& GetTaskMarkers() const { return taskMarkers_; }
  const FDWORDList& GetSelectionMarkers() const { return selectionMarkers_; }
  CString GetFlightFileName() const;

 protected:
  // The step that samples the trace's values, and the error sites of its build.
  virtual std::unique_ptr<FBarographStep> MakeStep(double base, double switchLevel, double scale) const;
  virtual const char* BuildSite(int number) const;
  // What a built trace adds for each column filled from the step.
  virtual void OnColumnStored(LONG, const FBarographStep&) {}
  // The flight's first two colours (the task's with task).
  void GetMarkerColours(BOOL task, COLORREF& first, COLORREF& second) const;
  void RefreshMarkers(CDC* dc, const FDWORDList& previous, const FDWORDList& current, BOOL task);

  FBarographWindow* window_;  // not owned
  FFlightHandle flight_;
  FDWORDList taskMarkers_{TRUE};
  FDWORDList selectionMarkers_{TRUE};
  LONG firstColumn_ = -1;
  LONG lastColumn_ = -1;
  std::unique_ptr<std::vector<Column>> columns_;
};

class FBarographTraceList : public FObjectList {
 public:
  FBarographTrace* GetTrace(int index) const;
  FBarographTrace* GetFirstTrace() const { return GetTrace(0); }
  FBarographTrace* GetLastTrace() const { return GetTrace(static_cast<int>(GetCount()) - 1); }
  // The trace of the flight, or of the first flight the result belongs to; null when none.
  FBarographTrace* FindTraceOfFlight(const CFlight* flight) const;
  FBarographTrace* FindTraceOfResult(const FThermalResult* result) const;
};
