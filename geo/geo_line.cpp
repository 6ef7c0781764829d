/*
 * Treats a segment as a straight line in a plane of degrees and answers questions about slope,
 * position and crossing. Everything rests on the two slopes: the crossings of the axes are derived
 * from them, and the intersections from both. Undefined points serve as the answer where no
 * crossing exists. Intersect is the entry that checks for undefined and degenerate segments before
 * it picks an axis to solve for.
 */
#include "geo/geo_line.h"

#include <cmath>

#include "foundation/rounded_division.h"

void FGeoLine::AssignPoints(const FGeoTwoPoint& other) {
  // Both ends are read before either is written, so the source may be this same segment.
  const FGeoPoint first = other.GetFirst();
  const FGeoPoint second = other.GetSecond();
  first_ = first;
  second_ = second;
}

// Undefined ends are excluded first, because two of them could hold equal placeholder coordinates.
// The comparison is exact, without tolerance.
BOOL FGeoLine::IsDegenerate() const {
  return !IsUndefined() && first_.GetLongitude() == second_.GetLongitude() &&
         first_.GetLatitude() == second_.GetLatitude();
}

FGeoPoint FGeoLine::GetMidPoint() const {
  return FGeoPoint((first_.GetLatitude() + second_.GetLatitude()) / 2, (first_.GetLongitude() + second_.GetLongitude()) / 2);
}

// The pointers refer to this segment's own members and are valid only as long as it lives and is
// not reassigned.
void FGeoLine::GetWestEast(const FGeoPoint*& west, const FGeoPoint*& east) const {
  const bool secondIsWest = second_.GetLongitude() < first_.GetLongitude();
  west = secondIsWest ? &second_ : &first_;
  east = secondIsWest ? &first_ : &second_;
}

// Ordering the ends makes the slope the same for a segment and its reverse, and the divisor is
// never negative. From latitude 0, longitude 0 to latitude 1, longitude 2 the slope is 0.5 and the
// inverse slope 2.
double FGeoLine::GetSlope() const {
  const FGeoPoint* west;
  const FGeoPoint* east;
  GetWestEast(west, east);
  return SafeDivide(east->GetLatitude() - west->GetLatitude(), east->GetLongitude() - west->GetLongitude(),
                    kSlopeLimit);
}

double FGeoLine::GetInverseSlope() const {
  const FGeoPoint* west;
  const FGeoPoint* east;
  GetWestEast(west, east);
  return SafeDivide(east->GetLongitude() - west->GetLongitude(), east->GetLatitude() - west->GetLatitude(),
                    kSlopeLimit);
}

// The tolerance is on the slope, not on the height: over 10 degrees of longitude the latitude may
// differ by 0.0001.
BOOL FGeoLine::IsHorizontal() const { return std::fabs(GetSlope()) <= kSlopeTolerance; }

BOOL FGeoLine::IsVertical() const { return std::fabs(GetInverseSlope()) <= kSlopeTolerance; }

BOOL FGeoLine::HasSameSlope(const FGeoLine& other) const {
  const double slope = GetSlope();
  const double otherSlope = other.GetSlope();
  return otherSlope >= slope - kSlopeTolerance && otherSlope <= slope + kSlopeTolerance;
}

BOOL FGeoLine::HasSameInverseSlope(const FGeoLine& other) const {
  const double slope = GetInverseSlope();
  const double otherSlope = other.GetInverseSlope();
  return otherSlope >= slope - kSlopeTolerance && otherSlope <= slope + kSlopeTolerance;
}

// An absolute tolerance suits only small slopes. Slopes of 1000 and 1001 differ by 1, but their
// inverses by about 0.000001, so steep lines are compared by the inverse.
BOOL FGeoLine::IsParallelTo(const FGeoLine& other) const {
  return std::fabs(GetSlope()) <= 1 ? HasSameSlope(other) : HasSameInverseSlope(other);
}

BOOL FGeoLine::SpansLongitude(double longitude) const {
  const double a = first_.GetLongitude();
  const double b = second_.GetLongitude();
  return (a <= longitude && longitude <= b) || (b <= longitude && longitude <= a);
}

BOOL FGeoLine::SpansLatitude(double latitude) const {
  const double a = first_.GetLatitude();
  const double b = second_.GetLatitude();
  return (a <= latitude && latitude <= b) || (b <= latitude && latitude <= a);
}

