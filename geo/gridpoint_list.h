#pragma once
// FGridpointList: a named list that owns copies of grid points (boundaries being assembled,
// NOTAM areas, the analyses' point sequences). An undefined point is kept only when it
// carries a name. FGridpointCursor walks it and stands in an undefined point of its own where
// it is on no element; FGridpointUpdator also inserts.
#include "foundation/list_cursor.h"
#include "foundation/pointer_list.h"
#include "geo/grid_line.h"
#include "geo/grid_point.h"
#include "geo/grid_rect.h"

class FGridArc;

class FGridpointList : public FObjectList {
 public:
  explicit FGridpointList(const CString& name = CString());
  // The line's start and end, each with its identifier.
  FGridpointList(const FDecLine& line, LONG startId, LONG endId);
  FGridpointList(const FGridpointList&) = delete;
  FGridpointList& operator=(const FGridpointList&) = delete;
  ~FGridpointList() override = default;

  // A copy at the tail (head) keeping the point's name; a non-zero id replaces its own.
  void AddPoint(const FDecPoint& point, LONG id = 0);
  void AddPointAtHead(const FDecPoint& point, LONG id = 0);

  // As AddPoint, unless the point repeats the last one.
  void AddPointUnlessRepeat(const FDecPoint& point, LONG id = 0);
  // Taken off the list and returned; the undefined point when there is none.
  FGridPoint RemoveHead();
  FGridPoint RemoveTail();
  FGridPoint RemoveById(LONG id);

  // Kept in order of distance from the head: after the points at most as far away; with
  // skipEqual, nothing when an equal point is met first. An undefined point is not inserted.
  void InsertByDistance(const FDecPoint& point, BOOL skipEqual);
  void InsertLineEnds(const FDecLine& line, BOOL skipEqual);
  void InsertAll(const FGridpointList& other, BOOL skipEqual);
  // Kept in order along a line through the points: a point farther from the tail than the
  // head is becomes the new head.
  void InsertAlongLine(const FDecPoint& point, LONG id);
  void InsertLineEndsAlongLine(const FDecLine& line);
  // Kept in order of the angle swept from the arc's start; nothing within 60 m of the arc's
  // ends or of a listed point.
  void InsertAlongArc(const FDecPoint& point, const FGridArc& arc);
  void InsertLineEnds(const FDecLine& line, const FGridArc& arc);
  // Every point of the other list, which is left empty, identifiers kept.
  void MoveAllFrom(FGridpointList& other, BOOL skipRepeat);

  // The mean of all points; undefined for an empty list.
  FGridPoint GetCentroid() const;
  // The bounds of the defined points.
  FGridRect GetBounds() const;
  FGridLine GetFirstSegment() const { return GetPointCount() < 2 ? FGridLine() : GetSegment(0); }
  BOOL HasPointNear(const FDecPoint& point, double distance) const;
  // The least squared distance to the point (an undefined one counting 0); 0 when empty.
  double GetMinDistanceSquared(const FDecPoint& point) const;

  // Copies, identity included; the undefined point where there is none.
  FGridPoint GetHead() const;
  FGridPoint GetTail() const;
  FGridPoint GetAt(int index) const;

  // Unnamed lines between copies of the points: from point i to point i + 1 (an end outside
  // the list undefined), the last two points, head to tail; undefined below two points.
  FGridLine GetSegment(int index) const {
    return FGridLine(GetAt(index), index >= GetPointCount() ? FGridPoint() : GetAt(index + 1));
  }
  FGridLine GetLastSegment() const;
  FGridLine GetChord() const;

  // The stored element at the index, or null.
  const FGridPoint* PointAt(int index) const { return static_cast<const FGridPoint*>(GetAtOrNull(index)); }
  int GetPointCount() const { return static_cast<int>(GetCount()); }

 private:
  // Copies before the first point farther from the head than the distance, else at the tail.
  void InsertBeyondDistance(const FDecPoint& point, LONG id, double distanceSquared, BOOL skipEqual);
  // The copy to store, or null when the point is to be ignored.
  static FGridPoint* MakeCopy(const FDecPoint& point, LONG id);
};

class FGridpointCursor : public FConstantCursor {
 public:
  explicit FGridpointCursor(FGridpointList* list) : FConstantCursor(list) {}
  FGridpointCursor(const FGridpointCursor&) = default;
  ~FGridpointCursor() override = default;

  // The list's own element; off the list, the cursor's own point, made undefined again.
  FGridPoint* Get();

 private:
  FGridPoint own_;
};

class FGridpointUpdator : public FGridpointCursor {
 public:
  explicit FGridpointUpdator(FGridpointList* list) : FGridpointCursor(list) { IsUpdator = TRUE; }

  // A copy before the current element (at the head off the list); the cursor stays put.
  BOOL InsertCopyBefore(const FDecPoint& point);
};
