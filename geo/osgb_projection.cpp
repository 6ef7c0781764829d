#include "geo/osgb_projection.h"

#include "geo/shift_matrix.h"

namespace {

// The tables are constants, so one of each serves every conversion and every thread.
const FEastShift kEastShift;
const FNorthShift kNorthShift;

}  // namespace

FOSGBProjection::FOSGBProjection() : FTransverseMercatorProjection(kDefinition) {}

FGridPoint FOSGBProjection::GeoToGrid(const FGeoPoint& point) const {
  const FGridPoint plain = FTransverseMercatorProjection::GeoToGrid(point);
  if (plain.IsUndefined()) return plain;
  const double x = plain.GetX();
  const double y = plain.GetY();
  return FGridPoint(x + kEastShift.Interpolate(x, y), y + kNorthShift.Interpolate(x, y));
}

FGeoPoint FOSGBProjection::GridToGeo(const FGridPoint& point) const {
  // The shifts would move an undefined point into the defined range.
  if (point.IsUndefined()) return FGeoPoint();
  const double x = point.GetX();
  const double y = point.GetY();
  return FTransverseMercatorProjection::GridToGeo(
      FGridPoint(x - kEastShift.Interpolate(x, y), y - kNorthShift.Interpolate(x, y)));
}
