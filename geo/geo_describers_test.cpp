/*
 * Fixes the exact describer texts, since brackets, blanks and decimals are all part of the result.
 * Each kind of geometry is tried with ordinary values and, where it takes a pointer, with null.
 * Geographic points are compared with their own Format, so these tests do not depend on its
 * layout.
 */
#include "geo/geo_describers.h"

#include <gtest/gtest.h>

#include "geo/dec_polyline.h"
#include "geo/dec_two_point.h"
#include "geo/geo_point.h"
#include "geo/geo_rect.h"
#include "geo/grid_circle.h"
#include "geo/oro_transform.h"
#include "geo/scale.h"
#include "geo/scale_list.h"

TEST(GeoDescribers, TwoPointShapesAndGeographicPoints) {
  // The third number in each point's text is its identifier, 0 here because none was given.
  const FDecTwoPoint line(FDecPoint(1.5, 2.0), FDecPoint(-3.25, 4.0));
  EXPECT_EQ(StrDescribeGeometry(line), "(1.500000 2.000000 0 - -3.250000 4.000000 0)");
  EXPECT_EQ(StrDescribeGeometryOrNull(&line), "(1.500000 2.000000 0 - -3.250000 4.000000 0)");
  EXPECT_EQ(StrDescribeGeometryOrNull(nullptr), "(null)");
  // A shape with undefined points is spelled out coordinate by coordinate, which keeps it distinct
  // from a null pointer.
  EXPECT_EQ(StrDescribeGeometry(FDecTwoPoint()), "(null null 0 - null null 0)");

  const FGeoPoint north(7.5, 46.25);
  const FGeoPoint south(8.0, 45.5);
  EXPECT_EQ(StrDescribeGeoPoint(north), "(" + north.Format() + ")");
  EXPECT_EQ(StrDescribeGeoRect(FGeoRect(north, south)), "(" + north.Format() + " - " + south.Format() + ")");
}

// An empty line reads "<reset>", apart from "<null>" for no line. With several points only the
// count, the first and the last are written, so (3, 4) is absent from the last text.
TEST(GeoDescribers, DecimalPolylines) {
  EXPECT_EQ(StrDescribeDecPolyline(nullptr), "<null>");
  FDecPolyline line;
  EXPECT_EQ(StrDescribeDecPolyline(&line), "<reset>");
  line.AddPoint(FDecPoint(1.5, 2, 0), FALSE);
  EXPECT_EQ(StrDescribeDecPolylineFields(line), "<[1] (1.500000 2.000000 0)>");
  line.AddPoint(FDecPoint(3, 4, 0), FALSE);
  line.AddPoint(FDecPoint(1, -2, 7), FALSE);
  EXPECT_EQ(StrDescribeDecPolyline(&line), "<[3] (1.500000 2.000000 0) - (1.000000 -2.000000 7)>");
}

TEST(GeoDescribers, CirclesAndScales) {
  EXPECT_EQ(StrDescribeGridCircle(FGridCircle(FDecPoint(100, 200), 2.5)),
            "<(" + FGridPoint(100, 200).Format() + ") [2.50000000]>");
  // One to 50 000: low 50000, high 1.
  const FScale scale(1, 50000);
  EXPECT_EQ(StrDescribeScale(scale, nullptr), "<[50000 1 0.00002000] [-1]>");
  const FScaleList scales("(1,100000),(1,50000),(1,25000)");
  // The scale is second in the list, which gives index 1 counting from 0.
  EXPECT_EQ(StrDescribeScale(scale, &scales), "<[50000 1 0.00002000] [1]>");
}

TEST(GeoDescribers, MapTransforms) {
  EXPECT_EQ(StrDescribeMapTransform(nullptr, nullptr), "<null>");
  // 1280 m by 960 m at 2 m a pixel: 640 by 480 pixels, the origin at the north-west corner, no
  // chart.
  const ROroTransform view(FGridRect(1000, 2960, 2280, 2000), FScale(2, 1), -1);
  const FScaleList scales("1,2,4,8");
  // The scale of 2 to 1 prints low 1, high 2 and ratio 2, and is found at index 1 of "1,2,4,8".
  EXPECT_EQ(StrDescribeMapTransform(&view, &scales), "<'' (E:1000.00 N:2960.00) [1 2 2.00000000] [1] (0,0 - 640,480)>");
  EXPECT_EQ(StrDescribeMapTransformFields(view, nullptr),
            "<'' (E:1000.00 N:2960.00) [1 2 2.00000000] [-1] (0,0 - 640,480)>");
  // 81 characters joined: the first 37, "..." and the last 37.
  const ROroTransform wide(FGridRect(-10000000, 20000000, 10000000, -20000000), FScale(1, 1), -1);
  EXPECT_EQ(StrDescribeMapTransformFields(wide, nullptr),
            "<'' (E:-10000000.00 N:20000000.00) [1 ...00000] [-1] (0,0 - 20000000,40000000)>");
}
