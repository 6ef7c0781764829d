/*
 * Compares, measures and extends a segment whose ends may be undefined. GetLength, the angle
 * methods, GetExitSides and the nearness tests check HasBothEnds first and answer 0 or FALSE
 * without it. Angles are in radians as GetAngle gives them, and the snapping and nearness methods
 * build on the perpendicular of the decimal line.
 */
#include "geo/grid_line.h"

#include <cmath>
#include <memory>

#include "foundation/pointer_list.h"
#include "geo/grid_rect.h"
#include "geo/vector.h"

FGridLine::FGridLine(const FDecTwoPoint& item, const CString& name) {
  FItem::operator=(item);
  first_ = item.GetFirst();
  second_ = item.GetSecond();
  // The name comes last because the item assignment above brings the source's own name with it.
  if (!name.IsEmpty()) Name = name;
}

FGridLine FGridLine::operator-(const FDecPoint& v) const { return FGridLine(first_.Minus(v), second_.Minus(v)); }

// The whole line is replaced by the result of operator-, which is built without a name, so the
// line's name is lost.
FGridLine& FGridLine::operator-=(const FDecPoint& v) {
  *this = *this - v;
  return *this;
}

BOOL FGridLine::HasLength() const {
  if (!HasBothEnds() || first_ == second_) return FALSE;
  return !GetStartPoint().IsNear(second_);
}

double FGridLine::GetLength() const { return HasBothEnds() ? std::sqrt(GetLengthSquared()) : 0; }

namespace {

// The tolerance is absolute, so it allows a far smaller difference of angle between steep lines
// than between flat ones.
BOOL WithinTolerance(double value, double reference) {
  return value >= reference - kSlopeTolerance && value <= reference + kSlopeTolerance;
}

}  // namespace

BOOL FGridLine::HasSameSlope(const FDecLine& other) const { return WithinTolerance(other.GetSlope(), GetSlope()); }

BOOL FGridLine::HasSameInverseSlope(const FDecLine& other) const {
  return WithinTolerance(other.GetInverseSlope(), GetInverseSlope());
}

double FGridLine::GetAngleBetween(const FDecLine& other) const {
  if (!HasBothEnds() || !other.HasBothEnds()) return 0;
  const double d = std::fabs(GetAngle() - other.GetAngle());
  // The plain difference may go the long way round: 3.0 and -3.0 differ by 6.0, and the angle
  // returned is 2 pi - 6.0, about 0.283.
  return d < kTwoPi - d ? d : kTwoPi - d;
}

double FGridLine::GetAngleBetweenLines(const FDecLine& other) const {
  if (!HasBothEnds() || !other.HasBothEnds()) return 0;
  return AngleBetweenLineAngles(GetAngle(), other.GetAngle());
}

double FGridLine::AngleBetweenLineAngles(double angle, double otherAngle) {
  const double d = std::fabs(angle - otherAngle);
  const double a = std::fabs(d < kTwoPi - d ? d : kTwoPi - d);
  // Taking the smaller of a and pi - a drops the direction: 2.5 becomes about 0.642, and opposite
  // directions give 0.
  return std::fmin(a, std::fabs(kPi - a));
}

int FGridLine::GetExitSides() const {
  if (!HasBothEnds()) return 0;
  const double a = GetAngle();
  // The tests climb through the range of angles, so their order matters. An angle of exactly 0
  // still counts as south and east, 12.
  if (a <= -kHalfPi) return kGridSideSouth + kGridSideWest;
  if (a <= 0) return kGridSideSouth + kGridSideEast;
  if (a <= kHalfPi) return kGridSideEast + kGridSideNorth;
  return kGridSideNorth + kGridSideWest;
}

FGridRect FGridLine::GetBounds() const {
  FGridRect bounds;
  bounds.Include(first_);
  bounds.Include(second_);
  return bounds;
}

FGridRect FGridLine::GetBoundsWithMargin(double margin) const {
  FGridRect bounds = GetBounds();
  if (margin != 0) bounds.Inflate(margin, margin);
  return bounds;
}

BOOL FGridLine::ContainsPoint(const FDecPoint& point) const {
  if (point.IsUndefined() || !HasBothEnds()) return FALSE;
  // The limit applies to the detour through the point, not to its distance from the line: 0.7
  // beside the middle of a 10 m segment adds only about 0.0975 and passes.
  return std::fabs(point.DistanceTo(first_) + point.DistanceTo(second_) - FDecLine::GetLength()) <= 0.1;
}

BOOL FGridLine::IsNearPoint(const FDecPoint& point, BOOL segmentOnly, double distance) const {
  if (point.IsUndefined() || !HasBothEnds() || distance < 0) return FALSE;
  const double toLine = DistanceToPoint(point, segmentOnly);
  // -1 means there is no foot and would pass as a small distance, so it is excluded; the ends are
  // then tried.
  if (toLine != -1 && toLine <= distance) return TRUE;
  const double squared = distance * distance;
  return point.DistanceSquaredTo(first_) <= squared || point.DistanceSquaredTo(second_) <= squared;
}

FGridPoint FGridLine::SnapPoint(const FDecPoint& point, BOOL segmentOnly, double tolerance) const {
  if (segmentOnly && !GetBoundsWithMargin(tolerance).Contains(point)) return FGridPoint();
  const FDecLine perpendicular = Perpendicular(point, segmentOnly);
  // The foot is preferred to an end, even when the point is close to both.
  if (perpendicular.HasBothEnds() && perpendicular.GetLengthSquared() < tolerance * tolerance)
    return perpendicular.GetEnd();
  if (first_.IsWithin(point, tolerance)) return first_;
  if (second_.IsWithin(point, tolerance)) return second_;
  return FGridPoint();
}

FGridPoint FGridLine::GetPointBeyond(double distance, BOOL beforeStart) const {
  if (!HasBothEnds()) return FGridPoint();
  // Reversing turns "before the start" into "beyond the end", so one calculation serves both.
  const FGridLine towards = beforeStart ? Reversed() : *this;
  return FDecVector(distance, towards.GetAngle(), towards.GetEnd()).GetEndPoint(-1);
}

void AddGridLineToList(FObjectList& list, const FDecLine& line, const CString& name) {
  if (!line.HasBothEnds()) return;
  auto copy = std::make_unique<FGridLine>(line, name);
  list.AddAndRelease(copy);
}
