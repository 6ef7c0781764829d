#pragma once
// FGeoRect: a geographic rectangle in the plane of longitude (x) and latitude (y), degrees.
// The first corner is the north-west one (smallest longitude, largest latitude), the second
// the south-east one. Rectangles built from other rectangles or points keep that order; those
// built from two points or from a text keep the corners they are given. Nothing wraps at the
// 180th meridian.
#include "geo/geo_two_point.h"

class FGeoRect : public FGeoTwoPoint {
 public:
  // The undefined rectangle.
  FGeoRect() = default;
  FGeoRect(const FGeoPoint& first, const FGeoPoint& second) : FGeoTwoPoint(first, second) {}
  // The second corner is the first moved east by the width and south by the height; both keep
  // the point's identifier and name.
  FGeoRect(const FGeoPoint& corner, double width, double height);
  explicit FGeoRect(const FGeoTwoPoint& other) : FGeoTwoPoint(other) {}
  // "(north,west,south,east)" in degrees, as projection bounds are written.
  explicit FGeoRect(const CString& text);
  // The common part; rectangles that only touch give zero width or height, disjoint ones (or
  // an undefined one) the undefined rectangle.
  FGeoRect(const FGeoRect& a, const FGeoRect& b);
  FGeoRect(const FGeoRect&) = default;
  FGeoRect& operator=(const FGeoRect&) = default;
  ~FGeoRect() override = default;

  FGeoPoint GetFirstCorner() const { return first_; }
  FGeoPoint GetSecondCorner() const { return second_; }
  double GetWidth() const { return second_.GetLongitude() - first_.GetLongitude(); }
  double GetHeight() const { return first_.GetLatitude() - second_.GetLatitude(); }
  BOOL IsUndefined() const { return first_.IsUndefined() || second_.IsUndefined(); }
  BOOL IsEmpty() const { return GetWidth() <= 0 || GetHeight() <= 0; }
  // Edges and corners inside; nothing is inside an undefined rectangle. Inline: an import asks
  // it of every fix.
  BOOL Contains(const FGeoPoint& point) const {
    if (IsUndefined()) return FALSE;
    const double latitude = point.GetLatitude();
    const double longitude = point.GetLongitude();
    return second_.GetLatitude() <= latitude && latitude <= first_.GetLatitude() && first_.GetLongitude() <= longitude &&
           longitude <= second_.GetLongitude();
  }
  BOOL Contains(const FGeoRect& other) const;

  FGeoPoint GetCentre() const;
  FGeoPoint GetNorthEast() const;
  FGeoPoint GetSouthWest() const;

  // Grown to take in the other; an undefined rectangle or point adds nothing.
  void Include(const FGeoRect& other);
  void Include(const FGeoPoint& point);
  void SetUndefined();
};
