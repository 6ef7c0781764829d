#pragma once
// FGridpointList: a named list that owns copies of grid points (boundaries being assembled,
// NOTAM areas, the analyses' point sequences). An undefined point is kept only when it
// carries a name. FGridpointCursor walks it and stands in an undefined point of its own where
// it is on no element; FGridpointUpdator also inserts.
#include "foundation/list_cursor.h"
#include "foundation/pointer_list.h"
#include "geo/grid_line.h"
#include "geo/grid_point.h"

class FGridpointList : public FObjectList {
 public:
  explicit FGridpointList(const CString& name = CString());
  FGridpointList(const FGridpointList&) = delete;
  FGridpointList& operator=(const FGridpointList&) = delete;
  ~FGridpointList() override = default;

  // A copy at the tail (head) keeping the point's name; a non-zero id replaces its own.
  void AddPoint(const FDecPoint& point, LONG id = 0);
  void AddPointAtHead(const FDecPoint& point, LONG id = 0);

  // Copies, identity included; the undefined point where there is none.
  FGridPoint GetHead() const;
  FGridPoint GetTail() const;
  FGridPoint GetAt(int index) const;

  // Unnamed lines between copies of the points: from point i to point i + 1 (an end outside
  // the list undefined), the last two points, head to tail; undefined below two points.
  FGridLine GetSegment(int index) const { return FGridLine(GetAt(index), GetAt(index + 1)); }
  FGridLine GetLastSegment() const;
  FGridLine GetChord() const;

  // The stored element at the index, or null.
  const FGridPoint* PointAt(int index) const { return static_cast<const FGridPoint*>(GetAtOrNull(index)); }
  int GetPointCount() const { return static_cast<int>(GetCount()); }

 private:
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
  FGridPoint Own;
};

class FGridpointUpdator : public FGridpointCursor {
 public:
  explicit FGridpointUpdator(FGridpointList* list) : FGridpointCursor(list) { IsUpdator = TRUE; }

  // A copy before the current element (at the head off the list); the cursor stays put.
  BOOL InsertCopyBefore(const FDecPoint& point);
};
