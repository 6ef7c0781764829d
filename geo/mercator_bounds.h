#pragma once
// FMercatorBounds: the geographic bounds of the application's Mercator projection (id 2),
// looked up once. The projection list is read-only after start-up, so a reader that tests
// many points (an import) keeps one of these instead of finding the projection per point.
#include "platform/core/types.h"

class FGeoPoint;
class FProjection;

class FMercatorBounds {
 public:
  // Finds the projection; without the application or the projection nothing is inside.
  FMercatorBounds();
  // Within the bounds, edges included.
  BOOL Contains(const FGeoPoint& point) const;

 private:
  const FProjection* mercator_ = nullptr;
};