// Averages longitude minus inverse slope times latitude over both ends. For ends at latitude 1,
// longitude 2 and latitude 3, longitude 4 this is (6 - 1 * 4) / 2 = 1.
FGeoPoint FGeoLine::GetEquatorCrossing() const {
  if (IsHorizontal()) return FGeoPoint();
  return FGeoPoint(0, ((first_.GetLongitude() + second_.GetLongitude()) -
                       GetInverseSlope() * (first_.GetLatitude() + second_.GetLatitude())) /
                          2);
}

// The same average with the axes exchanged; the ends above give (4 - 1 * 6) / 2 = -1.
FGeoPoint FGeoLine::GetMeridianCrossing() const {
  if (IsVertical()) return FGeoPoint();
  return FGeoPoint(
      ((first_.GetLatitude() + second_.GetLatitude()) - GetSlope() * (first_.GetLongitude() + second_.GetLongitude())) / 2,
      0);
}

double FGeoLine::GetLongitudeAt(double latitude) const {
  // Must come before the sum, since the equator crossing of a horizontal line is undefined and its
  // placeholder would enter the result.
  if (IsHorizontal()) return kUndefinedDecCoordinate;
  return GetInverseSlope() * latitude + GetEquatorCrossing().GetLongitude();
}

double FGeoLine::GetLatitudeAt(double longitude) const {
  if (IsVertical()) return kUndefinedDecCoordinate;
  return GetSlope() * longitude + GetMeridianCrossing().GetLatitude();
}

// The other segment is tested along the axis in which it extends further. Testing a flat segment
// by latitude would ask for near equality, and rounding could lose a true crossing.
BOOL FGeoLine::HoldsCrossing(const FGeoLine& other, double latitude, double longitude, BOOL byLongitude) const {
  if (byLongitude ? !SpansLongitude(longitude) : !SpansLatitude(latitude)) return FALSE;
  return std::fabs(other.GetSlope()) <= 1 ? other.SpansLongitude(longitude) : other.SpansLatitude(latitude);
}

// Equates the two lines written as slope times longitude plus meridian crossing. This segment must
// not be vertical, as it would have no such crossing; Intersect sends only slopes up to 1 here.
FGeoPoint FGeoLine::IntersectByLongitude(const FGeoLine& other, BOOL bounded) const {
  if (IsParallelTo(other)) return FGeoPoint();
  // A vertical line has one longitude, taken from its midpoint. Otherwise, with slopes 1 and 0 and
  // crossings -1 and 2, the longitude is (2 + 1) / (1 - 0) = 3.
  const double longitude =
      other.IsVertical() ? other.GetMidPoint().GetLongitude()
                         : (other.GetMeridianCrossing().GetLatitude() - GetMeridianCrossing().GetLatitude()) /
                               (GetSlope() - other.GetSlope());
  const double latitude = GetLatitudeAt(longitude);
  if (bounded && !HoldsCrossing(other, latitude, longitude, TRUE)) return FGeoPoint();
  return FGeoPoint(latitude, longitude);
}

// Counterpart for steep segments, using inverse slopes and equator crossings; this segment must
// not be horizontal.
FGeoPoint FGeoLine::IntersectByLatitude(const FGeoLine& other, BOOL bounded) const {
  if (IsParallelTo(other)) return FGeoPoint();
  const double latitude =
      other.IsHorizontal() ? other.GetMidPoint().GetLatitude()
                           : (other.GetEquatorCrossing().GetLongitude() - GetEquatorCrossing().GetLongitude()) /
                                 (GetInverseSlope() - other.GetInverseSlope());
  const double longitude = GetLongitudeAt(latitude);
  if (bounded && !HoldsCrossing(other, latitude, longitude, FALSE)) return FGeoPoint();
  return FGeoPoint(latitude, longitude);
}

FGeoPoint FGeoLine::Intersect(const FGeoLine& other, BOOL bounded) const {
  if (IsUndefined() || other.IsUndefined()) return FGeoPoint();
  // Has to precede the choice of axis: a single place has both slopes 0 and would pass for a
  // horizontal line.
  if (IsDegenerate() || other.IsDegenerate()) {
    const FGeoPoint mid = GetMidPoint();
    const FGeoPoint otherMid = other.GetMidPoint();
    const BOOL same = mid.GetLongitude() == otherMid.GetLongitude() && mid.GetLatitude() == otherMid.GetLatitude();
    return same ? mid : FGeoPoint();
  }
  return std::fabs(GetSlope()) <= 1 ? IntersectByLongitude(other, bounded) : IntersectByLatitude(other, bounded);
}
