/*
 * Finds where this polyline meets another and cuts it at a point. Each segment of the other
 * polyline is tested against the open segments here, and the hits from all of them gather in one
 * list that is emptied only at the beginning.
 */
#include "geo/grid_polyline.h"
#include "geo/gridpoint_list.h"

void FGridPolyline::AddLineCrossings(const FDecLine& line, FGridpointList& list) const {
  if (GetCount() < 2 || !line.HasBothEnds()) return;
  const FGridLine crossing(line);
  const FGridPoint start = crossing.GetStartPoint();
  BOOL startOnPolyline = FALSE;
  for (int i = 0; i + 1 < GetCount(); ++i) {
    const FGridPoint c = crossing.Intersection(GetOpenSegment(i), TRUE);
    if (c.IsUndefined()) continue;
    if (c == start)
      startOnPolyline = TRUE;
    else
      list.InsertByDistance(c, TRUE);
  }
  // A hit on the crossing line's own start is held back and added once after the loop, even when
  // two neighbouring segments share that point.
  if (startOnPolyline) list.AddPoint(start);
}

void FGridPolyline::GetCrossings(const FDecPolyline& other, FGridpointList& list) const {
  list.RemoveAll();
  if (GetCount() < 2 || other.GetCount() < 2) return;
  const int segments = other.GetSegmentCount();
  for (int i = 0; i < segments; ++i) AddLineCrossings(other.GetSegment(i), list);
}

namespace {

FGridPolyline PartAround(const FGridPolyline& polyline, const FDecPoint& point, bool after) {
  FGridPolyline first;
  FGridPolyline second;
  FGridPolyline part;
  if (polyline.SplitAt(first, second, point)) part.SetPoints(after ? second : first, FALSE);
  return part;
}

}  // namespace

FGridPolyline FGridPolyline::GetPartBefore(const FDecPoint& point) const { return PartAround(*this, point, false); }

FGridPolyline FGridPolyline::GetPartAfter(const FDecPoint& point) const { return PartAround(*this, point, true); }
