/*
 * Checks circles against hand-worked values: construction, point tests, bounds, the trace line,
 * crossings and flattening into polylines. Shapes and point comparisons come from shared test
 * helpers. The flattening tests hold a started run while they work, because they also count the
 * error texts that refused calls report, in the order of the calls.
 */
#include "geo/grid_circle.h"

#include <gtest/gtest.h>

#include <cmath>

#include "foundation/test_block_files.h"
#include "geo/grid_arc.h"
#include "geo/grid_polyline.h"
#include "geo/grid_test_shapes.h"
#include "geo/gridpoint_list.h"
#include "messages/test_run.h"

namespace {

TEST(GridCircle, ConstructionAndTests) {
  // Both points lie on the chord's perpendicular bisector, and each comes out as the centre; the
  // radius is then the distance to a chord end, sqrt(1 + 1) here and sqrt(1 + 25) below.
  const FGridCircle throughChord(Line(-1, 0, 1, 0), FGridPoint(0, 1));
  ExpectPoint(throughChord.GetCentre(), 0, 1);
  EXPECT_DOUBLE_EQ(throughChord.GetRadius(), std::sqrt(2.0));
  const FGridCircle farSide(Line(-1, 0, 1, 0), FGridPoint(0, -5));
  ExpectPoint(farSide.GetCentre(), 0, -5);
  EXPECT_DOUBLE_EQ(farSide.GetRadius(), std::sqrt(26.0));

  const FGridCircle ofRect(FGridRect(FGridPoint(0, 10), FGridPoint(20, 0)));
  ExpectPoint(ofRect.GetCentre(), 10, 5);
  EXPECT_DOUBLE_EQ(ofRect.GetRadius(), std::sqrt(125.0));
  // A rectangle without width is empty, so the circle stays unset.
  EXPECT_FALSE(FGridCircle(FGridRect(FGridPoint(0, 10), FGridPoint(0, 0))).IsDefined());

  FGridpointList points;
  points.AddPoint(FGridPoint(0, 0));
  points.AddPoint(FGridPoint(30, 40));
  const FGridCircle around(points);
  ExpectPoint(around.GetCentre(), 15, 20);
  EXPECT_DOUBLE_EQ(around.GetRadius(), 25);
  EXPECT_TRUE(around.ContainsAll(points));
  // Two points at the same northing give bounds without height, and a single point gives neither
  // width nor height; both leave the circle unset.
  FGridpointList level;
  level.AddPoint(FGridPoint(0, 5));
  level.AddPoint(FGridPoint(30, 5));
  EXPECT_FALSE(FGridCircle(level).IsDefined());
  FGridpointList single;
  single.AddPoint(FGridPoint(3, 4));
  EXPECT_FALSE(FGridCircle(single).IsDefined());

  const FGridCircle c(FGridPoint(100, 100), 5);
  // Contains reaches to 5.1 from the centre, so 5.09 is in and 5.11 is out.
  EXPECT_TRUE(c.Contains(FGridPoint(105.09, 100)));
  EXPECT_FALSE(c.Contains(FGridPoint(105.11, 100)));
  // On squares, 5.005 gives 25.05 and is within 0.1 of 25, while 5.1 gives 26.01 and is not.
  EXPECT_TRUE(c.IsOnCircle(FGridPoint(105.005, 100)));
  EXPECT_FALSE(c.IsOnCircle(FGridPoint(105.1, 100)));
  // Points on the half-axes pin down which quadrant owns each one: east 2, north 3, west 4, south
  // 1.
  EXPECT_EQ(c.GetQuadrant(FGridPoint(110, 100)), 2);
  EXPECT_EQ(c.GetQuadrant(FGridPoint(100, 110)), 3);
  EXPECT_EQ(c.GetQuadrant(FGridPoint(90, 100)), 4);
  EXPECT_EQ(c.GetQuadrant(FGridPoint(100, 90)), 1);
  EXPECT_EQ(c.GetQuadrant(FGridPoint(100, 100)), 0);
  // A tangent chord has both ends at the same point; one metre further north there is none.
  EXPECT_EQ(c.GetHorizontalChord(105).Length(), 0);
  EXPECT_FALSE(c.GetHorizontalChord(106).HasBothEnds());
  ExpectPoint(c.GetVerticalChord(100).GetStart(), 100, 105);
  ExpectPoint(c.GetNorthPoint(), 100, 105);
  const FGridRect bounds = c.GetBoundsWithMargin(1);
  ExpectPoint(bounds.GetFirst(), 94, 106);
  ExpectPoint(bounds.GetSecond(), 106, 94);
  // Two metres off the circle equals the tolerance and still snaps; three metres does not.
  ExpectPoint(c.SnapPoint(FGridPoint(100, 107), 2), 100, 105);
  EXPECT_TRUE(c.SnapPoint(FGridPoint(100, 108), 2).IsUndefined());
  EXPECT_TRUE(c.ProjectPoint(FGridPoint(100, 100)).IsUndefined());
}

bool SameRect(const FGridRect& a, const FGridRect& b) {
  return a.GetFirst() == b.GetFirst() && a.GetSecond() == b.GetSecond();
}

TEST(GridCircle, OffsetsBoundsAndCopies) {
  const FGridCircle circle(FGridPoint(100, 200), 5);
  // Offsets are signed, negative to the west and south of the centre.
  EXPECT_DOUBLE_EQ(circle.GetXOffsetOf(FGridPoint(93, 250)), -7);
  EXPECT_DOUBLE_EQ(circle.GetYOffsetOf(FGridPoint(93, 250)), 50);
  EXPECT_DOUBLE_EQ(circle.GetXOffset(101.5), 1.5);
  EXPECT_DOUBLE_EQ(circle.GetYOffset(150), -50);
  EXPECT_TRUE(SameRect(circle.GetBoundsNoMargin(), circle.GetBounds()));
  EXPECT_TRUE(circle.GetCopy() == circle);
  // An arc's own bounds cover its sweep only; the circle's are the whole square.
  const FGridArc quarter(Line(100, 205, 105, 200), circle, kArcClockwise);
  // GetBoundsNoMargin names the circle's own GetBounds explicitly, so on an arc it still gives the
  // whole square.
  EXPECT_TRUE(SameRect(quarter.GetBoundsNoMargin(), circle.GetBounds()));
  EXPECT_FALSE(SameRect(quarter.GetBounds(), circle.GetBounds()));

  messages_testing::LoggedRun logged;
  FGridCircle copy = circle.GetCopy();
  EXPECT_EQ(copy.AddDetail("circle detail"), "circle detail");
  const auto lines = logged.LogLines();
  // The checks below index the second line, so a wrong count has to stop the test here.
  ASSERT_EQ(lines.size(), 2u);
  EXPECT_NE(lines[1].find("<circle> "), std::string::npos) << lines[1];
  EXPECT_NE(lines[1].find("[5.00000000]"), std::string::npos) << lines[1];
}

TEST(GridCircle, LineAndCircleCrossings) {
  const FGridCircle c(FGridPoint(100, 100), 5);
  const FGridLine through = c.IntersectLine(Line(0, 100, 200, 100), FALSE);
  ExpectPoint(through.GetStart(), 95, 100);
  ExpectPoint(through.GetEnd(), 105, 100);
  // Crossings are ordered by easting, not by the line's direction, so the reversed line starts at
  // the same point.
  const FGridLine reversed = c.IntersectLine(Line(200, 100, 0, 100), FALSE);
  ExpectPoint(reversed.GetStart(), 95, 100);
  EXPECT_FALSE(c.IntersectLine(Line(0, 106, 200, 106), FALSE).HasBothEnds());
  // The segment stops at the centre, so only the western crossing lies on it.
  const FGridLine partial = c.IntersectLine(Line(0, 100, 100, 100), TRUE);
  ExpectPoint(partial.GetStart(), 95, 100);
  EXPECT_TRUE(partial.GetEnd().IsUndefined());
  // A vertical line takes the steep path, where the smaller northing comes first.
  const FGridLine steep = c.IntersectLine(Line(100, 0, 100, 300), FALSE);
  ExpectPoint(steep.GetStart(), 100, 95);
  ExpectPoint(steep.GetEnd(), 100, 105);
  // A line of no length counts as a point: at distance 5 it is returned, at distance 4 it is not.
  ExpectPoint(c.IntersectLine(Line(105, 100, 105, 100), FALSE).GetEnd(), 105, 100);
  EXPECT_FALSE(c.IntersectLine(Line(104, 100, 104, 100), FALSE).HasBothEnds());
  EXPECT_FALSE(FGridCircle().IntersectLine(Line(0, 100, 200, 100), FALSE).HasBothEnds());

  const FGridCircle a(FGridPoint(0, 0), 100);
  // The crossings lie halfway between the centres, at 60, and 60² + 80² = 100².
  const FGridLine two = a.IntersectCircle(FGridCircle(FGridPoint(120, 0), 100));
  ExpectPoint(two.GetStart(), 60, -80);
  ExpectPoint(two.GetEnd(), 60, 80);
  const FGridLine steepCentres = a.IntersectCircle(FGridCircle(FGridPoint(0, 120), 100));
  ExpectPoint(steepCentres.GetStart(), -80, 60);
  ExpectPoint(steepCentres.GetEnd(), 80, 60);
  const FGridLine touching = a.IntersectCircle(FGridCircle(FGridPoint(200, 0), 100));
  ExpectPoint(touching.GetStart(), 100, 0);
  ExpectPoint(touching.GetEnd(), 100, 0);
  // The misses in turn: centres 201 apart with radii adding up to 200, a shared centre, and a
  // small circle wholly inside, 10 being less than 100 - 50.
  EXPECT_FALSE(a.IntersectCircle(FGridCircle(FGridPoint(201, 0), 100)).HasBothEnds());
  EXPECT_FALSE(a.IntersectCircle(FGridCircle(FGridPoint(0, 0), 50)).HasBothEnds());
  EXPECT_FALSE(a.IntersectCircle(FGridCircle(FGridPoint(10, 0), 50)).HasBothEnds());

  // Only the crossing within the arc's sweep survives: the northern half, anticlockwise.
  const FGridArc half(FGridLine(FGridPoint(220, 0), FGridPoint(20, 0)), FGridCircle(FGridPoint(120, 0), 100),
                      kArcAnticlockwise);
  // The crossing at (60, -80) is dropped from its place, so the remaining one stays the end rather
  // than moving up to the start.
  const FGridLine onArc = a.IntersectArc(half);
  EXPECT_TRUE(onArc.GetStart().IsUndefined());
  ExpectPoint(onArc.GetEnd(), 60, 80);
}

TEST(GridCircle, Flattening) {
  StartedRun started;
  FGridPolyline ring;
  ring.AddPoint(FGridPoint(1, 1), FALSE);
  const FGridCircle small(FGridPoint(0, 0), 0.1);
  // A deviation of exactly 0.1 is refused with a report, and the ring keeps its point.
  small.GetPolygon(ring, 0.1);
  EXPECT_EQ(ring.GetCount(), 1);
  auto texts = BoxTexts();
  ASSERT_EQ(texts.size(), 1u);
  EXPECT_EQ(texts[0], "E0501  Logic error detected at: 'GrdCirc:GetPoly:E001'");
  // A deviation above the radius is refused too, but without a report.
  small.GetPolygon(ring, 0.11);
  EXPECT_EQ(ring.GetCount(), 1);

  const FGridCircle km(FGridPoint(0, 0), 1000);
  // The chord is sqrt(8 * 1000 * 1000), about 2828. It is laid along the tangent and its tip drawn
  // back to the circle, so each step turns atan(2828 / 1000), about 70.5 degrees. Five steps reach
  // 353 degrees and the sixth passes north, giving six points and the closing one. The old point
  // (1, 1) is gone.
  km.GetPolygon(ring, 1000);
  ASSERT_EQ(ring.GetCount(), 7);
  const double step = std::atan(2 * std::sqrt(2.0));
  for (int i = 0; i < 6; ++i) ExpectPoint(ring.GetAt(i), 1000 * std::cos(kHalfPi - i * step), 1000 * std::sin(kHalfPi - i * step), 1e-3);
  ExpectPoint(ring.GetAt(6), 0, 1000);

  FGridPolyline fine;
  FGridCircle(FGridPoint(0, 0), 10000).GetPolygon(fine, 1);
  // A chord of about 283 turns 0.02828 radians, so 222 steps fit in the circle: 223 points with
  // the start, and the closing one.
  EXPECT_EQ(fine.GetCount(), 224);
  ExpectPoint(fine.GetFirst(), 0, 10000);
  ExpectPoint(fine.GetLast(), 0, 10000);

  FGridPolyline huge;
  // A chord of 4000 would need over 15000 steps, so the walk stops at the limit, reports, and
  // leaves the points gathered so far.
  FGridCircle(FGridPoint(0, 0), 10000000).GetPolygon(huge, 0.2);
  EXPECT_EQ(huge.GetCount(), 10000);
  texts = BoxTexts();
  ASSERT_EQ(texts.size(), 2u);
  EXPECT_EQ(texts[1], "E0501  Logic error detected at: 'GrdCirc:GetPoly:E003'");
}

TEST(GridCircle, StepsRoundTheCircle) {
  StartedRun started;
  const FGridCircle c(FGridPoint(0, 0), 100);
  const struct {
    double step;
    int points;
  } cases[] = {{0.1, 64}, {0.5, 14}, {0.78, 9}};
  // Step 0.1 fits 62 times and leaves 0.083, more than a tenth of a step, so there are 63 steps
  // and 64 points. Step 0.78 fits 8 times and leaves only 0.043, which is spread over the 8 steps.
  for (const auto& k : cases) {
    FGridPolyline polyline;
    c.ExtendPolylineByStep(polyline, k.step, TRUE);
    EXPECT_EQ(polyline.GetCount(), k.points) << k.step;
    ExpectPoint(polyline.GetFirst(), 0, 100);
    ExpectPoint(polyline.GetLast(), 0, 100, 1e-6);
    EXPECT_LT(polyline.GetAt(1).GetX(), 100);
    EXPECT_GT(polyline.GetAt(1).GetX(), 0);  // clockwise from north
  }
  FGridPolyline kept;
  kept.AddPoint(FGridPoint(5, 5), FALSE);
  // The largest step is itself excluded. All three calls ask for clearing, yet the point survives,
  // because each is refused before the polyline is touched; the unset circle is refused silently,
  // hence two texts.
  c.ExtendPolylineByStep(kept, 0.7853981634, TRUE);
  c.ExtendPolylineByStep(kept, 0, TRUE);
  FGridCircle().ExtendPolylineByStep(kept, 0.5, TRUE);
  EXPECT_EQ(kept.GetCount(), 1);
  const auto texts = BoxTexts();
  ASSERT_EQ(texts.size(), 2u);
  EXPECT_EQ(texts[0], "E0501  Logic error detected at: 'GrdCirc:ExtPoly1:E001B'");
  EXPECT_EQ(texts[1], "E0501  Logic error detected at: 'GrdCirc:ExtPoly1:E001A'");
}

}  // namespace
