#pragma once
// For the reader tests: distances and areas on the ground, worked out on a sphere of the
// earth's mean radius, apart from the reader's own arithmetic.
#include <cmath>
#include <vector>

#include "airspace/airspace_zone.h"
#include "geo/geo_point.h"
#include "geo/dec_polyline.h"
#include "geo/grid_point.h"
#include "geo/projection.h"

namespace airspace_formats_testing {

inline constexpr double kEarthRadius = 6371008.8;
inline constexpr double kRadiansPerDegree = 3.14159265358979323846 / 180;

// Great-circle distance in metres.
inline double GroundDistance(const FGeoPoint& a, const FGeoPoint& b) {
  const double p1 = a.GetLatitude() * kRadiansPerDegree;
  const double p2 = b.GetLatitude() * kRadiansPerDegree;
  const double dp = p2 - p1;
  const double dl = (b.GetLongitude() - a.GetLongitude()) * kRadiansPerDegree;
  const double h = std::sin(dp / 2) * std::sin(dp / 2) + std::cos(p1) * std::cos(p2) * std::sin(dl / 2) * std::sin(dl / 2);
  return 2 * kEarthRadius * std::asin(std::sqrt(h));
}

// The area of a ring of points joined by great circles, in square metres.
inline double GroundArea(const std::vector<FGeoPoint>& ring) {
  double sum = 0;
  const size_t n = ring.size();
  for (size_t i = 0; i < n; ++i) {
    const FGeoPoint& a = ring[i];
    const FGeoPoint& b = ring[(i + 1) % n];
    sum += (b.GetLongitude() - a.GetLongitude()) * kRadiansPerDegree *
           (2 + std::sin(a.GetLatitude() * kRadiansPerDegree) + std::sin(b.GetLatitude() * kRadiansPerDegree));
  }
  return std::fabs(sum) * kEarthRadius * kEarthRadius / 2;
}

// The area within the ground radius of a point.
inline double CircleArea(double radius) {
  return 2 * 3.14159265358979323846 * kEarthRadius * kEarthRadius * (1 - std::cos(radius / kEarthRadius));
}

// The zone's outline brought back to the ground.
inline std::vector<FGeoPoint> GroundOutline(const FAirspaceZone& zone, const FProjection& projection) {
  const FGridPolygon outline = zone.GetOutlinePolygon();
  std::vector<FGeoPoint> ring;
  for (int i = 0; i < outline.GetCount(); ++i) ring.push_back(projection.GridToGeo(FGridPoint(outline.GetAt(i).GetX(), outline.GetAt(i).GetY())));
  if (ring.size() > 1 && ring.front().GetLatitude() == ring.back().GetLatitude() &&
      ring.front().GetLongitude() == ring.back().GetLongitude())
    ring.pop_back();
  return ring;
}

}  // namespace airspace_formats_testing
