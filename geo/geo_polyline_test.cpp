#include "geo/geo_polyline.h"

#include <gtest/gtest.h>

#include "messages/test_run.h"

namespace {

// The square with corners at latitudes and longitudes 0 and 1.
FGeoPolygon Square() { return FGeoPolygon("(0,0),(0,1),(1,1),(1,0)"); }

TEST(GeoPolygon, ReadFromTextWithoutRepeats) {
  const FGeoPolygon ring("(52.1,-1.5),(52.4,-1.2),(52.4,-1.2),(52.0,-0.9)");
  ASSERT_EQ(ring.GetCount(), 3);
  EXPECT_EQ(ring.GetGeoPointAt(1).GetLatitude(), 52.4);
  EXPECT_EQ(ring.GetGeoPointAt(1).GetLongitude(), -1.2);
  EXPECT_TRUE(ring.GetGeoPointAt(3).IsUndefined());
  EXPECT_TRUE(ring.GetGeoPointAt(-1).IsUndefined());
  EXPECT_EQ(ring.GetPoint(-1).GetLatitude(), 52.0);
  EXPECT_EQ(ring.GetPoint(3).GetLatitude(), 52.1);
  EXPECT_EQ(ring.GetPoint(-7).GetLatitude(), 52.0);
  EXPECT_EQ(ring.GetSegment(2).GetSecond().GetLatitude(), 52.1);  // the ring closes
  EXPECT_TRUE(FGeoPolyline().GetPoint(0).IsUndefined());
  const FGeoRect bounds = ring.GetBounds();
  EXPECT_EQ(bounds.GetFirst().GetLatitude(), 52.4);
  EXPECT_EQ(bounds.GetFirst().GetLongitude(), -1.5);
  EXPECT_EQ(bounds.GetSecond().GetLatitude(), 52.0);
  EXPECT_EQ(bounds.GetSecond().GetLongitude(), -0.9);
  EXPECT_TRUE(FGeoPolyline().GetBounds().IsUndefined());
}

TEST(GeoPolygon, NextSlopedSegment) {
  const FGeoPolygon square = Square();
  EXPECT_EQ(square.GetNextSlopedSegment(0).GetFirst().GetLongitude(), 1);  // segment 1, up the east side
  EXPECT_EQ(square.GetNextSlopedSegment(1).GetFirst().GetLatitude(), 1);   // segment 3, down the west side
  FGeoPolygon flat("(0,0),(0,1),(0,2)");
  EXPECT_TRUE(flat.GetNextSlopedSegment(0).IsUndefined());
}

TEST(GeoPolygon, ContainsByRayCasting) {
  const FGeoPolygon square = Square();
  struct Case {
    double latitude, longitude;
    bool inside;
  };
  for (const Case& c : {
           Case{0.5, 0.5, true}, Case{0.5, 1.5, false}, Case{1.5, 0.5, false},
           // Horizontal edges are inside, the west edge is, the east edge is not.
           Case{0, 0.5, true}, Case{1, 0.5, true}, Case{0.5, 0, true}, Case{0.5, 1, false},
           // On a vertex's latitude beyond the ring: the vertex is crossed once or not at all.
           Case{0, 1.5, false}, Case{1, 1.5, false}, Case{0, -0.5, false}, Case{1, -0.5, false},
       }) {
    EXPECT_EQ(square.Contains(FGeoPoint(c.latitude, c.longitude)) != 0, c.inside) << c.latitude << "," << c.longitude;
  }
  EXPECT_FALSE(FGeoPolyline().Contains(FGeoPoint(0, 0)));
  EXPECT_FALSE(square.Contains(FGeoPoint()));

  // A diamond, whose side vertices lie on the latitude of the points tested.
  const FGeoPolygon diamond("(0,1),(1,2),(2,1),(1,0)");
  for (const Case& c : {Case{1, 1, true}, Case{1, 0.5, true}, Case{1, 1.9, true}, Case{1, -0.5, false},
                        Case{1, 2.5, false}, Case{0, 1.5, false}, Case{0, 0.5, false},
                        Case{2, 3, false}}) {
    EXPECT_EQ(diamond.Contains(FGeoPoint(c.latitude, c.longitude)) != 0, c.inside) << c.latitude << "," << c.longitude;
  }
}

TEST(GeoPolygon, ContainsAgreesWithAPlainCrossingCount) {
  // A concave ring, checked on a grid of points off its edges and vertex latitudes.
  const FGeoPolygon ring("(0,0),(0,4),(3,4),(3,3),(1,3),(1,1),(3,1),(3,0)");
  auto inside = [](double lat, double lon) {
    if (lat <= 0 || lat >= 3 || lon <= 0 || lon >= 4) return false;
    return !(lat > 1 && lon > 1 && lon < 3);
  };
  for (double lat = -0.25; lat < 3.5; lat += 0.5)
    for (double lon = -0.3; lon < 4.5; lon += 0.4)
      EXPECT_EQ(ring.Contains(FGeoPoint(lat, lon)) != 0, inside(lat, lon)) << lat << "," << lon;
}

TEST(GeoPolyline, TracesTheFirstAndLastEightPoints) {
  messages_testing::LoggedRun logged;
  FGeoPolyline line("track");
  for (int i = 0; i < 20; ++i) line.AddPoint(FGeoPoint(i, 0, i + 100), FALSE);
  EXPECT_EQ(line.Describe().Right(6), " track");
  EXPECT_EQ(line.Dump("detail"), "detail");
  const std::vector<std::string> lines = logged.LogLines();
  ASSERT_EQ(lines.size(), 1u + 1u + 16u);
  EXPECT_NE(lines[1].find("[20] [x00000000]"), std::string::npos) << lines[1];
  EXPECT_NE(lines[2].find("V: [0] (N0°00.000'  E0°00.000') [100]"), std::string::npos) << lines[2];
  EXPECT_NE(lines[9].find("V: [7] "), std::string::npos) << lines[9];
  EXPECT_NE(lines[10].find("V: [12] (N12"), std::string::npos) << lines[10];
  EXPECT_NE(lines[17].find("V: [19] "), std::string::npos) << lines[17];
}

}  // namespace
