#pragma once
// FMercatorBounds: the geographic bounds of the application's Mercator projection (id 2),
// looked up once. The projection list is read-only after start-up, so a reader that tests
// many points (an import) keeps one of these instead of finding the projection per point.
#include "geo/geo_rect.h"
#include "platform/core/types.h"

class FMercatorBounds {
 public:
  // Finds the projection and takes its bounds; without the application or the projection
  // nothing is inside.
  FMercatorBounds();
  // Within the bounds, edges included.
  BOOL Contains(const FGeoPoint& point) const { return bounds_.Contains(point); }

 private:
  FGeoRect bounds_;
};
