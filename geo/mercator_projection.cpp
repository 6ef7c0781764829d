/*
 * Converts between geographic points and a spherical Mercator grid. Both directions work on the
 * absolute value and put the sign back, so the hemispheres mirror each other.
 */
#include "geo/mercator_projection.h"

#include <cmath>

namespace {

// Pi / 4, rounded; both directions must share it so that its error cancels on a round trip.
constexpr double kQuarterTurn = 0.7853981634;

}  // namespace

FMercatorProjection::FMercatorProjection() : FProjection(kDefinition) {}

double FMercatorProjection::GetPointScale(const FGeoPoint& point) const {
  // Stretching grows with latitude: at 60 degrees the cosine is 0.5 and the scale is twice
  // scaleFactor_.
  return scaleFactor_ / std::cos(ProjectionRadians(point.GetLatitude()));
}

FGridPoint FMercatorProjection::GeoToGrid(const FGeoPoint& point) const {
  const double latitude = ProjectionRadians(point.GetLatitude());
  const double sign = latitude >= 0 ? 1 : -1;
  return FGridPoint(ProjectionRadians(point.GetLongitude()) * kRadius,
                    sign * kRadius * std::log(std::tan(0.5 * std::fabs(latitude) + kQuarterTurn)));
}

FGeoPoint FMercatorProjection::GridToGeo(const FGridPoint& point) const {
  if (point.IsUndefined()) return FGeoPoint();
  const double sign = point.GetY() >= 0 ? 1 : -1;
  const double latitude = sign * 2 * (std::atan(std::exp(std::fabs(point.GetY()) / kRadius)) - kQuarterTurn);
  return FGeoPoint(ProjectionDegrees(latitude), ProjectionDegrees(point.GetX() / kRadius));
}
