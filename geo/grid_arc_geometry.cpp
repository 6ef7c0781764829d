/*
 * Answers geometric questions about an arc: its midpoint, bounds, shared stretch with another arc,
 * crossings, and whether a point lies between arc and chord. Crossings, extremes and the midpoint
 * are first worked out for the whole circle, and ContainsDirectionOf then decides what the arc
 * covers. An answer that cannot be given comes back as an undefined point, a default arc or FALSE.
 */
#include <cmath>

#include "foundation/reporting.h"
#include "geo/grid_arc.h"

namespace {

// The quarter after this one going anticlockwise.
int NextQuadrant(int quadrant) { return quadrant == 0 ? 0 : quadrant % 4 + 1; }

}  // namespace

FGridPoint FGridArc::GetMidpoint() const {
  if (!IsValid()) return FGridPoint();
  // Equal ends leave a chord without direction, and the divisions below would be 0 / 0.
  if (start_ == end_) return start_;
  const FGridLine chord = GetChord();
  const FGridPoint middle = chord.GetCentre();
  const double dx = chord.Width();
  const double dy = chord.GetDeltaY();
  const double r2 = GetRadiusSquared();
  double x2 = 0;
  double y2 = 0;
  // The midpoint lies on the line through the centre at right angles to the chord. Dividing by the
  // larger of dx and dy keeps the quotient finite: a chord from (100, 0) to (0, 100) at radius 100
  // gives x2 = y2 = 5000, so 70.71 each way.
  if (std::fabs(chord.GetSlope()) <= 1) {
    y2 = r2 / (dy * dy / (dx * dx) + 1);
    x2 = r2 - y2;
  } else {
    x2 = r2 / (dx * dx / (dy * dy) + 1);
    y2 = r2 - x2;
  }
  // Written as a negation so that NaN is reported too, which x2 < 0 would let through.
  if (!(x2 >= 0)) {
    ReportLogic("GrdArc:Mid:E001", CString());
    return FGridPoint();
  }
  if (!(y2 >= 0)) {
    ReportLogic("GrdArc:Mid:E002", CString());
    return FGridPoint();
  }
  int quadrant = GetQuadrant(middle);
  // A diameter: the half after the start's quarter is tried first.
  if (quadrant == 0) quadrant = NextQuadrant(GetQuadrant(start_));
  if (quadrant == 0) return FGridPoint();
  const double x = std::sqrt(x2);
  const double y = std::sqrt(y2);
  const FDecPoint offset(quadrant == 1 || quadrant == 4 ? -x : x, quadrant <= 2 ? -y : y);
  // The offset points to the chord's side of the centre, which suits an arc under half a circle; a
  // longer arc has its midpoint opposite.
  FGridPoint mid = centre_.Plus(offset);
  if (!ContainsDirectionOf(mid)) mid = centre_.Minus(offset);
  return mid;
}

FGridArc FGridArc::GetOverlap(const FGridArc& other, double tolerance) const {
  return SharedPart(other, tolerance, 500);
}

FGridArc FGridArc::CommonPart(const FGridArc& other, double tolerance) const { return SharedPart(other, tolerance, tolerance); }

FGridArc FGridArc::SharedPart(const FGridArc& other, double tolerance, double minimum) const {
  if (!IsValid() || !other.IsValid() || !centre_.IsWithin(other.centre_, tolerance) ||
      std::fabs(radius_ - other.radius_) > tolerance)
    return FGridArc();
  FGridArc aligned(*this);
  if (aligned.direction_ != other.direction_) aligned.Reverse();

  // Code 1 takes our point, lying on the other arc; code 2 takes theirs, lying on ours, projected
  // onto our circle; ends within tolerance keep 3 and take ours. With ours from 90 to 0 degrees
  // and theirs from 180 to 45, both clockwise, the codes are 1 and 2: the result runs from 90 to
  // 45.
  int startCode = 3;
  if (!aligned.start_.IsWithin(other.start_, tolerance)) {
    const bool ours = other.ContainsDirectionOf(aligned.start_);
    const bool theirs = aligned.ContainsDirectionOf(other.start_);
    if (!ours && !theirs) return FGridArc();
    startCode = ours && theirs ? 3 : theirs ? 2 : 1;
  }
  const FGridPoint start = startCode == 2 ? ProjectPoint(other.start_) : aligned.start_;

  int endCode = 3;
  if (!aligned.end_.IsWithin(other.end_, tolerance))
    endCode = (other.ContainsDirectionOf(aligned.end_) ? 1 : 0) + (aligned.ContainsDirectionOf(other.end_) ? 2 : 0);
  if (endCode == 0) return FGridArc();
  const FGridPoint end = endCode == 2 ? ProjectPoint(other.end_) : aligned.end_;

  // Measured straight from point to point, not along the curve.
  if (start.IsWithin(end, minimum)) return FGridArc();
  return FGridArc(FGridLine(start, end), FGridCircle(centre_, radius_), other.direction_);
}

