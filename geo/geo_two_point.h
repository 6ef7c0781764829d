#pragma once
// FGeoTwoPoint: two geographic points, the common layout of rectangles (north-west and
// south-east corners) and segments (start and end), so that each can be built from the other.
#include "geo/geo_point.h"

class FGeoTwoPoint : public FObject {
 public:
  // Two undefined points.
  FGeoTwoPoint() = default;
  FGeoTwoPoint(const FGeoPoint& first, const FGeoPoint& second) : first_(first), second_(second) {}
  FGeoTwoPoint(const FGeoTwoPoint&) = default;
  FGeoTwoPoint& operator=(const FGeoTwoPoint&) = default;
  ~FGeoTwoPoint() override = default;

  const FGeoPoint& GetFirst() const { return first_; }
  const FGeoPoint& GetSecond() const { return second_; }

 protected:
  FGeoPoint first_;
  FGeoPoint second_;
};
