/*
 * Measures a run of points: neighbours, bounds, lengths, directions, orientation, containment and
 * thinning. Directions, orientation and containment use wrapped indexes and so treat even an open
 * run as a ring, while GetLength stops at the last point. GetBisectorDirection depends on
 * IsClockwise, which in turn compares the in and out directions at the highest point. The polyline
 * itself is not changed; GetThinned writes to the output it is given.
 */
#include <algorithm>
#include <cmath>

#include "foundation/rounded_division.h"

#include "geo/angle.h"
#include "geo/dec_polyline.h"

namespace {

// Exact comparison of the coordinates alone, with no tolerance; identifier and name play no part.
bool SamePlace(const FDecPoint& a, const FDecPoint& b) { return a.GetX() == b.GetX() && a.GetY() == b.GetY(); }

// The limits may come in either order, since an edge can run up or down; both are included.
bool Within(double value, double a, double b) { return (value >= a && value <= b) || (value >= b && value <= a); }

// A sloped edge that ends clearly above or below the ray can neither meet it at a vertex nor
// cross it (FDecLine's slope limits and tolerance, taken without building the line); the
// margin only keeps the test clear of rounding.
bool MissesRay(const FDecPoint& start, const FDecPoint& end, double y) {
  const double dy = end.GetY() - start.GetY();
  const double slope = std::clamp(SafeDivide(dy, end.GetX() - start.GetX(), kSlopeLimit), -kSlopeLimit, kSlopeLimit);
  // Flat edges go on to the full test, because Contains answers TRUE for a point lying on one.
  if (std::fabs(slope) <= kSlopeTolerance) return false;
  // The margin grows with the height: at y = 250000 it is about 0.25. An edge inside it merely
  // gets the full test.
  const double margin = 1e-6 * (1 + std::fabs(y));
  return std::min(start.GetY(), end.GetY()) > y + margin || std::max(start.GetY(), end.GetY()) < y - margin;
}

}  // namespace

// Steps back past points at the same place. With 4 points and index 0 it tries 3 and 2, then
// returns 1 untested, so a ring whose points all coincide still gives that same place. With one or
// two points the neighbour is returned without comparison.
FDecPoint FDecPolyline::GetPreviousDistinct(int index) const {
  const int count = GetCount();
  if (count <= 2) return GetAtWrapped(index - 1);
  const FDecPoint here = GetAtWrapped(index);
  for (int k = 1; k < count - 1; ++k) {
    const FDecPoint candidate = GetAtWrapped(index - k);
    if (!SamePlace(candidate, here)) return candidate;
  }
  return GetAtWrapped(index - (count - 1));
}

FDecPoint FDecPolyline::GetNextDistinct(int index) const {
  const int count = GetCount();
  if (count <= 2) return GetAtWrapped(index + 1);
  const FDecPoint here = GetAtWrapped(index);
  for (int k = 1; k < count - 1; ++k) {
    const FDecPoint candidate = GetAtWrapped(index + k);
    if (!SamePlace(candidate, here)) return candidate;
  }
  return GetAtWrapped(index + (count - 1));
}

FDecLine FDecPolyline::GetNextSlopedSegment(int index) const {
  const int count = GetCount();
  // Stops before coming round to the starting segment: with 5 points and index 3 it looks at 4, 0,
  // 1 and 2.
  for (int k = 1; k < count; ++k) {
    FDecLine edge = GetSegmentWrapped(index + k);
    if (!edge.IsHorizontal()) return edge;
  }
  return FDecLine();
}

FDecRect FDecPolyline::GetBounds() const {
  if (points_.empty()) return FDecRect();
  double left = points_.front().GetX();
  double right = left;
  double top = points_.front().GetY();
  double bottom = top;
  for (const FDecPoint& point : points_) {
    left = std::min(left, point.GetX());
    right = std::max(right, point.GetX());
    top = std::max(top, point.GetY());
    bottom = std::min(bottom, point.GetY());
  }
  return FDecRect(FDecPoint(left, top), FDecPoint(right, bottom));
}

double FDecPolyline::GetLength() const {
  double length = 0;
  for (int i = 0; i + 1 < GetCount(); ++i) {
    const FDecPoint& a = points_[static_cast<std::size_t>(i)];
    const FDecPoint& b = points_[static_cast<std::size_t>(i) + 1];
    // An undefined point, which SetAt can store, takes both segments touching it out of the sum.
    if (a.IsDefined() && b.IsDefined()) length += a.DistanceTo(b);
  }
  return length;
}

double FDecPolyline::GetMeanSegmentLength() const {
  if (GetCount() < 2) return 0;
  const int segments = GetSegmentCount();
  double sum = 0;
  for (int i = 0; i < segments; ++i) {
    const double length = GetSegmentWrapped(i).GetLength();
    // A segment of no length adds nothing but still counts in the divisor: the ring (0,0), (0,0),
    // (4,0) gives 8 / 3.
    if (length > 0) sum += length;
  }
  return segments > 0 ? sum / segments : 0;
}

// Repeats are passed over because a line between two equal points has no direction.
double FDecPolyline::GetInDirection(int index) const {
  if (GetCount() < 2) return 0;
  return FDecLine(GetPreviousDistinct(index), GetAtWrapped(index)).GetAngle();
}

double FDecPolyline::GetOutDirection(int index) const {
  if (GetCount() < 2) return 0;
  return FDecLine(GetAtWrapped(index), GetNextDistinct(index)).GetAngle();
}

