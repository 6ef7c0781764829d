#include "geo/geo_line.h"

#include <cmath>

#include "foundation/rounded_division.h"

void FGeoLine::AssignPoints(const FGeoTwoPoint& other) {
  const FGeoPoint first = other.GetFirst();
  const FGeoPoint second = other.GetSecond();
  First = first;
  Second = second;
}

BOOL FGeoLine::IsDegenerate() const {
  return !IsUndefined() && First.GetLongitude() == Second.GetLongitude() &&
         First.GetLatitude() == Second.GetLatitude();
}

FGeoPoint FGeoLine::GetMidPoint() const {
  return FGeoPoint((First.GetLatitude() + Second.GetLatitude()) / 2, (First.GetLongitude() + Second.GetLongitude()) / 2);
}

void FGeoLine::GetWestEast(const FGeoPoint*& west, const FGeoPoint*& east) const {
  const bool secondIsWest = Second.GetLongitude() < First.GetLongitude();
  west = secondIsWest ? &Second : &First;
  east = secondIsWest ? &First : &Second;
}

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

BOOL FGeoLine::IsParallelTo(const FGeoLine& other) const {
  return std::fabs(GetSlope()) <= 1 ? HasSameSlope(other) : HasSameInverseSlope(other);
}

BOOL FGeoLine::SpansLongitude(double longitude) const {
  const double a = First.GetLongitude();
  const double b = Second.GetLongitude();
  return (a <= longitude && longitude <= b) || (b <= longitude && longitude <= a);
}

BOOL FGeoLine::SpansLatitude(double latitude) const {
  const double a = First.GetLatitude();
  const double b = Second.GetLatitude();
  return (a <= latitude && latitude <= b) || (b <= latitude && latitude <= a);
}

FGeoPoint FGeoLine::GetEquatorCrossing() const {
  if (IsHorizontal()) return FGeoPoint();
  return FGeoPoint(0, ((First.GetLongitude() + Second.GetLongitude()) -
                       GetInverseSlope() * (First.GetLatitude() + Second.GetLatitude())) /
                          2);
}

FGeoPoint FGeoLine::GetMeridianCrossing() const {
  if (IsVertical()) return FGeoPoint();
  return FGeoPoint(
      ((First.GetLatitude() + Second.GetLatitude()) - GetSlope() * (First.GetLongitude() + Second.GetLongitude())) / 2,
      0);
}

double FGeoLine::GetLongitudeAt(double latitude) const {
  if (IsHorizontal()) return kUndefinedDecCoordinate;
  return GetInverseSlope() * latitude + GetEquatorCrossing().GetLongitude();
}

double FGeoLine::GetLatitudeAt(double longitude) const {
  if (IsVertical()) return kUndefinedDecCoordinate;
  return GetSlope() * longitude + GetMeridianCrossing().GetLatitude();
}

BOOL FGeoLine::HoldsCrossing(const FGeoLine& other, double latitude, double longitude, BOOL byLongitude) const {
  if (byLongitude ? !SpansLongitude(longitude) : !SpansLatitude(latitude)) return FALSE;
  return std::fabs(other.GetSlope()) <= 1 ? other.SpansLongitude(longitude) : other.SpansLatitude(latitude);
}

FGeoPoint FGeoLine::IntersectByLongitude(const FGeoLine& other, BOOL bounded) const {
  if (IsParallelTo(other)) return FGeoPoint();
  const double longitude =
      other.IsVertical() ? other.GetMidPoint().GetLongitude()
                         : (other.GetMeridianCrossing().GetLatitude() - GetMeridianCrossing().GetLatitude()) /
                               (GetSlope() - other.GetSlope());
  const double latitude = GetLatitudeAt(longitude);
  if (bounded && !HoldsCrossing(other, latitude, longitude, TRUE)) return FGeoPoint();
  return FGeoPoint(latitude, longitude);
}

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
  if (IsDegenerate() || other.IsDegenerate()) {
    const FGeoPoint mid = GetMidPoint();
    const FGeoPoint otherMid = other.GetMidPoint();
    const BOOL same = mid.GetLongitude() == otherMid.GetLongitude() && mid.GetLatitude() == otherMid.GetLatitude();
    return same ? mid : FGeoPoint();
  }
  return std::fabs(GetSlope()) <= 1 ? IntersectByLongitude(other, bounded) : IntersectByLatitude(other, bounded);
}
