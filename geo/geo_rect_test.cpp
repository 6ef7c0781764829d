/*
 * Pins down how rectangles are built, tested, intersected and grown, and how lines give slopes,
 * axis crossings and intersections, using small numbers that can be worked by hand. Points are
 * written latitude first and LatLon returns its pair in the same order, so an expected pair reads
 * like the point it stands for. Most results are compared exactly, which holds because the inputs
 * give simple binary fractions; only the crossings of two lines get a tolerance. Each test builds
 * its own objects, so the tests can run in any order, but the steps that grow one rectangle build
 * on each other.
 */
#include "geo/geo_rect.h"

#include <gtest/gtest.h>

#include "geo/geo_line.h"

namespace {

// (latitude, longitude) of a point, for comparisons.
std::pair<double, double> LatLon(const FGeoPoint& point) { return {point.GetLatitude(), point.GetLongitude()}; }

TEST(GeoRect, FromTextAndExtent) {
  // The text gives north, west, south, east, so the width is 180 - (-180) = 360 and not 0: the two
  // meridians are not treated as one.
  const FGeoRect bounds(CString("(85.0,-180.0,-85.0,180.0)"));
  EXPECT_EQ(LatLon(bounds.GetFirst()), std::make_pair(85.0, -180.0));
  EXPECT_EQ(LatLon(bounds.GetSecond()), std::make_pair(-85.0, 180.0));
  EXPECT_EQ(bounds.GetWidth(), 360);
  EXPECT_EQ(bounds.GetHeight(), 170);
  // Numbers missing from the text leave the second corner at 0, 0 and not undefined; blanks around
  // the numbers do no harm.
  EXPECT_EQ(LatLon(FGeoRect(CString("( 1 , 2 )")).GetSecond()), std::make_pair(0.0, 0.0));

  // The height is taken off the latitude and the width added to the longitude: 52 - 0.5 = 51.5 and
  // -1 + 2 = 1.
  const FGeoRect extent(FGeoPoint(52, -1, "corner"), 2, 0.5);
  EXPECT_EQ(LatLon(extent.GetSecond()), std::make_pair(51.5, 1.0));
  EXPECT_EQ(extent.GetSecond().GetName(), "corner");
  EXPECT_EQ(LatLon(extent.GetCentre()), std::make_pair(51.75, 0.0));
  EXPECT_EQ(LatLon(extent.GetNorthEast()), std::make_pair(52.0, 1.0));
  EXPECT_EQ(LatLon(extent.GetSouthWest()), std::make_pair(51.5, -1.0));
  // A line's ends become the corners unsorted. Here the first corner stays south of the second,
  // which a sorting constructor would break.
  EXPECT_EQ(LatLon(FGeoRect(FGeoLine(FGeoPoint(1, 2), FGeoPoint(3, 4))).GetSecond()), std::make_pair(3.0, 4.0));
}

TEST(GeoRect, ContainsEdgesAndCorners) {
  const FGeoRect r(FGeoPoint(2, 0), FGeoPoint(0, 2));
  // One point inside, two corners, then a point on the north edge and one on the west edge.
  for (const FGeoPoint& inside : {FGeoPoint(1, 1), FGeoPoint(2, 0), FGeoPoint(0, 2), FGeoPoint(2, 1), FGeoPoint(1, 0)})
    EXPECT_TRUE(r.Contains(inside)) << inside.GetLatitude() << "," << inside.GetLongitude();
  // Contains does not ask whether the point is defined, so the last case shows that an undefined
  // point's coordinates fail the range comparisons by themselves.
  for (const FGeoPoint& outside : {FGeoPoint(2.0001, 1), FGeoPoint(1, -0.0001), FGeoPoint(-1, 1), FGeoPoint()})
    EXPECT_FALSE(r.Contains(outside)) << outside.GetLatitude() << "," << outside.GetLongitude();
  EXPECT_FALSE(FGeoRect().Contains(FGeoPoint(0, 0)));
  EXPECT_TRUE(r.Contains(FGeoRect(FGeoPoint(1.5, 0.5), FGeoPoint(0.5, 1.5))));
  // The inner rectangle's east side, 2.5, lies beyond 2, so one corner outside is enough to refuse
  // it.
  EXPECT_FALSE(r.Contains(FGeoRect(FGeoPoint(1.5, 0.5), FGeoPoint(0.5, 2.5))));
  EXPECT_FALSE(r.IsEmpty());
  // The width is 1 but the height is 0 - 1 = -1, and one side at or below zero makes the rectangle
  // empty.
  EXPECT_TRUE(FGeoRect(FGeoPoint(0, 0), FGeoPoint(1, 1)).IsEmpty());  // corners the wrong way round
}

TEST(GeoRect, IntersectionAndGrowth) {
  const FGeoRect a(FGeoPoint(2, 0), FGeoPoint(0, 2));
  // The common part takes the lower north (2 of 2 and 3), the greater west (1), the greater south
  // (1) and the lower east (2).
  const FGeoRect overlap(a, FGeoRect(FGeoPoint(3, 1), FGeoPoint(1, 3)));
  EXPECT_EQ(LatLon(overlap.GetFirst()), std::make_pair(2.0, 1.0));
  EXPECT_EQ(LatLon(overlap.GetSecond()), std::make_pair(1.0, 2.0));
  // Both share the meridian 2, so the result has no width yet stays defined; callers must ask
  // IsEmpty to rule out such a strip.
  const FGeoRect touching(a, FGeoRect(FGeoPoint(2, 2), FGeoPoint(0, 4)));
  EXPECT_FALSE(touching.IsUndefined());
  EXPECT_EQ(touching.GetWidth(), 0);
  // West 3 lies beyond east 2, so nothing is shared and the result is undefined, unlike the
  // touching case above.
  EXPECT_TRUE(FGeoRect(a, FGeoRect(FGeoPoint(2, 3), FGeoPoint(0, 4))).IsUndefined());
  EXPECT_TRUE(FGeoRect(a, FGeoRect()).IsUndefined());
  EXPECT_TRUE(FGeoRect(FGeoRect(), a).IsUndefined());

  FGeoRect grown;
  grown.Include(FGeoPoint());
  EXPECT_TRUE(grown.IsUndefined());
  // The first defined point becomes both corners. The rectangle is then empty by its zero width
  // and height, yet it contains that point, so empty does not mean undefined.
  grown.Include(FGeoPoint(52, -1));
  EXPECT_FALSE(grown.IsUndefined());
  EXPECT_TRUE(grown.IsEmpty());
  EXPECT_TRUE(grown.Contains(FGeoPoint(52, -1)));
  // The first point moves south to 50 and east to 1; the next moves only west, to -3, since
  // latitude 51 is already covered.
  grown.Include(FGeoPoint(50, 1));
  grown.Include(FGeoPoint(51, -3));
  EXPECT_EQ(LatLon(grown.GetFirst()), std::make_pair(52.0, -3.0));
  EXPECT_EQ(LatLon(grown.GetSecond()), std::make_pair(50.0, 1.0));
  grown.Include(FGeoRect());
  // Only north (53) and east (2) grow; the west and south reached earlier must survive.
  grown.Include(FGeoRect(FGeoPoint(53, 0), FGeoPoint(52, 2)));
  EXPECT_EQ(LatLon(grown.GetFirst()), std::make_pair(53.0, -3.0));
  EXPECT_EQ(LatLon(grown.GetSecond()), std::make_pair(50.0, 2.0));
  FGeoRect copied;
  // Including into an undefined rectangle takes over the other's corners.
  copied.Include(a);
  EXPECT_EQ(LatLon(copied.GetSecond()), std::make_pair(0.0, 2.0));
  copied.SetUndefined();
  EXPECT_TRUE(copied.IsUndefined());
}

TEST(GeoLine, SlopesRunWestToEast) {
  struct Case {
    FGeoPoint start, end;
    double slope, inverse;
    bool horizontal, vertical;
  };
  // Slope is latitude over longitude, and swapping the ends leaves it alone: from (0, 2) to (-1,
  // 0) it is -1 / -2 = 0.5. A vertical line has no such quotient and takes the slope limit
  // instead, with the sign telling whether it runs north or south. A line of no length counts as
  // both horizontal and vertical, with both slopes 0.
  for (const Case& c : {Case{FGeoPoint(0, 0), FGeoPoint(1, 1), 1, 1, false, false},
                        Case{FGeoPoint(1, 1), FGeoPoint(0, 0), 1, 1, false, false},
                        Case{FGeoPoint(0, 0), FGeoPoint(1, 0), 1000000, 0, false, true},
                        Case{FGeoPoint(1, 0), FGeoPoint(0, 0), -1000000, 0, false, true},
                        Case{FGeoPoint(0, 2), FGeoPoint(-1, 0), 0.5, 2, false, false},
                        Case{FGeoPoint(3, 0), FGeoPoint(3, 5), 0, 1000000, true, false},
                        Case{FGeoPoint(3, 5), FGeoPoint(3, 5), 0, 0, true, true}}) {
    const FGeoLine line(c.start, c.end);
    EXPECT_EQ(line.GetSlope(), c.slope) << c.start.GetLatitude() << " " << c.end.GetLatitude();
    EXPECT_EQ(line.GetInverseSlope(), c.inverse);
    EXPECT_EQ(line.IsHorizontal() != 0, c.horizontal);
    EXPECT_EQ(line.IsVertical() != 0, c.vertical);
  }
  EXPECT_TRUE(FGeoLine(FGeoPoint(3, 5), FGeoPoint(3, 5)).IsDegenerate());
  // Two undefined points are equally placed, but that must not pass for a segment of no length.
  EXPECT_FALSE(FGeoLine(FGeoPoint(), FGeoPoint()).IsDegenerate());
  EXPECT_TRUE(FGeoLine(FGeoPoint(1, 1), FGeoPoint()).IsUndefined());
}

TEST(GeoLine, CrossingsOfTheAxes) {
  const FGeoLine line(FGeoPoint(1, 1), FGeoPoint(3, 2));  // latitude = 2 longitude - 1
  // The line is extended past its ends for these: longitude 0 and latitude 0 both lie outside the
  // segment.
  EXPECT_EQ(LatLon(line.GetMeridianCrossing()), std::make_pair(-1.0, 0.0));
  EXPECT_EQ(LatLon(line.GetEquatorCrossing()), std::make_pair(0.0, 0.5));
  EXPECT_EQ(line.GetLatitudeAt(4), 7);
  EXPECT_EQ(line.GetLongitudeAt(5), 3);
  const FGeoLine flat(FGeoPoint(2, 0), FGeoPoint(2, 4));
  EXPECT_TRUE(flat.GetEquatorCrossing().IsUndefined());
  // A horizontal line meets its own latitude everywhere, so no single longitude can be given and
  // the undefined coordinate is returned.
  EXPECT_EQ(flat.GetLongitudeAt(2), -2147483647.0);
  EXPECT_EQ(flat.GetLatitudeAt(9), 2);
  const FGeoLine upright(FGeoPoint(0, 3), FGeoPoint(4, 3));
  EXPECT_TRUE(upright.GetMeridianCrossing().IsUndefined());
  EXPECT_EQ(upright.GetLatitudeAt(3), -2147483647.0);
  // Ends count as spanned, in whichever order they come: 4 is the upper end here, and -1 below is
  // the end of a line that runs west.
  EXPECT_TRUE(upright.SpansLatitude(4));
  EXPECT_FALSE(upright.SpansLatitude(4.1));
  EXPECT_TRUE(FGeoLine(FGeoPoint(0, 3), FGeoPoint(0, -1)).SpansLongitude(-1));
}

TEST(GeoLine, Intersections) {
  struct Case {
    FGeoLine p, q;
    BOOL bounded;
    bool defined;
    double latitude, longitude;
  };
  const FGeoLine diagonal(FGeoPoint(0, 0), FGeoPoint(2, 2));
  const FGeoLine anti(FGeoPoint(0, 2), FGeoPoint(2, 0));
  const FGeoLine shortDiagonal(FGeoPoint(0, 0), FGeoPoint(1, 1));
  const FGeoLine far(FGeoPoint(0, 3), FGeoPoint(3, 0));
  // With bounded set, the crossing must lie on the segments: shortDiagonal and far meet at (1.5,
  // 1.5), past the end (1, 1), so it is found only unbounded. The parallel pair has slopes 0.5 and
  // 0.500005, whose difference of 0.000005 is under the tolerance of 0.00001.
  for (const Case& c : {
           Case{diagonal, anti, TRUE, true, 1, 1},
           Case{anti, diagonal, TRUE, true, 1, 1},
           Case{shortDiagonal, far, TRUE, false, 0, 0},
           Case{shortDiagonal, far, FALSE, true, 1.5, 1.5},
           // Steep against vertical and horizontal.
           Case{FGeoLine(FGeoPoint(-5, 1), FGeoPoint(5, 2)), FGeoLine(FGeoPoint(0, -10), FGeoPoint(0, 10)), TRUE, true, 0, 1.5},
           Case{FGeoLine(FGeoPoint(0, 0), FGeoPoint(4, 0)), FGeoLine(FGeoPoint(1, -1), FGeoPoint(1, 1)), TRUE, true, 1, 0},
           // Parallel, within the tolerance.
           Case{FGeoLine(FGeoPoint(0, 0), FGeoPoint(0.5, 1)), FGeoLine(FGeoPoint(1, 0), FGeoPoint(1.500005, 1)), FALSE, false, 0, 0},
           // Degenerate segments meet only at a common place.
           Case{FGeoLine(FGeoPoint(1, 1), FGeoPoint(1, 1)), FGeoLine(FGeoPoint(1, 1), FGeoPoint(1, 1)), TRUE, true, 1, 1},
           Case{FGeoLine(FGeoPoint(1, 1), FGeoPoint(1, 1)), diagonal, TRUE, true, 1, 1},
           Case{FGeoLine(FGeoPoint(1, 1), FGeoPoint(1, 1)), FGeoLine(FGeoPoint(1, 2), FGeoPoint(1, 2)), TRUE, false, 0, 0},
           Case{FGeoLine(), diagonal, FALSE, false, 0, 0},
       }) {
    const FGeoPoint crossing = c.p.Intersect(c.q, c.bounded);
    // A wrong answer here ends the whole test, as the coordinates below would mean nothing.
    ASSERT_EQ(crossing.IsDefined() != 0, c.defined) << c.p.GetSlope() << " x " << c.q.GetSlope();
    if (!c.defined) continue;
    EXPECT_NEAR(crossing.GetLatitude(), c.latitude, 1e-12);
    EXPECT_NEAR(crossing.GetLongitude(), c.longitude, 1e-12);
    // A computed crossing carries no identifier taken from the lines' ends.
    EXPECT_EQ(crossing.GetId(), 0);
  }
}

}  // namespace
