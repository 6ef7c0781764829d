/*
 * Tests of the two Mercator bounds checks and of the conversion from OSGB36, with and without a
 * projection list. A test that needs projections calls BuildProjections first, which fills the
 * fixture's list from the test's program folder and installs it for the lookups inside FGeoPoint
 * and FMercatorBounds. The first test leaves that call out to show the answers when no projection
 * is found.
 */
#include <gtest/gtest.h>

#include "geo/geo_point.h"
#include "geo/mercator_bounds.h"
#include "geo/program_projections.h"
#include "platform/testing/program_folder.h"

namespace {

class GeoPointProjections : public platform::testing::ProgramFolderTest {
 protected:
  // The program's list once built; none before.
  bool BuildProjections() {
    if (!projections.Build(programFolder.Path().c_str())) return false;
    projections.InstallAsProgramList();
    return true;
  }
  // A fixture member, so the installed list lives through the whole test body.
  FProgramProjections projections;
};

TEST_F(GeoPointProjections, WithoutTheListNothingIsInsideAndNothingConverts) {
  EXPECT_FALSE(FGeoPoint(10, 10).IsInMercatorBounds());
  EXPECT_FALSE(FMercatorBounds().Contains(FGeoPoint(10, 10)));
  FGeoPoint point(51.5, -0.1, "Home");
  // 32 is OSGB36, so it is the missing projection alone that keeps this point unchanged.
  point.ConvertFromDatum(32);
  EXPECT_EQ(point.GetLatitude(), 51.5);
  EXPECT_EQ(point.GetLongitude(), -0.1);
  EXPECT_EQ(point.GetName(), "Home");
}

TEST_F(GeoPointProjections, MercatorBoundsIncludeTheirEdges) {
  // The list must stand before FMercatorBounds is constructed, because its constructor reads the
  // bounds once.
  ASSERT_TRUE(BuildProjections());
  struct Case {
    FGeoPoint point;
    bool inside;
  };
  // Bounds read once answer as the per-point lookup does.
  const FMercatorBounds bounds;
  for (const Case& c : {Case{FGeoPoint(85, -180), true}, Case{FGeoPoint(-85, 180), true}, Case{FGeoPoint(0, 0), true},
                        Case{FGeoPoint(85.0001, 0), false}, Case{FGeoPoint(-85.0001, 0), false},
                        Case{FGeoPoint(0, 180.0001), false}, Case{FGeoPoint(0, -180.0001), false},
                        Case{FGeoPoint(), false}}) {
    EXPECT_EQ(c.point.IsInMercatorBounds() != 0, c.inside) << c.point.GetLatitude() << "," << c.point.GetLongitude();
    EXPECT_EQ(bounds.Contains(c.point) != 0, c.inside) << c.point.GetLatitude() << "," << c.point.GetLongitude();
  }
}

TEST_F(GeoPointProjections, OnlyOSGB36PointsAreConverted) {
  ASSERT_TRUE(BuildProjections());
  FGeoPoint wgs84(51.5, -0.1, "Home");
  // Datum 100 is not 32, so the call returns before it looks for the grid, and the name stays.
  wgs84.ConvertFromDatum(100);
  EXPECT_EQ(wgs84.GetLatitude(), 51.5);
  EXPECT_EQ(wgs84.GetLongitude(), -0.1);
  EXPECT_EQ(wgs84.GetName(), "Home");

  FGeoPoint osgb36(51.5, -0.1, "Home");
  osgb36.ConvertFromDatum(32);
  // The two datums lie some 100 m apart around London; the converted point is a new one.
  const double shift = osgb36.DistanceTo(FGeoPoint(51.5, -0.1));
  EXPECT_GT(shift, 50);
  EXPECT_LT(shift, 200);
  EXPECT_TRUE(osgb36.GetName().IsEmpty());
  // Only the low 16 bits name the datum.
  FGeoPoint packed(51.5, -0.1);
  // 0x10020 & 0xFFFF is 0x20, that is 32, so this converts like the plain datum.
  packed.ConvertFromDatum(0x10020);
  EXPECT_EQ(packed.GetLatitude(), osgb36.GetLatitude());
  EXPECT_EQ(packed.GetLongitude(), osgb36.GetLongitude());

  // Longitude 40 is outside the national grid's bounds, so even an OSGB36 point keeps its
  // position.
  FGeoPoint outside(51.5, 40, "East");
  outside.ConvertFromDatum(32);
  EXPECT_EQ(outside.GetLatitude(), 51.5);
  EXPECT_EQ(outside.GetLongitude(), 40);
}

}  // namespace
