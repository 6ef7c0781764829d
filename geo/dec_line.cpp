/*
 * Does the plane geometry of a line between two points: slopes, axis crossings, intersections,
 * perpendiculars and shifted copies. Many methods have two forms, the slope for shallow lines and
 * the inverse slope for steep ones, so that the larger extent is the divisor. Intersection rests
 * on the axis crossings and Perpendicular on Intersection, so a change to the slope limits or
 * tolerance reaches them all. Points that do not exist come back undefined.
 */
#include "geo/dec_line.h"

#include <algorithm>
#include <cmath>

#include "foundation/rounded_division.h"
#include "geo/angle.h"
#include "geo/vector.h"

namespace {

// dy / dx with the system's guard for a zero divisor, then limited.
double LimitedRatio(double a, double b) {
  // The clamp also holds quotients of very small divisors, so a nearly vertical line keeps a
  // finite slope that can be compared.
  return std::clamp(SafeDivide(a, b, kSlopeLimit), -kSlopeLimit, kSlopeLimit);
}

// Takes the bounds in either order and includes both: 5 and 3 are within 5 and 1.
bool Within(double value, double a, double b) { return (value >= a && value <= b) || (value >= b && value <= a); }

}  // namespace

FDecLine::FDecLine(const FDecLine& line, const CString& name) : FDecLine(line) {
  // An empty name leaves the name as the copy set it.
  if (!name.IsEmpty()) Name = name;
}

BOOL FDecLine::IsSameLine(const FDecLine& other) const {
  if (!HasBothEnds() || !other.HasBothEnds()) return FALSE;
  return *this == other || *this == other.Reversed();
}

FDecPoint FDecLine::GetMidpoint() const {
  return FDecPoint((first_.GetX() + second_.GetX()) / 2, (first_.GetY() + second_.GetY()) / 2);
}

double FDecLine::InterpolateId(double fraction) const {
  // Subtracting unsigned wraps instead of overflowing, and the cast back gives the signed step:
  // from 0x7FFFFFFF to 0x80000001 it is 2, so a fraction of 0.5 adds 1.
  const LONG difference = static_cast<LONG>(static_cast<DWORD>(second_.GetId()) - static_cast<DWORD>(first_.GetId()));
  return first_.GetId() + difference * fraction;
}

double FDecLine::GetAngle() const { return Atan2OrZero(GetDeltaY(), Width()); }

double FDecLine::GetLengthSquared() const {
  if (!HasBothEnds()) return 0;
  return Width() * Width() + GetDeltaY() * GetDeltaY();
}

// A missing end gives -1 here but 0 from GetLengthSquared, so the two do not report it alike.
double FDecLine::GetLength() const { return HasBothEnds() ? std::sqrt(GetLengthSquared()) : -1; }

double FDecLine::GetSlope() const { return LimitedRatio(GetDeltaY(), Width()); }

double FDecLine::GetInverseSlope() const { return LimitedRatio(Width(), GetDeltaY()); }

BOOL FDecLine::IsHorizontal() const { return std::fabs(GetSlope()) <= kSlopeTolerance; }

BOOL FDecLine::IsVertical() const { return std::fabs(GetInverseSlope()) <= kSlopeTolerance; }

// Up to and including 45 degrees from level. Beyond that the inverse slope is the one that stays
// within -1 and 1.
BOOL FDecLine::IsShallow() const { return std::fabs(GetSlope()) <= 1; }

BOOL FDecLine::IsXWithin(double x) const { return Within(x, first_.GetX(), second_.GetX()); }

BOOL FDecLine::IsYWithin(double y) const { return Within(y, first_.GetY(), second_.GetY()); }

