#pragma once
// FMercatorBounds: the geographic bounds of the application's Mercator projection (id 2),
// looked up once. The projection list is read-only after start-up, so a reader that tests
// many points (an import) keeps one of these instead of finding the projection per point.
#include "geo/geo_point.h"
#include "platform/core/types.h"

class FMercatorBounds {
 public:
  // Finds the projection and takes its bounds; without the application or the projection
  // nothing is inside.
  FMercatorBounds();
  // Within the bounds, edges included.
  BOOL Contains(const FGeoPoint& point) const {
    const double latitude = point.GetLatitude();
    const double longitude = point.GetLongitude();
    return south_ <= latitude && latitude <= north_ && west_ <= longitude && longitude <= east_;
  }

 private:
  // Kept as four edges, empty when there are no bounds, so a point is tested by its four
  // comparisons alone: an import tests every fix.
  double south_ = 1;
  double north_ = -1;
  double west_ = 1;
  double east_ = -1;
};
