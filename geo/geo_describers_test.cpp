#include "geo/geo_describers.h"

#include <gtest/gtest.h>

#include "geo/dec_two_point.h"
#include "geo/geo_point.h"
#include "geo/geo_rect.h"
#include "geo/grid_circle.h"
#include "geo/scale.h"
#include "geo/scale_list.h"

TEST(GeoDescribers, TwoPointShapesAndGeographicPoints) {
  const FDecTwoPoint line(FDecPoint(1.5, 2.0), FDecPoint(-3.25, 4.0));
  EXPECT_EQ(StrDescribeGeometry(line), "(1.500000 2.000000 0 - -3.250000 4.000000 0)");
  EXPECT_EQ(StrDescribeGeometryOrNull(&line), "(1.500000 2.000000 0 - -3.250000 4.000000 0)");
  EXPECT_EQ(StrDescribeGeometryOrNull(nullptr), "(null)");
  EXPECT_EQ(StrDescribeGeometry(FDecTwoPoint()), "(null null 0 - null null 0)");

  const FGeoPoint north(7.5, 46.25);
  const FGeoPoint south(8.0, 45.5);
  EXPECT_EQ(StrDescribeGeoPoint(north), "(" + north.Format() + ")");
  EXPECT_EQ(StrDescribeGeoRect(FGeoRect(north, south)), "(" + north.Format() + " - " + south.Format() + ")");
}

TEST(GeoDescribers, CirclesAndScales) {
  EXPECT_EQ(StrDescribeGridCircle(FGridCircle(FDecPoint(100, 200), 2.5)),
            "<(" + FGridPoint(100, 200).Format() + ") [2.50000000]>");
  // One to 50 000: low 50000, high 1.
  const FScale scale(1, 50000);
  EXPECT_EQ(StrDescribeScale(scale, nullptr), "<[50000 1 0.00002000] [-1]>");
  const FScaleList scales("(1,100000),(1,50000),(1,25000)");
  EXPECT_EQ(StrDescribeScale(scale, &scales), "<[50000 1 0.00002000] [1]>");
}
