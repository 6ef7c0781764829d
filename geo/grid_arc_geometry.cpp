#include <cmath>

#include "foundation/reporting.h"
#include "geo/grid_arc.h"

namespace {

// The quarter after this one going anticlockwise.
int NextQuadrant(int quadrant) { return quadrant == 0 ? 0 : quadrant % 4 + 1; }

}  // namespace

FGridPoint FGridArc::GetMidpoint() const {
  if (!IsValid()) return FGridPoint();
  if (Start == End) return Start;
  const FGridLine chord = GetChord();
  const FGridPoint middle = chord.GetCentre();
  const double dx = chord.Width();
  const double dy = chord.GetDeltaY();
  const double r2 = GetRadiusSquared();
  double x2 = 0;
  double y2 = 0;
  if (std::fabs(chord.GetSlope()) <= 1) {
    y2 = r2 / (dy * dy / (dx * dx) + 1);
    x2 = r2 - y2;
  } else {
    x2 = r2 / (dx * dx / (dy * dy) + 1);
    y2 = r2 - x2;
  }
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
  if (quadrant == 0) quadrant = NextQuadrant(GetQuadrant(Start));
  if (quadrant == 0) return FGridPoint();
  const double x = std::sqrt(x2);
  const double y = std::sqrt(y2);
  const FDecPoint offset(quadrant == 1 || quadrant == 4 ? -x : x, quadrant <= 2 ? -y : y);
  FGridPoint mid = Centre.Plus(offset);
  if (!ContainsDirectionOf(mid)) mid = Centre.Minus(offset);
  return mid;
}

FGridArc FGridArc::GetOverlap(const FGridArc& other, double tolerance) const {
  if (!IsValid() || !other.IsValid() || !Centre.IsWithin(other.Centre, tolerance) ||
      std::fabs(Radius - other.Radius) > tolerance)
    return FGridArc();
  FGridArc aligned(*this);
  if (aligned.Direction != other.Direction) aligned.Reverse();

  int startCode = 3;
  if (!aligned.Start.IsWithin(other.Start, tolerance)) {
    const bool ours = other.ContainsDirectionOf(aligned.Start);
    const bool theirs = aligned.ContainsDirectionOf(other.Start);
    if (!ours && !theirs) return FGridArc();
    startCode = ours && theirs ? 3 : theirs ? 2 : 1;
  }
  const FGridPoint start = startCode == 2 ? ProjectPoint(other.Start) : aligned.Start;

  int endCode = 3;
  if (!aligned.End.IsWithin(other.End, tolerance))
    endCode = (other.ContainsDirectionOf(aligned.End) ? 1 : 0) + (aligned.ContainsDirectionOf(other.End) ? 2 : 0);
  if (endCode == 0) return FGridArc();
  const FGridPoint end = endCode == 2 ? ProjectPoint(other.End) : aligned.End;

  if (start.IsWithin(end, 500)) return FGridArc();
  return FGridArc(FGridLine(start, end), FGridCircle(Centre, Radius), other.Direction);
}

FGridRect FGridArc::GetBounds() const {
  if (!IsValid()) return FGridRect(FGridPoint(), 0.0);
  FGridRect bounds(Start, 0.0);
  bounds.Include(End);
  for (const FGridPoint& extreme : {GetNorthPoint(), GetSouthPoint(), GetEastPoint(), GetWestPoint()})
    if (ContainsDirectionOf(extreme)) bounds.Include(extreme);
  return bounds;
}

FGridRect FGridArc::GetBoundsWithMargin(double margin) const {
  FGridRect bounds = GetBounds();
  if (margin != 0) bounds.Inflate(margin, margin);
  return bounds;
}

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
  const BOOL crossesChord = FGridLine(Centre, point).Intersection(chord, TRUE).IsDefined();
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

BOOL FGridArc::ContainsRectCorners(const FDecRect& rect) const {
  return SegmentContains(rect.GetFirst()) && SegmentContains(FGridPoint(rect.Right(), rect.Top())) &&
         SegmentContains(rect.GetSecond()) && SegmentContains(FGridPoint(rect.Left(), rect.Bottom()));
}