BOOL FDecPolyline::IsClockwise() const {
  if (GetCount() < 3) return FALSE;
  int highest = 0;
  for (int i = 1; i < GetCount(); ++i) {
    // Of equally high points the first is kept.
    if (points_[static_cast<std::size_t>(i)].GetY() > points_[static_cast<std::size_t>(highest)].GetY()) highest = i;
  }
  const FDecPoint& top = points_[static_cast<std::size_t>(highest)];
  const FDecPoint next = GetNextDistinct(highest);
  // The ring runs left along its top, so it is counterclockwise. The angle pi of that edge would
  // otherwise exceed the reversed in direction and pass for clockwise.
  if (next.GetY() == top.GetY() && next.GetX() < top.GetX()) return FALSE;
  // From the highest point both neighbours lie level or below. For (0,0), (0,2), (2,2), (2,0) the
  // way out is 0 and the way back -pi/2, so the ring is clockwise.
  return GetOutDirection(highest) > ReverseAngle(GetInDirection(highest));
}

double FDecPolyline::GetBisectorDirection(int index) const {
  const double a = GetInDirection(index);
  const double b = GetOutDirection(index);
  const double r = BisectAngles(a, b);
  const bool sameSign = (a >= 0) == (b >= 0);
  // Angles of unlike sign can't be compared directly: in at 135 and out at -135 degrees is a left
  // turn although the number falls. The reversed in direction, -45, is not below -135, so no right
  // turn is found. Going straight on counts as a right turn.
  const bool rightTurn = sameSign ? a >= b : ReverseAngle(a) < b;
  return rightTurn == static_cast<bool>(IsClockwise()) ? r : ReverseAngle(r);
}

BOOL FDecPolyline::Contains(const FDecPoint& point) const {
  if (point.IsUndefined() || points_.empty()) return FALSE;
  // The ray starts one unit left of the bounds, so outside the ring, and an odd number of
  // crossings means the point is inside.
  const FDecLine ray(FDecPoint(GetBounds().Left() - 1, point.GetY()), point);
  const double y = point.GetY();
  int crossings = 0;
  const int count = GetCount();
  for (int i = 0; i < count; ++i) {
    if (count > 1 && MissesRay(points_[static_cast<std::size_t>(i)], points_[static_cast<std::size_t>((i + 1) % count)], y)) {
      continue;
    }
    const FDecLine edge = GetSegmentWrapped(i);
    if (edge.IsHorizontal()) {
      if (edge.IsColinear(ray) && edge.IsXWithin(point.GetX())) return TRUE;
      continue;
    }
    if (edge.GetEnd().GetY() == y && ray.IsXWithin(edge.GetEnd().GetX())) {
      // The ray meets a vertex: it crosses when the ring goes on to the other side.
      const FDecLine next = GetNextSlopedSegment(i);
      if (!next.HasBothEnds()) return FALSE;
      // In the diamond (0,0), (2,2), (4,0), (2,-2) a ray at y = 0 passes from one side to the
      // other at (0,0) and counts once; at y = 2 it only touches the tip, whose edges both lie
      // below, and counts nothing.
      if (Within(y, edge.GetStart().GetY(), next.GetEnd().GetY())) ++crossings;
      continue;
    }
    // The edge arriving at this vertex has already settled it; counting here too would turn one
    // crossing into two.
    if (edge.GetStart().GetY() == y && ray.IsXWithin(edge.GetStart().GetX())) continue;
    if (edge.Intersection(ray, TRUE).IsDefined()) ++crossings;
  }
  return crossings % 2 == 1;
}

// Tests points only, so an edge between two contained points may still leave a concave ring.
BOOL FDecPolyline::ContainsPoints(const FDecPolyline& other, BOOL all) const {
  const int first = all ? 0 : 1;
  const int last = all ? other.GetCount() - 1 : other.GetCount() - 2;
  for (int i = first; i <= last; ++i) {
    if (!Contains(other.points_[static_cast<std::size_t>(i)])) return FALSE;
  }
  return TRUE;
}

FDecRect FDecPolyline::GetThinned(FDecPolyline& output, double tolerance, const FDecRect& rect) const {
  // The output is emptied before the points are read, so it must not be this polyline.
  output.Clear();
  output.RemoveAll();
  if (points_.empty()) return output.GetBounds();
  FDecPoint anchor = points_.front();
  output.AddPoint(anchor, TRUE);
  const bool limited = !rect.IsUndefined() && !rect.IsEmpty();
  // A square test around the current anchor, captured by reference so that it follows each change.
  // With tolerance 0 nothing is near and only neighbouring repeats are dropped.
  auto near = [&](const FDecPoint& p) {
    return std::fabs(p.GetX() - anchor.GetX()) < tolerance && std::fabs(p.GetY() - anchor.GetY()) < tolerance;
  };
  if (GetCount() > 2) {
    for (int i = 1; i < GetCount(); ++i) {
      const FDecPoint& point = points_[static_cast<std::size_t>(i)];
      if (limited && !rect.Contains(point)) {
        // Kept as it is, so that what lies outside the view never pulls in a point out of order.
        anchor = point;
        output.AddPoint(point, TRUE);
        continue;
      }
      if (near(point)) continue;
      // The point before is the last that stayed near, so it is kept to mark where the run leaves.
      // With tolerance 5, (0,0), (1,0.1), (2,0), (3,0.2), (10,0), (11,0) keeps (3,0.2) on reaching
      // (10,0), then (10,0) itself, being 7 away from the new anchor.
      anchor = points_[static_cast<std::size_t>(i) - 1];
      output.AddPoint(anchor, TRUE);
      if (!near(point)) {
        anchor = point;
        output.AddPoint(point, TRUE);
      }
    }
  }
  // The end is kept however near it lies; the repeat test avoids storing it twice.
  output.AddPoint(points_.back(), TRUE);
  return output.GetBounds();
}