// This line alone picks the form. Its own value then lies between -1 and 1, so the fixed tolerance
// stands for a similar small angle whether the line is level or upright.
BOOL FDecLine::IsParallel(const FDecLine& other) const {
  if (IsShallow()) {
    const double slope = GetSlope();
    const double o = other.GetSlope();
    return o >= slope - kSlopeTolerance && o <= slope + kSlopeTolerance;
  }
  const double inverse = GetInverseSlope();
  const double o = other.GetInverseSlope();
  return o >= inverse - kSlopeTolerance && o <= inverse + kSlopeTolerance;
}

BOOL FDecLine::IsColinear(const FDecLine& other) const {
  if (!IsParallel(other)) return FALSE;
  // Parallel lines coincide when they meet one axis at the same place; a shallow line is sure to
  // meet the y axis, a steep one the x axis.
  if (IsShallow()) return std::fabs(GetYAxisCrossing().GetY() - other.GetYAxisCrossing().GetY()) <= kSlopeTolerance;
  return std::fabs(GetXAxisCrossing().GetX() - other.GetXAxisCrossing().GetX()) <= kSlopeTolerance;
}

BOOL FDecLine::IsSameDirection(const FDecLine& other) const {
  if (!HasBothEnds() || !other.HasBothEnds()) return FALSE;
  // The sums differ by twice the dot product of the two directions, so lines up to a right angle
  // apart count as the same direction, wherever they lie. (0, 0) to (10, 0) against (1, 1) to (9,
  // 1) gives 4 against 164.
  return first_.DistanceSquaredTo(other.first_) + second_.DistanceSquaredTo(other.second_) <=
         first_.DistanceSquaredTo(other.second_) + second_.DistanceSquaredTo(other.first_);
}

BOOL FDecLine::ContainsPoint(const FDecPoint& point) const {
  if (!HasBothEnds() || point.IsUndefined()) return FALSE;
  const double length = GetLength();
  // A degenerate line divides by zero here: the Part's "contains nothing" holds without NaN.
  if (length <= 0) return FALSE;
  // On the segment the distances to both ends add up to the length. For (0, 0) to (10, 0) the
  // point (5, 0) gives 10, while (12, 0) gives 14, off by 0.4 of the length.
  return std::fabs(length - (point.DistanceTo(first_) + point.DistanceTo(second_))) / length <= kSlopeTolerance;
}

FDecPoint FDecLine::GetXAxisCrossing() const {
  if (IsHorizontal()) return FDecPoint();
  // Works from the sums of both ends, so neither is favoured: (0, 2) to (4, 4) has inverse slope 2
  // and crosses at (4 - 2 * 6) / 2 = -4.
  return FDecPoint(((first_.GetX() + second_.GetX()) - GetInverseSlope() * (first_.GetY() + second_.GetY())) / 2, 0);
}

FDecPoint FDecLine::GetYAxisCrossing() const {
  if (IsVertical()) return FDecPoint();
  return FDecPoint(0, ((first_.GetY() + second_.GetY()) - GetSlope() * (first_.GetX() + second_.GetX())) / 2);
}

double FDecLine::XAtY(double y) const {
  // A level line has no single x for a y, and its axis crossing is undefined.
  if (IsHorizontal()) return kUndefinedDecCoordinate;
  return GetInverseSlope() * y + GetXAxisCrossing().GetX();
}

double FDecLine::YAtX(double x) const {
  if (IsVertical()) return kUndefinedDecCoordinate;
  return GetSlope() * x + GetYAxisCrossing().GetY();
}

FDecPoint FDecLine::PointFromStart(double distance) const {
  const double length = GetLength();
  if (!HasBothEnds() || length <= 0) return FDecPoint();
  // The fraction is not held to 0..1, so the point may lie on the line's extension: on (0, 0) to
  // (3, 4) a distance of 10 gives (6, 8).
  const double f = distance / length;
  return FDecPoint(first_.GetX() + Width() * f, first_.GetY() + GetDeltaY() * f);
}

FDecPoint FDecLine::PointFromEnd(double distance) const {
  const double length = GetLength();
  if (!HasBothEnds() || length <= 0) return FDecPoint();
  const double f = distance / length;
  return FDecPoint(second_.GetX() - Width() * f, second_.GetY() - GetDeltaY() * f);
}

