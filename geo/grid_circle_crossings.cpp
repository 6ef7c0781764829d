/*
 * Finds where a circle meets lines, other circles and arcs; the circle and arc cases are reduced
 * to a crossing with a line, and a miss gives an undefined line.
 */
#include <cmath>

#include "geo/grid_arc.h"

FGridLine FGridCircle::IntersectLine(const FDecLine& line, BOOL bounded) const {
  if (!IsDefined() || !line.HasBothEnds()) return FGridLine();
  // A line of no length has no slope, so it is tested as a point.
  if (line.IsDegenerate()) return IsOnCircle(line.GetStart()) ? FGridLine(line) : FGridLine();
  return std::fabs(line.GetSlope()) <= 1 ? CrossShallowLine(line, bounded) : CrossSteepLine(line, bounded);
}

FGridLine FGridCircle::IntersectCircle(const FGridCircle& other) const {
  if (!IsDefined() || !other.IsDefined() || centre_ == other.centre_) return FGridLine();
  const FGridLine between(centre_, other.centre_);
  const double d2 = between.GetLengthSquared();
  const double r1 = radius_;
  const double r2 = other.radius_;
  // Too far apart, or one circle inside the other.
  if (d2 < (r1 - r2) * (r1 - r2) || d2 > (r1 + r2) * (r1 + r2)) return FGridLine();
  const double dx = between.Width();
  const double dy = between.GetDeltaY();
  // The crossings lie on dx X + dy Y = c, measured from this centre; two of its points far
  // apart make a line that the line crossing can cut.
  const double c = (d2 + r1 * r1 - r2 * r2) / 2;
  // For radii of 100 and centres (0, 0) and (120, 0), c = 7200 and X = 60, crossing at (60, -80)
  // and (60, 80).
  constexpr double kFar = 100000;
  FDecPoint a;
  FDecPoint b;
  if (std::fabs(between.GetSlope()) <= 1) {
    a = FDecPoint((c + kFar * dy) / dx, -kFar);
    b = FDecPoint((c - kFar * dy) / dx, kFar);
  } else {
    a = FDecPoint(-kFar, (c + kFar * dx) / dy);
    b = FDecPoint(kFar, (c - kFar * dx) / dy);
  }
  // Unbounded, so the two points only set the direction.
  return IntersectLine(FDecLine(a.Plus(centre_), b.Plus(centre_)), FALSE);
}

FGridLine FGridCircle::IntersectArc(const FGridArc& arc) const { return arc.KeepCovered(IntersectCircle(arc)); }

FGridPoint FGridCircle::SnapPoint(const FDecPoint& point, double tolerance) const {
  if (!IsDefined() || point.IsUndefined()) return FGridPoint();
  // Distance 7 with radius 5 and tolerance 2 still snaps.
  if (std::fabs(centre_.DistanceTo(point) - radius_) > tolerance) return FGridPoint();
  return ProjectPoint(point);
}
