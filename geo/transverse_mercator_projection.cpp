/*
 * Converts between geographic and grid points by series in the distance from the central meridian.
 * MeridionalArc serves both directions: GeoToGridOn uses it directly, and GridToGeo inverts it
 * step by step. The ellipsoid is a parameter on the way to the grid, which lets
 * ConvertOSGB36ToWGS84 go out on one ellipsoid and return on another with the same origins and
 * offsets. Points the two conversions cannot place come back undefined, while the datum change
 * then returns its input unless the way back fails.
 */
#include "geo/transverse_mercator_projection.h"

#include <cmath>

namespace {

// Far beyond what any finite point needs (a handful of steps); ends a run that would not settle.
constexpr int kMaxArcSteps = 100;

// A central meridian and the widest span any definition's bounds allow, with room to spare.
constexpr double kMaxLongitude = 360;

}  // namespace

FTransverseMercatorProjection::FTransverseMercatorProjection(const CString& definition) : FProjection(definition) {
  SetWGS84Ellipsoid();
}

double FTransverseMercatorProjection::GetPointScale(const FGeoPoint& point) const {
  const double latitude = ProjectionRadians(point.GetLatitude());
  const double longitude = ProjectionRadians(point.GetLongitude());
  // A spherical approximation that equals scaleFactor_ on the central meridian and grows away from
  // it. At latitude 60, two degrees off, the angle is 1 degree and the factor rises by about 0.015
  // percent.
  return scaleFactor_ / std::cos(std::fabs(std::cos(latitude) * (longitude - originLongitude_)));
}

// The arc runs from originLatitude_ to phi: at the origin d is 0 and every term vanishes. The
// series in n stops at the third power.
double FTransverseMercatorProjection::MeridionalArc(const FEllipsoidConstants& e, double phi) const {
  const double n = e.n;
  const double n2 = n * n;
  const double n3 = n2 * n;
  const double d = phi - originLatitude_;
  const double s = phi + originLatitude_;
  return e.bF0 * ((1 + n + 1.25 * n2 + 1.25 * n3) * d - (3 * n + 3 * n2 + 2.625 * n3) * std::sin(d) * std::cos(s) +
                  (1.875 * n2 + 1.875 * n3) * std::sin(2 * d) * std::cos(2 * s) -
                  1.4583333333333333 * n3 * std::sin(3 * d) * std::cos(3 * s));
}

FGridPoint FTransverseMercatorProjection::GeoToGrid(const FGeoPoint& point) const {
  return GeoToGridOn(ellipsoid_, point);
}

FGridPoint FTransverseMercatorProjection::GeoToGridOn(const FEllipsoidConstants& e, const FGeoPoint& point) const {
  const double phi = ProjectionRadians(point.GetLatitude());
  const double lambda = ProjectionRadians(point.GetLongitude());
  if (!std::isfinite(phi) || !std::isfinite(lambda)) return FGridPoint();
  const double sinPhi = std::sin(phi);
  const double cosPhi = std::cos(phi);
  const double tanPhi = std::tan(phi);
  const double tan2 = tanPhi * tanPhi;
  const double tan4 = tan2 * tan2;
  const double cos3 = cosPhi * cosPhi * cosPhi;
  const double cos5 = cos3 * cosPhi * cosPhi;
  const double w = 1 - e.e2 * sinPhi * sinPhi;
  const double nu = e.aF0 / std::sqrt(w);
  const double rho = nu * (1 - e.e2) / w;
  const double eta2 = nu / rho - 1;

  // The northing on the central meridian itself, where l is 0 and the other terms drop out.
  const double i = MeridionalArc(e, phi) + falseNorthing_;
  const double ii = nu / 2 * sinPhi * cosPhi;
  const double iii = nu / 24 * sinPhi * cos3 * (5 - tan2 + 9 * eta2);
  const double iiia = nu / 720 * sinPhi * cos5 * (61 - 58 * tan2 + tan4);
  const double iv = nu * cosPhi;
  const double v = nu / 6 * cos3 * (nu / rho - tan2);
  const double vi = nu / 120 * cos5 * (5 - 18 * tan2 + tan4 + 14 * eta2 - 58 * tan2 * eta2);

  const double l = lambda - originLongitude_;
  const double l2 = l * l;
  // The northing takes even powers of l and the easting odd ones, so points equally far east and
  // west share a northing and lie mirrored about falseEasting_.
  const double northing = i + ii * l2 + iii * l2 * l2 + iiia * l2 * l2 * l2;
  const double easting = falseEasting_ + iv * l + v * l2 * l + vi * l2 * l2 * l;
  // Finite input can still overflow: a longitude of 1e300 degrees makes l2 infinite.
  if (!std::isfinite(northing) || !std::isfinite(easting)) return FGridPoint();
  return FGridPoint(easting, northing);
}

