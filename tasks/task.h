#pragma once
// FTask: a task, a named sequence of points (start, turn points, finish), each an FTaskEntry
// holding its waypoint and its zone, kept in the grid of its projection.
#include <memory>
#include <vector>

#include "foundation/object.h"
#include "geo/geo_point.h"

class FTaskControl;
class FTaskEntry;
class FWaypoint;

class FTask : public FObject {
 public:
  // An empty task; owner 0 and the projection id of the flight it belongs to.
  FTask(LONG owner, WORD projectionId);
  // A copy of every entry (zones cloned), the name and the projection id when the source has at
  // least two points; else an empty task of projection 1.
  FTask(const FTask& source);
  FTask& operator=(const FTask&) = delete;
  ~FTask() override;

  WORD GetProjectionId() const { return projectionId_; }
  LONG GetOwner() const { return owner_; }
  CString GetName() const { return name_; }
  void SetName(const CString& name) { name_ = name; }

  // A turn point at the position; 0 and nothing added for an undefined position.
  BOOL AppendPoint(const FGeoPoint& position);
  // A turn point at the waypoint, which it keeps; 0 and nothing added when its position is
  // undefined.
  BOOL AppendWaypoint(const FWaypoint& waypoint);
  // The entry becomes the task's last point; false for none.
  BOOL AppendEntry(std::unique_ptr<FTaskEntry> entry);
  // Null outside the task.
  FTaskEntry* GetEntry(int index) const;
  // -2 when the task does not hold the entry.
  int IndexOf(const FTaskEntry* entry) const;
  // The waypoint a turn point was appended as; for a bare position, a waypoint of that
  // position without name; undefined outside the task.
  FWaypoint GetWaypoint(int index) const;
  int GetPointCount() const { return static_cast<int>(entries_.size()); }
  // No turn points and no name.
  void Clear();
  // Great-circle metres from the first point through each leg to point n (0-based); 0 outside.
  double GetDistanceTo(int n) const;
  // The distance to point n less the great-circle distance from the position to it; 0 for a
  // point outside the task.
  double GetDistanceAchieved(const FGeoPoint& position, int n) const;
  // The undefined point outside the task.
  FGeoPoint GetGeoPoint(int index) const;
  // Great-circle metres from the point before; 0 for the start and outside the task.
  double GetLegLength(int index) const;
  // The sum of the legs; 0 for fewer than two points.
  double GetDistance() const { return GetDistanceTo(GetPointCount() - 1); }
  // The initial great-circle course of the leg ending at the point, as a mathematical angle
  // (radians counter-clockwise from east, -pi..pi); 0 for the start and outside the task.
  double GetLegDirection(int index) const;
  // The leg length to the point less the great-circle distance from the position to it.
  double GetLegProgress(int index, const FGeoPoint& position) const;
  // The distance in the user's unit of "TaskDistance" ("99990.0" and the unit's label).
  CString FormatDistance() const;

  // The point's zone, which decides when a flight achieved it; null outside the task or
  // before one is set. Setting outside the task drops the zone.
  FTaskControl* GetZone(int index) const;
  void SetZoneAt(int index, std::unique_ptr<FTaskControl> zone);

  // The name from the points' names, or (option "TASK,NameType,0" 1) their labels; zones are
  // left as they are.
  void MakeName();
  // Every point's waypoint made again from its position, its zone following.
  void RefreshEntries();
  // With two or more points, every zone turned to its legs: the start towards point 1, each turn
  // point by its neighbours, the finish from the point before it.
  void OrientZones();

 private:
  CString MakeFullName(bool shortNames) const;

  LONG owner_;
  WORD projectionId_;
  CString name_;
  std::vector<std::unique_ptr<FTaskEntry>> entries_;
};
