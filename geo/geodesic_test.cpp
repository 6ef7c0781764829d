#include "geo/geodesic.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

// Expected points from a fourth-order Runge-Kutta integration of Clairaut's geodesic equations
// on WGS84 in half-metre steps of arc length (dphi/ds = cos a / M, dlambda/ds = sin a / (N cos phi),
// da/ds = sin a tan phi / N), worked apart from Vincenty's series.
struct Leg {
  double latitude, longitude, bearing, metres;
  double toLatitude, toLongitude;
};

constexpr Leg kLegs[] = {
    {-35, 138.5, 0, 185200, -33.330409495, 138.5},
    {-35, 138.5, 45, 185200, -33.811192264, 139.914331286},
    {-35, 138.5, 90, 185200, -34.983051121, 140.528461610},
    {-35, 138.5, 180, 185200, -36.669130673, 138.5},
    {-35, 138.5, 270, 185200, -34.983051121, 136.471538390},
    {52, 13, 300, 170000, 52.743970859, 10.819718407},
    {60, -20, 135, 1000000, 53.152010982, -9.413545413},
};

// A centimetre on the ground is about 1e-7 degrees of latitude.
constexpr double kCentimetreDegrees = 1e-7;

TEST(Geodesic, DestinationAndInverseAgreeWithAnIntegratedGeodesic) {
  for (const Leg& leg : kLegs) {
    SCOPED_TRACE(leg.bearing);
    const FGeoPoint from(leg.latitude, leg.longitude);
    const FGeoPoint to = GeodesicDestination(from, leg.bearing, leg.metres);
    EXPECT_NEAR(to.GetLatitude(), leg.toLatitude, kCentimetreDegrees);
    EXPECT_NEAR(to.GetLongitude(), leg.toLongitude, 2 * kCentimetreDegrees);
    const FGeodesicLeg back = GeodesicInverse(from, FGeoPoint(leg.toLatitude, leg.toLongitude));
    EXPECT_NEAR(back.metres, leg.metres, 0.01);
    EXPECT_NEAR(back.bearingDegrees, leg.bearing, 1e-6);
  }
}

TEST(Geodesic, EdgeCases) {
  // Bearings beyond a turn, and west of the date line.
  const FGeoPoint turned = GeodesicDestination(FGeoPoint(-35, 138.5), 405, 185200);
  EXPECT_NEAR(turned.GetLongitude(), 139.914331286, 2 * kCentimetreDegrees);
  const FGeoPoint across = GeodesicDestination(FGeoPoint(0, 179.9), 90, 50000);
  EXPECT_LT(across.GetLongitude(), -179);
  EXPECT_NEAR(GeodesicInverse(FGeoPoint(0, 179.9), across).metres, 50000, 0.01);

  // Nothing to go, nothing to measure.
  EXPECT_TRUE(GeodesicDestination(FGeoPoint(), 0, 1000).IsUndefined());
  EXPECT_TRUE(GeodesicDestination(FGeoPoint(10, 10), NAN, 1000).IsUndefined());
  EXPECT_TRUE(GeodesicDestination(FGeoPoint(10, 10), 0, INFINITY).IsUndefined());
  EXPECT_EQ(GeodesicInverse(FGeoPoint(), FGeoPoint(1, 1)).metres, -1);
  const FGeodesicLeg none = GeodesicInverse(FGeoPoint(10, 10), FGeoPoint(10, 10));
  EXPECT_EQ(none.metres, 0);
  EXPECT_EQ(none.bearingDegrees, 0);

  // Nearly antipodal: the sphere's half circumference, not a failure.
  const FGeodesicLeg antipodal = GeodesicInverse(FGeoPoint(0, 0), FGeoPoint(0.5, 179.7));
  EXPECT_GT(antipodal.metres, 19900000);
  EXPECT_LT(antipodal.metres, 20040000);
}

}  // namespace
