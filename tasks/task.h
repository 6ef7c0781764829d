#pragma once
// FTask: a task, a named sequence of points (start, turn points, finish), each an FTaskEntry
// holding its waypoint, its zone and the length of the leg to it. Beside the points the task
// keeps the list of their labels and an outline drawing through them.
//
// An index outside the task gives null, 0, an empty text or an undefined value, never an error.
#include <memory>
#include <vector>

#include "foundation/object.h"
#include "foundation/string_list.h"
#include "geo/geo_point.h"
#include "geo/grid_point.h"
#include "geo/grid_rect.h"

class FDrawingEntity;
class FGridPolyline;
class FTaskControl;
class FTaskEntry;
class FWaypoint;
class FWaypoints;

class FTask : public FObject {
 public:
  // The most points a task holds: the signed 16-bit point count of the stored task and
  // template blocks.
  static constexpr int kMostPoints = 32767;

  // An empty task of the projection (1: the document's own). With buildStart, option
  // "TASK,BuildFlags,1,1" and the chart's waypoint table, the table's waypoint of the chart's
  // "Start" label becomes its start.
  FTask(BOOL buildStart, WORD projectionId, FWaypoints* chartWaypoints = nullptr,
        const CString& startLabel = CString());
  // A copy of every entry (zones cloned), the name, labels and projection id when the source
  // has at least two points; else an empty task of projection 1.
  FTask(const FTask& source);
  FTask& operator=(const FTask&) = delete;
  ~FTask() override;

  WORD GetProjectionId() const { return projectionId_; }
  CString GetName() const { return name_; }
  void SetName(const CString& name) { name_ = name; }
  const FStringList& GetLabels() const { return labels_; }
  // The polyline through the points, named with the labels joined by "-".
  const FDrawingEntity& GetOutline() const { return *outline_; }

  // --- Points.
  int GetPointCount() const { return static_cast<int>(entries_.size()); }
  FTaskEntry* GetEntry(int index) const;
  FTaskControl* GetZone(int index) const;
  // -2 when the task does not hold the entry.
  int IndexOf(const FTaskEntry* entry) const;
  FTaskEntry* FindEntry(const FTaskEntry* entry) const;
  BOOL IsStart(const FTaskEntry* entry) const;
  BOOL IsTurnPoint(const FTaskEntry* entry) const;
  // The waypoint's grid point (named after the waypoint), geographic point, copy.
  FGridPoint GetGridPoint(int index) const;
  FGeoPoint GetGeoPoint(int index) const;
  FWaypoint GetWaypoint(int index) const;
  CString GetPointLabel(int index) const;
  CString GetPointName(int index) const;
  // The name before its first blank.
  CString GetPointShortName(int index) const;
  // Exact comparison.
  BOOL ContainsLabel(const CString& label) const;
  // The entry's stored leg length, metres.
  double GetLegLength(int index) const;

  // --- Editing.
  // False for a negative index, no entry or a task that holds kMostPoints. Past the end it
  // appends; the legs at and after the index follow. Unless keepName, the label joins the
  // labels and the outline is rebuilt.
  BOOL InsertEntry(int index, std::unique_ptr<FTaskEntry> entry, BOOL keepName);
  BOOL AppendEntry(std::unique_ptr<FTaskEntry> entry);
  // A new entry without zone for the waypoint.
  BOOL InsertWaypoint(int index, const FWaypoint& waypoint, BOOL keepName);
  // The waypoint as the last point, as given (no name made, no zones); false for an undefined
  // position.
  BOOL AppendWaypoint(const FWaypoint& waypoint);
  // Each waypoint with a defined position appended as AppendWaypoint does, the labels and the
  // outline made once after them; false, and nothing appended, when the task would hold more
  // than kMostPoints.
  BOOL AppendWaypoints(const std::vector<FWaypoint>& waypoints);
  // The same for a bare position: a waypoint without label or name.
  BOOL AppendPoint(const FGeoPoint& position);
  // The entry deleted; the leg of the one after it follows. Unless keepOutline, the outline is
  // rebuilt.
  BOOL RemoveEntry(int index, BOOL keepOutline);
  // Out of the task, legs untouched; the caller owns it.
  std::unique_ptr<FTaskEntry> DetachEntry(int index);
  // A point edited by the user: refused for an undefined position; the task is named anew and
  // every point given a default zone.
  BOOL InsertPoint(int index, const FWaypoint& waypoint);
  BOOL AppendPoint(const FWaypoint& waypoint);
  BOOL DeletePoint(int index);
  // The table's waypoint of the label as the last point; false without a table or for a label
  // it does not hold.
  BOOL AppendWaypointByLabel(FWaypoints* table, const CString& label);
  // No points, no name, no labels.
  void Clear();
  void SetZoneAt(int index, std::unique_ptr<FTaskControl> zone);
  void SetLastZone(std::unique_ptr<FTaskControl> zone);

