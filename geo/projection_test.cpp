#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "geo/mercator_projection.h"
#include "geo/osgb_projection.h"
#include "geo/shift_matrix.h"

namespace {

constexpr const char* kDefaultTransverseMercator =
    "Transverse Mercator,3,c,0.0,0.0,0.0,0.0,0.9996012717,(85.0,-30.0,-85.0,30.0)";

// The Ordnance Survey's worked example on the Airy ellipsoid: 52°39'27.2531"N 1°43'4.5177"E is
// E 651409.903, N 313177.270 on the national grid's Transverse Mercator.
constexpr double kExampleLatitude = 52 + 39.0 / 60 + 27.2531 / 3600;
constexpr double kExampleLongitude = 1 + 43.0 / 60 + 4.5177 / 3600;

struct ReshapedMercator : FMercatorProjection {
  ReshapedMercator() : FMercatorProjection("Mercator,2,b,10.0,20.0,5000.0,7000.0,0.5,(85.0,-180.0,-85.0,180.0)") {}
};

TEST(Projection, ReadsItsDefinition) {
  FTransverseMercatorProjection projection(
      "Custom,70002,q,1.5,-2.5,1000.0,x,0.9996,(60.0,-10.0,40.0,10.0),extra");
  EXPECT_EQ(projection.GetName(), "Custom");
  EXPECT_EQ(projection.GetId(), 70002 & 0xFFFF);
  EXPECT_EQ(projection.GetLetter(), "q");
  EXPECT_EQ(projection.GetScaleFactor(), 0.9996);
  EXPECT_TRUE(projection.GetGridBounds().IsUndefined());
  EXPECT_TRUE(projection.ContainsGeoPoint(FGeoPoint(40.0, 10.0)));
  EXPECT_FALSE(projection.ContainsGeoPoint(FGeoPoint(39.9, 0.0)));
  // An unreadable false northing reads as 0.
  EXPECT_NEAR(projection.GeoToGrid(FGeoPoint(1.5, -2.5)).GetY(), 0, 1e-6);
  EXPECT_NEAR(projection.GeoToGrid(FGeoPoint(1.5, -2.5)).GetX(), 1000, 1e-6);
}

TEST(Projection, MercatorOnASphere) {
  const FMercatorProjection mercator;
  // The quarter turn is the system's 0.7853981634, a little above the full-precision one, so
  // the equator lies 0.03 mm north of 0.
  EXPECT_NEAR(mercator.GeoToGrid(FGeoPoint(0.0, 0.0)).GetY(), 0, 1e-4);
  const double north = mercator.GeoToGrid(FGeoPoint(45.0, 10.0)).GetY();
  EXPECT_NEAR(north, 6371000 * std::asinh(1.0), 0.01);
  EXPECT_EQ(mercator.GeoToGrid(FGeoPoint(-45.0, 10.0)).GetY(), -north);
  EXPECT_NEAR(mercator.GeoToGrid(FGeoPoint(0.0, 180.0)).GetX(), 6371000 * 3.1415926535, 1e-6);
  const FGeoPoint back = mercator.GridToGeo(FGridPoint(1234567.0, -7654321.0));
  const FGridPoint again = mercator.GeoToGrid(back);
  EXPECT_NEAR(again.GetX(), 1234567.0, 1e-6);
  EXPECT_NEAR(again.GetY(), -7654321.0, 1e-6);
  EXPECT_TRUE(mercator.GridToGeo(FGridPoint()).IsUndefined());
  EXPECT_NEAR(mercator.GetPointScale(FGeoPoint(60.0, 0.0)), 2, 1e-9);
  // A ground metre at 60 degrees is two grid metres.
  EXPECT_NEAR(mercator.GroundToGrid(FGeoPoint(60.0, 0.0), 1000), 2000, 1e-6);
  EXPECT_NEAR(mercator.GridToGround(FGeoPoint(60.0, 0.0), 2000), 1000, 1e-6);
  // The origin, false origin and scale factor of the definition take no part.
  const ReshapedMercator reshaped;
  const FGridPoint a = reshaped.GeoToGrid(FGeoPoint(51.5, -1.25));
  const FGridPoint b = mercator.GeoToGrid(FGeoPoint(51.5, -1.25));
  EXPECT_EQ(a.GetX(), b.GetX());
  EXPECT_EQ(a.GetY(), b.GetY());
}

TEST(Projection, BoundsTestsIncludeTheEdges) {
  const FMercatorProjection mercator;
  EXPECT_FALSE(mercator.ToGrid(FGeoPoint(85.0, 180.0)).IsUndefined());
  EXPECT_FALSE(mercator.ToGrid(FGeoPoint(-85.0, -180.0)).IsUndefined());
  const FGridPoint outside = mercator.ToGrid(FGeoPoint(85.0000001, 0.0));
  EXPECT_EQ(outside.GetX(), -2147483647.0);
  EXPECT_EQ(outside.GetY(), -2147483647.0);
  EXPECT_TRUE(mercator.ToGrid(FGeoPoint()).IsUndefined());
  const FGridPoint named = mercator.ToGrid(FGeoPoint(10.0, 10.0, "Ridge"));
  EXPECT_EQ(named.GetName(), "Ridge");
  // Grid bounds are undefined until they are computed, so nothing converts back before.
  EXPECT_TRUE(mercator.ToGeo(named).IsUndefined());
}

TEST(Projection, GridBoundsTakeInTheEquatorAndAMargin) {
  FTransverseMercatorProjection projection(kDefaultTransverseMercator);
  projection.ComputeGridBounds();
  const FGridRect bounds = projection.GetGridBounds();
  // On the Transverse Mercator the equator's ends lie far east and west of the corners.
  const FGridPoint east = projection.ToGrid(FGeoPoint(0.0, 30.0));
  EXPECT_NEAR(bounds.Right(), east.GetX() + 10000, 1e-6);
  EXPECT_NEAR(bounds.Left(), -east.GetX() - 10000, 1e-6);
  const FGridPoint corner = projection.ToGrid(FGeoPoint(85.0, 30.0));
  EXPECT_NEAR(bounds.Top(), corner.GetY() + 10000, 1e-6);
  // Now grid points convert back, but only those that land inside the geographic bounds.
  const FGeoPoint back = projection.ToGeo(projection.ToGrid(FGeoPoint(40.0, 5.0, "x")));
  EXPECT_NEAR(back.GetLatitude(), 40, 1e-7);
  EXPECT_TRUE(back.GetName().IsEmpty());
  EXPECT_TRUE(projection.ToGeo(FGridPoint(bounds.Right() - 1, 0.0)).IsUndefined());
  // A chart's extent both ways: the geographic rectangle comes back around its corners.
  const FGeoRect chart(FGeoPoint(52.0, -3.0), FGeoPoint(50.0, 1.0));
  const FGeoRect again = projection.GridRectToGeo(projection.GeoRectToGrid(chart));
  EXPECT_TRUE(again.Contains(chart));
  EXPECT_NEAR(again.GetFirstCorner().GetLatitude(), 52, 0.2);
  EXPECT_NEAR(again.GetSecondCorner().GetLongitude(), 1, 0.2);

  FMercatorProjection mercator;
  mercator.ComputeGridBounds();
  EXPECT_TRUE(mercator.GetGridBounds().Contains(mercator.ToGrid(FGeoPoint(0.0, -180.0))));
  EXPECT_NEAR(mercator.GetGridBounds().Width(), 2 * 6371000 * 3.1415926535 + 20000, 1e-6);
}

TEST(Projection, TransverseMercatorSeries) {
  const FTransverseMercatorProjection projection(kDefaultTransverseMercator);
  const FGridPoint origin = projection.GeoToGrid(FGeoPoint(0.0, 0.0));
  EXPECT_EQ(origin.GetX(), 0);
  EXPECT_EQ(origin.GetY(), 0);
  // The definition's scale factor serves only the point scale.
  const FTransverseMercatorProjection other("Transverse Mercator,3,c,0.0,0.0,0.0,0.0,0.9996,(85.0,-30.0,-85.0,30.0)");
  EXPECT_EQ(other.GeoToGrid(FGeoPoint(50.0, 3.0)).GetX(), projection.GeoToGrid(FGeoPoint(50.0, 3.0)).GetX());
  EXPECT_EQ(other.GetPointScale(FGeoPoint(50.0, 0.0)), 0.9996);
  EXPECT_GT(other.GetPointScale(FGeoPoint(50.0, 3.0)), 0.9996);
  // Back and forth within the inverse's millimetre.
  for (const FGridPoint& point : {FGridPoint(12345.0, 5555555.0), FGridPoint(-250000.0, -3000000.0)}) {
    const FGridPoint again = projection.GeoToGrid(projection.GridToGeo(point));
    EXPECT_NEAR(again.GetX(), point.GetX(), 0.001);
    EXPECT_NEAR(again.GetY(), point.GetY(), 0.001);
  }
}

TEST(Projection, TheOrdnanceSurveysWorkedExample) {
  FTransverseMercatorProjection airy(FOSGBProjection::kDefinition);
  airy.SetAiryEllipsoid();
  const FGridPoint grid = airy.GeoToGrid(FGeoPoint(kExampleLatitude, kExampleLongitude));
  EXPECT_NEAR(grid.GetX(), 651409.903, 0.005);
  EXPECT_NEAR(grid.GetY(), 313177.270, 0.005);
  const FGeoPoint back = airy.GridToGeo(FGridPoint(651409.903, 313177.270));
  EXPECT_NEAR(back.GetLatitude(), kExampleLatitude, 1e-7);
  EXPECT_NEAR(back.GetLongitude(), kExampleLongitude, 1e-7);
}

TEST(Projection, NonFiniteInputGivesTheUndefinedPoint) {
  const FTransverseMercatorProjection projection(kDefaultTransverseMercator);
  const double nan = std::numeric_limits<double>::quiet_NaN();
  const double inf = std::numeric_limits<double>::infinity();
  // The inverse's iteration would never settle on these.
  EXPECT_TRUE(projection.GridToGeo(FGridPoint(0.0, nan)).IsUndefined());
  EXPECT_TRUE(projection.GridToGeo(FGridPoint(0.0, inf)).IsUndefined());
  EXPECT_TRUE(projection.GeoToGrid(FGeoPoint(inf, 0.0)).IsUndefined());
  // Undefined input, and points whose series run off the globe, have no place either.
  for (const FGridPoint& point : {FGridPoint(), FGridPoint(0.0, kUndefinedDecCoordinate), FGridPoint(1e9, 1e9),
                                  FGridPoint(-3e7, 0.0), FGridPoint(0.0, 2e7)}) {
    const FGeoPoint geo = projection.GridToGeo(point);
    EXPECT_TRUE(geo.IsUndefined()) << point.GetX() << " " << point.GetY() << " " << geo.GetLatitude() << " " << geo.GetLongitude();
    EXPECT_TRUE(FOSGBProjection().GridToGeo(point).IsUndefined()) << point.GetX() << " " << point.GetY();
  }
  EXPECT_TRUE(FOSGBProjection().GeoToGrid(FGeoPoint(nan, 0.0)).IsUndefined());
}

TEST(Projection, SquareReferences) {
  const FOSGBProjection grid;
  EXPECT_EQ(grid.GetSquareReference(FGridPoint(300000.0, -250000.0)), "W01S02A");
  EXPECT_EQ(grid.GetSquareReference(FGridPoint(1000000.0, 1120000.0)), "E06N12A");
  EXPECT_EQ(grid.GetSquareReference(FGridPoint(400000.0, -100000.0)), "E00N00A");
  // Tile names: the two digits widen rather than lose one at 100 squares or more.
  EXPECT_EQ(grid.GetGridSquareName(FGridPoint(1000000.0, 1120000.0)), "E06N12A");
  EXPECT_EQ(grid.GetGridSquareName(FGridPoint(400000.0 + 12300000.0, -100000.0)), "E123N00A");
}

TEST(ShiftMatrix, InterpolatesAndCarriesOnBeyondTheGrid) {
  const FEastShift east;
  const FNorthShift north;
  struct Case {
    double x, y, east, north;
  };
  const Case cases[] = {
      {350000, 700000, 97, -62},
      {175000, 175000, (92 + 96 + 89 + 96) / 4.0, (-82 - 80 - 75 - 75) / 4.0},
      {700000, 0, 96, -80},  // the last column's cell, fraction 0
      {0, 1400000, 93, -47},
      {750000, 100000, east.Interpolate(400000, 100000), north.Interpolate(400000, 100000)},
      {-50000, 0, 92 - (96 - 92) * 50000.0 / 350000, -82 - (-80 + 82) * 50000.0 / 350000},
  };
  for (const Case& c : cases) {
    EXPECT_NEAR(east.Interpolate(c.x, c.y), c.east, 1e-9) << c.x << " " << c.y;
    EXPECT_NEAR(north.Interpolate(c.x, c.y), c.north, 1e-9) << c.x << " " << c.y;
  }
}

TEST(OSGBProjection, ShiftsTheTransverseMercator) {
  const FOSGBProjection grid;
  FTransverseMercatorProjection plain(FOSGBProjection::kDefinition);
  const FGeoPoint point(kExampleLatitude, kExampleLongitude);
  const FGridPoint shifted = grid.GeoToGrid(point);
  const FGridPoint unshifted = plain.GeoToGrid(point);
  const FEastShift east;
  const FNorthShift north;
  EXPECT_NEAR(shifted.GetX() - unshifted.GetX(), east.Interpolate(unshifted.GetX(), unshifted.GetY()), 1e-9);
  EXPECT_NEAR(shifted.GetY() - unshifted.GetY(), north.Interpolate(unshifted.GetX(), unshifted.GetY()), 1e-9);
  // Back again the shifts are taken at the shifted point, which the correction grid barely tells apart.
  const FGeoPoint back = grid.GridToGeo(shifted);
  EXPECT_NEAR(back.GetLatitude(), kExampleLatitude, 1e-5);
  EXPECT_NEAR(back.GetLongitude(), kExampleLongitude, 1e-5);
}

TEST(OSGBProjection, ConvertsOSGB36ThroughTheAiryGrid) {
  FOSGBProjection grid;
  const FGeoPoint osgb36(kExampleLatitude, kExampleLongitude, "Mast");
  const FGridPoint before = grid.GeoToGrid(osgb36);
  const FGeoPoint wgs84 = grid.ConvertOSGB36ToWGS84(osgb36);
  const FGeoPoint expected = grid.GridToGeo(FGridPoint(651409.903, 313177.270));
  EXPECT_NEAR(wgs84.GetLatitude(), expected.GetLatitude(), 1e-7);
  EXPECT_NEAR(wgs84.GetLongitude(), expected.GetLongitude(), 1e-7);
  // A datum shift of roughly a hundred metres, and the projection itself unchanged.
  EXPECT_GT(std::fabs(wgs84.GetLongitude() - kExampleLongitude), 0.0005);
  EXPECT_LT(std::fabs(wgs84.GetLongitude() - kExampleLongitude), 0.005);
  EXPECT_EQ(grid.GeoToGrid(osgb36).GetX(), before.GetX());
  const FGeoPoint outside = grid.ConvertFromOSGB36(FGeoPoint(10.0, 100.0, "far"));
  EXPECT_EQ(outside.GetLongitude(), 100);
  EXPECT_TRUE(outside.GetName().IsEmpty());
}

TEST(Projection, DescribesItselfByNameAndOrigin) {
  EXPECT_EQ(FOSGBProjection().GetDescription(), "Ordnance Survey N49\u00b000.000' W2\u00b000.000'");
  EXPECT_EQ(FMercatorProjection().GetDescription(), "Mercator N0\u00b000.000' E0\u00b000.000'");
}

}  // namespace