FGridRect FGridArc::GetBounds() const {
  if (!IsValid()) return FGridRect(FGridPoint(), 0.0);
  FGridRect bounds(start_, 0.0);
  bounds.Include(end_);
  // Between its ends an arc can reach further only at the circle's four extremes, so the ends and
  // the extremes it sweeps are enough.
  for (const FGridPoint& extreme : {GetNorthPoint(), GetSouthPoint(), GetEastPoint(), GetWestPoint()})
    if (ContainsDirectionOf(extreme)) bounds.Include(extreme);
  return bounds;
}

FGridRect FGridArc::GetBoundsWithMargin(double margin) const {
  FGridRect bounds = GetBounds();
  if (margin != 0) bounds.Inflate(margin, margin);
  return bounds;
}

// Each crossing keeps its slot, so callers can tell which of the two was dropped.
FGridLine FGridArc::KeepCovered(const FGridLine& crossings) const {
  return FGridLine(ContainsDirectionOf(crossings.GetStart()) ? crossings.GetStartPoint() : FGridPoint(),
                   ContainsDirectionOf(crossings.GetEnd()) ? crossings.GetEndPoint() : FGridPoint());
}

FGridLine FGridArc::IntersectLine(const FDecLine& line, BOOL bounded) const {
  return KeepCovered(FGridCircle::IntersectLine(line, bounded));
}

FGridLine FGridArc::IntersectArc(const FGridArc& other) const { return KeepCovered(FGridCircle::IntersectArc(other)); }

int FGridArc::CountCrossingsWest(const FDecPoint& point) const {
  const FGridLine chord = GetHorizontalChord(point.GetY());
  if (point.IsUndefined() || !chord.HasBothEnds()) return 0;
  int count = 0;
  for (const FGridPoint& end : {chord.GetStartPoint(), chord.GetEndPoint()})
    if (ContainsDirectionOf(end) && end.GetX() <= point.GetX()) ++count;
  return count;
}

void FGridArc::CrossHorizontal(double y, FGridPoint& west, FGridPoint& east) const {
  const FGridLine chord = GetHorizontalChord(y);
  west = ContainsDirectionOf(chord.GetStart()) ? chord.GetStartPoint() : FGridPoint();
  east = ContainsDirectionOf(chord.GetEnd()) ? chord.GetEndPoint() : FGridPoint();
}

void FGridArc::CrossVertical(double x, FGridPoint& north, FGridPoint& south) const {
  const FGridLine chord = GetVerticalChord(x);
  north = ContainsDirectionOf(chord.GetStart()) ? chord.GetStartPoint() : FGridPoint();
  south = ContainsDirectionOf(chord.GetEnd()) ? chord.GetEndPoint() : FGridPoint();
}

BOOL FGridArc::SegmentContains(const FDecPoint& point) const {
  if (!IsValid() || point.IsUndefined()) return FALSE;
  const FGridLine chord = GetChord();
  if (chord.ContainsPoint(point)) return TRUE;
  if (!Contains(point)) return FALSE;
  // Seen from the centre, the region of a short arc lies beyond the chord, while that of a long
  // arc lies on the centre's side. A half circle's chord runs through the centre, where crossing
  // it tells nothing, so direction decides.
  const BOOL crossesChord = FGridLine(centre_, point).Intersection(chord, TRUE).IsDefined();
  switch (GetSweepClass()) {
    case kSweepLessThanHalf:
      return crossesChord;
    case kSweepHalf:
      return ContainsDirectionOf(point);
    case kSweepMoreThanHalf:
      return !crossesChord;
    default:
      return FALSE;
  }
}

// A circle cut by a chord is convex, so four corners inside mean that the whole rectangle is
// inside.
BOOL FGridArc::ContainsRectCorners(const FDecRect& rect) const {
  return SegmentContains(rect.GetFirst()) && SegmentContains(FGridPoint(rect.Right(), rect.Top())) &&
         SegmentContains(rect.GetSecond()) && SegmentContains(FGridPoint(rect.Left(), rect.Bottom()));
}
