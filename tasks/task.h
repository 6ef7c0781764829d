#pragma once
// FTask: a task, a named sequence of turn points, kept in the grid of its projection.
#include <vector>

#include "foundation/object.h"
#include "geo/geo_point.h"

class FTask : public FObject {
 public:
  // An empty task; owner 0 and the projection id of the flight it belongs to.
  FTask(LONG owner, WORD projectionId) : owner_(owner), projectionId_(projectionId) {}

  WORD GetProjectionId() const { return projectionId_; }
  LONG GetOwner() const { return owner_; }
  CString GetName() const { return name_; }
  void SetName(const CString& name) { name_ = name; }

  // A turn point at the position; 0 and nothing added for an undefined position.
  BOOL AppendPoint(const FGeoPoint& position);
  int GetPointCount() const { return static_cast<int>(points_.size()); }
  // No turn points and no name.
  void Clear() {
    points_.clear();
    name_.Empty();
  }
  // Great-circle metres from the first point through each leg to point n (0-based); 0 outside.
  double GetDistanceTo(int n) const;
  // The distance to point n less the great-circle distance from the position to it; 0 for a
  // point outside the task.
  double GetDistanceAchieved(const FGeoPoint& position, int n) const;

 private:
  LONG owner_;
  WORD projectionId_;
  CString name_;
  std::vector<FGeoPoint> points_;
};