  // --- Legs, directions and distance.
  // The sum of the legs 1 to the last; 0 for fewer than two points.
  double GetDistance() const { return GetDistanceTo(GetPointCount() - 1); }
  // The sum of the legs 1 to n; 0 outside.
  double GetDistanceTo(int n) const;
  // The distance to point n less the great-circle distance from the position to it; 0 outside.
  double GetDistanceAchieved(const FGeoPoint& position, int n) const;
  // The initial great-circle course of the leg ending at the point, as a mathematical angle
  // (radians anticlockwise from east, -pi..pi); 0 for the start and outside.
  double GetLegDirection(int index) const;
  // The leg length to the point less the great-circle distance from the position to it.
  double GetLegProgress(int index, const FGeoPoint& position) const;
  // The distance the task would have with the waypoint inserted at (or put in place of the
  // point at) the index; the task is left as it was. 0 when it cannot be inserted.
  double GetDistanceWithInsert(int index, const FWaypoint& waypoint);
  double GetDistanceWithReplace(int index, const FWaypoint& waypoint);

  // --- Zones.
  // With two points or more, every point given a new default zone from the "TASK" options.
  void BuildZones();
  // With two points or more, every zone turned to its legs: the start towards point 1, each
  // turn point by its neighbours, the finish from the point before it.
  void OrientZones();
  // Every point's waypoint made again in the current projection, its zone following.
  void RefreshWaypoints();
  void RefreshEntries() { RefreshWaypoints(); }

  // --- Geometry.
  void RebuildOutline();
  // The grid points in order, repeats of the last one skipped.
  void FillPolyline(FGridPolyline& polyline) const;
  // The zone's bounds, widened to the point before.
  FGridRect GetEntryBounds(int index) const;
  FGridRect GetBounds() const;
  // The same count and exactly the same grid points in order.
  BOOL HasSamePoints(const FTask* other) const;

  // --- Naming.
  // By "TASK,NameType,0": 1 the labels, else the turn points' names; the labels list made
  // again; with buildZones, default zones follow.
  void MakeName(BOOL buildZones = FALSE);
  void MakeLabelName();
  void MakeFullName();
  void MakeShortName();

  // --- Texts.
  // The distance in the unit of "TaskDistance" ("99990.0" and the unit's label).
  CString FormatDistance() const;
  // "Start", "Finish" or "TP<n>", then " - " and the label when there is one.
  CString GetPointTitle(int index) const;
  // Trace lines of the task and its points; the detail comes back unchanged.
  CString AddDetail(const CString& detail) const;

 private:
  CString BuildFullName(BOOL shortNames) const;
  void RebuildLabels();

  WORD projectionId_;
  CString name_;
  std::vector<std::unique_ptr<FTaskEntry>> entries_;
  FStringList labels_;
  std::unique_ptr<FDrawingEntity> outline_;
};

// A task of one point of another and its neighbours, for a zone preview.
class FVertexTask : public FTask {
 public:
  FVertexTask(const FTask* source, int index);
  void Fill(const FTask* source, int index);
};

// For error details and traces: "<(count) labels 'name'>", "<null>" for none.
CString StrDescribeTask(const FTask* task);
