// The operations of the shape algorithms on grid polylines: ranges of a ring, snapping,
// splitting at a point, blending two tracks, and stepping a line into points.
#include "foundation/decimal.h"
#include "foundation/reporting.h"
#include "foundation/rounded_division.h"
#include "geo/grid_box.h"
#include "geo/grid_polyline.h"
#include "messages/run_log.h"
#include "messages/str_build.h"
#include "messages/trace_format.h"

void FGridPolyline::SetPoints(const FDecPolyline& other, BOOL skipRepeat) {
  // Clearing this polyline first would empty the source if both were the same object.
  if (&other == this) return;
  RemoveAll();
  AddPoints(other, skipRepeat);
}

void FGridPolyline::AddRange(const FDecPolyline& other, int from, int to) {
  // A range that ends before it starts runs over the ring's end: 3 to 1 among five points becomes
  // 3 to 6, which wraps to the indices 3, 4, 0, 1.
  if (to < from) to += other.GetCount();
  const FDecPolyline source(other);  // the other may be this polyline
  for (int i = from; i <= to; ++i) AddPoint(source.GetAtWrapped(i), TRUE);
}

FGridPoint FGridPolyline::SnapPoint(const FDecPoint& point, double tolerance) const {
  // The box grown by the tolerance turns distant points away cheaply; after that the first segment
  // that accepts the point wins, even if a later one is nearer.
  if (!GetBounds(tolerance).Contains(point)) return FGridPoint();
  for (int i = 0; i < GetSegmentCount(); ++i) {
    const FGridPoint snapped = FGridLine(FDecPolyline::GetSegment(i)).SnapPoint(point, TRUE, tolerance);
    if (snapped.IsDefined()) return snapped;
  }
  return FGridPoint();
}

BOOL FGridPolyline::SplitAt(FGridPolyline& first, FGridPolyline& second, const FDecPoint& point) const {
  if (GetFirst().IsNear(point)) {
    second.Assign(*this);
    return TRUE;
  }
  if (GetLast().IsNear(point)) {
    first.Assign(*this);
    return TRUE;
  }
  const int segments = FDecPolyline::GetSegmentCount();
  int i = 0;
  BOOL found = FALSE;
  // The first part is filled while the search runs, so its content counts only when TRUE is
  // returned. The split point itself goes into neither part.
  for (; i < segments; ++i) {
    first.AddPoint(GetAt(i), TRUE);
    if (GetOpenSegment(i).ContainsPoint(point)) {
      found = TRUE;
      break;
    }
  }
  if (found)
    for (int j = i + 1; j < GetCount(); ++j) second.AddPoint(GetAt(j), TRUE);
  return found;
}

FGridPolyline FGridPolyline::GetMerged(const FGridPolyline& other) const {
  FGridPolyline merged;
  const int n = GetCount();
  if (other.GetCount() != n) {
    ReportLogic("GridPoly:GetMrge:E001", other.LogPoints(other.GetDisplayName()));
    return merged;
  }
  // Both weights would be 0: the blend of one point is the point itself.
  if (n == 1) {
    merged.AddPoint(FGridPoint(GetAt(0).GetX(), GetAt(0).GetY()), TRUE);
    return merged;
  }
  const double span = n - 1;
  merged.Reserve(n);
  for (int i = 0; i < n; ++i) {
    const FDecPoint& mine = *GetPointerAt(i);
    const FDecPoint& theirs = *other.GetPointerAt(i);
    // The weight moves from this polyline to the other one: with three points span is 2, so the
    // middle point is (1 * theirs + 1 * mine) / 2.
    const double weight = n - 1 - i;
    merged.AddPoint(FGridPoint(SafeDivide(i * theirs.GetX() + weight * mine.GetX(), span, 0),
                               SafeDivide(i * theirs.GetY() + weight * mine.GetY(), span, 0)),
                    TRUE);
  }
  return merged;
}

void FGridLine::ExtendPolyline(FGridPolyline& polyline, int steps, BOOL clear) const {
  if (!HasBothEnds()) return;
  if (clear) polyline = FGridPolyline();
  if (steps < 0) {
    ReportLogic("GrdLine:ExtPoly:E001", CString());
    return;
  }
  polyline.Reserve(polyline.GetCount() + steps + 1);
  FGridPoint current = first_;
  // Skipping a repeated point lets a line continue where the previous one ended without doubling
  // the joint.
  polyline.AddPoint(current, TRUE);
  for (int i = 0; i < steps; ++i) {
    current.Move(Width() / steps, GetDeltaY() / steps);
    polyline.AddPoint(current, TRUE);
  }
  // The steps are summed one by one, so the last position is checked against the real end. With
  // steps 0 the loop and its divisions are passed over and only the start is added.
  if (!current.IsNear(second_))
    ReportLogic("GrdLine:ExtPoly:E002", StrJoin(Describe(), StrTraceInt(steps), polyline.Describe()));
}

FGridPolygon FGridBox::GetPolygon() const {
  FGridPolygon polygon;
  const FGridLine left = GetLeftEdge();
  const FGridLine right = GetRightEdge();
  polygon.AddPoint(left.GetStart(), TRUE);
  polygon.AddPoint(left.GetEnd(), TRUE);
  // The right edge is taken end first so that the corners follow the outline; start first would
  // cut across the box.
  polygon.AddPoint(right.GetEnd(), TRUE);
  polygon.AddPoint(right.GetStart(), TRUE);
  return polygon;
}