FDecPoint FDecLine::Intersection(const FDecLine& other, BOOL segmentsOnly) const {
  if (!HasBothEnds() || !other.HasBothEnds()) return FDecPoint();
  // A line without length has no slope to solve with, so here just coinciding midpoints count as a
  // crossing.
  if (IsDegenerate() || other.IsDegenerate()) {
    const FDecPoint mid = GetMidpoint();
    return mid == other.GetMidpoint() ? mid : FDecPoint();
  }
  if (IsParallel(other)) return FDecPoint();
  double x = 0;
  double y = 0;
  const bool shallow = IsShallow();
  // Sets the two equations equal in this line's form. y = x / 2 and y = 3 - x give x = 3 / 1.5 = 2
  // and y = 1. A vertical other line has no y axis crossing, so its own x is used; parallel lines
  // have left above, which keeps the divisor from 0.
  if (shallow) {
    x = other.IsVertical() ? other.GetMidpoint().GetX()
                           : (other.GetYAxisCrossing().GetY() - GetYAxisCrossing().GetY()) / (GetSlope() - other.GetSlope());
    y = YAtX(x);
  } else {
    y = other.IsHorizontal()
            ? other.GetMidpoint().GetY()
            : (other.GetXAxisCrossing().GetX() - GetXAxisCrossing().GetX()) / (GetInverseSlope() - other.GetInverseSlope());
    x = XAtY(y);
  }
  if (segmentsOnly) {
    // Each segment is tested along its longer extent: the y range of a level one has no breadth,
    // and rounding alone could put the point outside it.
    const bool onThis = shallow ? IsXWithin(x) : IsYWithin(y);
    const bool onOther = other.IsShallow() ? other.IsXWithin(x) : other.IsYWithin(y);
    if (!onThis || !onOther) return FDecPoint();
  }
  return FDecPoint(x, y);
}

FDecLine FDecLine::Perpendicular(const FDecPoint& point, BOOL segmentOnly) const {
  if (!HasBothEnds() || point.IsUndefined()) return FDecLine();
  if (IsDegenerate()) return FDecLine(point, first_);
  // A helper line from the point, a quarter turn off this line. Its length just fixes a direction,
  // as the crossing is not limited to segments.
  const FDecVector across(100000, NormaliseAngle(GetAngle() + kHalfPi), point);
  FDecPoint foot = Intersection(FDecLine(point, across.GetEndPoint(-1)), FALSE);
  // With the foot beyond the segment the returned line keeps the point but has an undefined second
  // end.
  if (segmentOnly && !ContainsPoint(foot)) foot = FDecPoint();
  return FDecLine(point, foot);
}

void FDecLine::AlignDirectionWith(const FDecLine& other) {
  if (HasBothEnds() && other.HasBothEnds() && !IsSameDirection(other)) Reverse();
}

FDecLine FDecLine::MakeRelativeTo(const FDecPoint& point) const {
  return FDecLine(first_.Minus(point), second_.Minus(point));
}

FDecLine FDecLine::OffsetBy(double distance, double turn) const {
  if (!HasBothEnds()) return FDecLine();
  // Both ends move by the same distance at the same angle, so the copy keeps length and direction.
  const double angle = NormaliseAngle(GetAngle() + turn);
  return FDecLine(FDecVector(distance, angle, first_).GetEndPoint(-1), FDecVector(distance, angle, second_).GetEndPoint(-1));
}

// With y upwards a counter-clockwise quarter turn points left: (0, 0) to (10, 0) at distance 5
// becomes (0, 5) to (10, 5).
FDecLine FDecLine::OffsetLeft(double distance) const { return OffsetBy(distance, kHalfPi); }

FDecLine FDecLine::OffsetRight(double distance) const { return OffsetBy(distance, -kHalfPi); }
