/*
 * Finds where the unbounded lines cross, then drops the point if a segment named in the flags does
 * not contain it.
 */
#include "geo/grid_line.h"

FGridPoint FGridLine::SegmentIntersection(const FDecLine& other, int flags) const {
  const FGridPoint crossing = Intersection(other, FALSE);
  if (crossing.IsUndefined()) return crossing;
  if ((flags & 1) && !ContainsPoint(crossing)) return FGridPoint();
  if ((flags & 2) && !FGridLine(other).ContainsPoint(crossing)) return FGridPoint();
  return crossing;
}