FGeoPoint FTransverseMercatorProjection::GridToGeo(const FGridPoint& point) const {
  const FEllipsoidConstants& e = ellipsoid_;
  const double east = point.GetX();
  const double north = point.GetY();
  if (point.IsUndefined() || !std::isfinite(east) || !std::isfinite(north)) return FGeoPoint();
  // The first guess treats the meridian as a circle of radius aF0; the loop then turns the
  // northing still missing into an angle until less than 0.001 is left.
  double phi = (north - falseNorthing_) / e.aF0 + originLatitude_;
  double arc = MeridionalArc(e, phi);
  for (int step = 0; std::fabs(north - falseNorthing_ - arc) >= 0.001; ++step) {
    // Gives up with an undefined point instead of using a latitude that has not settled. A NaN arc
    // ends the loop at once, since its comparison is false, and is caught by the range test at the
    // end.
    if (step == kMaxArcSteps) return FGeoPoint();
    phi += (north - falseNorthing_ - arc) / e.aF0;
    arc = MeridionalArc(e, phi);
  }
  const double sinPhi = std::sin(phi);
  const double w = 1 - e.e2 * sinPhi * sinPhi;
  const double nu = e.aF0 / std::sqrt(w);
  const double rho = nu * (1 - e.e2) / w;
  const double eta2 = nu / rho - 1;
  const double t = std::tan(phi);
  const double t2 = t * t;
  const double t4 = t2 * t2;
  const double s = 1 / std::cos(phi);
  const double nu3 = nu * nu * nu;
  const double nu5 = nu3 * nu * nu;
  const double nu7 = nu5 * nu * nu;

  const double vii = t / (2 * rho * nu);
  const double viii = t / (24 * rho * nu3) * (5 + 3 * t2 + eta2 - 9 * t2 * eta2);
  const double ix = t / (720 * rho * nu5) * (61 + 90 * t2 + 45 * t4);
  const double x = s / nu;
  const double xi = s / (6 * nu3) * (nu / rho + 2 * t2);
  const double xii = s / (120 * nu5) * (5 + 28 * t2 + 24 * t4);
  const double xiia = s / (5040 * nu7) * (61 + 662 * t2 + 1320 * t4 + 720 * t4 * t2);

  const double d = east - falseEasting_;
  const double d2 = d * d;
  // With d at 0 this is phi and the longitude is originLongitude_. Here too the latitude takes
  // even powers and the longitude odd ones.
  const double latitude = phi - vii * d2 + viii * d2 * d2 - ix * d2 * d2 * d2;
  const double longitude = originLongitude_ + x * d - xi * d2 * d + xii * d2 * d2 * d - xiia * d2 * d2 * d2 * d;
  // The test on these degrees is written with negated comparisons so that a NaN is turned away as
  // well.
  const double latitudeDegrees = ProjectionDegrees(latitude);
  const double longitudeDegrees = ProjectionDegrees(longitude);
  // Far from the meridian the series run away: a place off the globe is no place.
  if (!(std::fabs(latitudeDegrees) <= 90) || !(std::fabs(longitudeDegrees) <= kMaxLongitude)) return FGeoPoint();
  return FGeoPoint(latitudeDegrees, longitudeDegrees);
}

FGeoPoint FTransverseMercatorProjection::ConvertOSGB36ToWGS84(const FGeoPoint& point) const {
  const FGeoPoint copy(point.GetLatitude(), point.GetLongitude(), point.GetId());
  // Outside the projection's bounds the point keeps its coordinates and id.
  if (!ContainsGeoPoint(point)) return copy;
  // The shift comes from the change of ellipsoid alone: out on the Airy one, back on ellipsoid_.
  const FGridPoint grid = GeoToGridOn(kAiryEllipsoid, point);
  if (grid.IsUndefined()) return copy;
  return GridToGeo(grid);
}
