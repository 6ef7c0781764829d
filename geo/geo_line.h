#pragma once
// FGeoLine: a geographic segment with the plane line algebra of longitude (x) and latitude
// (y) in degrees: slopes taken west to east and limited to plus or minus 1000000 where the
// denominator is 0, slopes equal within 0.00001, crossings of the equator and the prime
// meridian, and intersections. New points it makes have identifier 0 and no name.
#include "geo/geo_two_point.h"

class FGeoLine : public FGeoTwoPoint {
 public:
  // The undefined segment.
  FGeoLine() = default;
  FGeoLine(const FGeoPoint& start, const FGeoPoint& end) : FGeoTwoPoint(start, end) {}
  explicit FGeoLine(const FGeoTwoPoint& other) { AssignPoints(other); }
  FGeoLine(const FGeoLine&) = default;
  FGeoLine& operator=(const FGeoLine&) = default;
  ~FGeoLine() override = default;

  void AssignPoints(const FGeoTwoPoint& other);
  FGeoPoint GetStartPoint() const { return first_; }
  FGeoPoint GetEndPoint() const { return second_; }

  BOOL IsUndefined() const { return first_.IsUndefined() || second_.IsUndefined(); }
  // Both ends defined and at one place.
  BOOL IsDegenerate() const;
  FGeoPoint GetMidPoint() const;

  // Latitude change over longitude change, and the inverse, with the ends taken west to east
  // (the start first when the longitudes are equal). A degenerate segment has both 0.
  double GetSlope() const;
  double GetInverseSlope() const;
  BOOL IsHorizontal() const;
  BOOL IsVertical() const;
  BOOL HasSameSlope(const FGeoLine& other) const;
  BOOL HasSameInverseSlope(const FGeoLine& other) const;
  // By slopes for a shallow segment, by inverse slopes for a steep one.
  BOOL IsParallelTo(const FGeoLine& other) const;
  // Between the ends, ends included, in either order.
  BOOL SpansLongitude(double longitude) const;
  BOOL SpansLatitude(double latitude) const;

  // Where the infinite line crosses latitude 0 (undefined when horizontal) and longitude 0
  // (undefined when vertical).
  FGeoPoint GetEquatorCrossing() const;
  FGeoPoint GetMeridianCrossing() const;
  // -2147483647.0 for a horizontal (vertical) segment.
  double GetLongitudeAt(double latitude) const;
  double GetLatitudeAt(double longitude) const;

  // The crossing of the two lines, solved for the longitude or the latitude; with bounded set
  // it must lie on both segments. Parallel segments have none.
  FGeoPoint IntersectByLongitude(const FGeoLine& other, BOOL bounded) const;
  FGeoPoint IntersectByLatitude(const FGeoLine& other, BOOL bounded) const;
  // Solved along the better-conditioned axis of this segment; a degenerate segment meets
  // another only at a common midpoint.
  FGeoPoint Intersect(const FGeoLine& other, BOOL bounded) const;

 private:
  // The ends in west-to-east order.
  void GetWestEast(const FGeoPoint*& west, const FGeoPoint*& east) const;
  // The crossing must lie on this segment (along the given axis) and on the other.
  BOOL HoldsCrossing(const FGeoLine& other, double latitude, double longitude, BOOL byLongitude) const;
};
