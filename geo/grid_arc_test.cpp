/*
 * Checks arcs against results worked out by hand and against slower, simpler ways of reaching the
 * same answer. Direction tests are compared with plain angle ranges, and the short-arc shortcut
 * with full stepping. The rest covers sweeps, midpoints, bounds, crossings, overlaps, polylines
 * and point lists, mostly on circles with round numbers, with x growing to the east and y to the
 * north. Where a call should be refused, the test reads the reported texts, whose order follows
 * the order of the calls.
 */
#include "geo/grid_arc.h"

#include <gtest/gtest.h>

#include <cmath>

#include "foundation/test_block_files.h"
#include "geo/dec_polyline.h"
#include "geo/grid_polyline.h"
#include "geo/grid_test_shapes.h"
#include "geo/gridpoint_list.h"
#include "messages/test_run.h"

namespace {

FGridArc Arc(double cx, double cy, double r, const FGridLine& chord, LONG direction) {
  return FGridArc(chord, FGridCircle(FGridPoint(cx, cy), r), direction);
}

// Containment by the directions' angles, ends included: what side tests must agree with.
bool ContainsByAngles(const FGridArc& arc, const FDecPoint& point) {
  const FGridPoint centre = arc.GetCentre();
  const double toStart = FGridLine(centre, arc.GetStart()).GetAngle();
  const double toEnd = FGridLine(centre, arc.GetEnd()).GetAngle();
  const double low = arc.IsClockwise() ? toEnd : toStart;
  const double high = arc.IsClockwise() ? toStart : toEnd;
  const double e = FGridLine(centre, point).GetAngle();
  return high >= low ? low <= e && e <= high : e >= low || e <= high;
}

TEST(GridArc, ContainsDirectionAtEndsAcrossTheWestAndForFullCircles) {
  StartedRun started;
  const FGridCircle circle(FGridPoint(1000.5, -2000.25), 300);
  auto at = [&](double degrees, double scale = 1) {
    const double a = degrees * kPi / 180;
    return FGridPoint(1000.5 + 300 * scale * std::cos(a), -2000.25 + 300 * scale * std::sin(a));
  };
  struct Case {
    double from, to;  // ends' directions in degrees
    LONG direction;
    double probe;
    bool inside;
  };
  // The cases with both ends at 30 degrees fix the rule for full circles: only the direction of
  // the shared end counts as contained, so 31 and 210 are outside.
  const Case cases[] = {
      {10, 80, kArcAnticlockwise, 10, true},     {10, 80, kArcAnticlockwise, 80, true},
      {10, 80, kArcAnticlockwise, 9.99, false},  {10, 80, kArcAnticlockwise, 80.01, false},
      {10, 80, kArcClockwise, 45, false},        {10, 80, kArcClockwise, 10, true},
      {10, 80, kArcClockwise, 180, true},        {170, -170, kArcAnticlockwise, 180, true},
      {170, -170, kArcAnticlockwise, 0, false},  {170, -170, kArcClockwise, 180, false},
      {170, -170, kArcClockwise, 0, true},       {180, 90, kArcClockwise, 135, true},
      {180, 90, kArcClockwise, 180, true},       {-90, 90, kArcAnticlockwise, 0, true},
      {-90, 90, kArcAnticlockwise, 180, false},  {90, -90, kArcAnticlockwise, 180, true},
      {-90, 90, kArcClockwise, 180, true},       {30, 30, kArcClockwise, 30, true},
      {30, 30, kArcClockwise, 31, false},        {30, 30, kArcAnticlockwise, 210, false},
      {10, 350, kArcAnticlockwise, 0, false},    {10, 350, kArcAnticlockwise, 359.999, false},
      {10, 350, kArcClockwise, 0, true},         {179.9, 180.1, kArcAnticlockwise, 180, true},
  };
  for (const Case& c : cases) {
    const FGridArc arc(FGridLine(at(c.from), at(c.to)), circle, c.direction);
    for (double scale : {1.0, 0.25, 7.0}) {
      // At scale 1 a probe at an end is the arc's own stored point, which has to count as inside.
      // At the other scales the point is computed afresh and rounding may put it on either side of
      // the end, so there only agreement with the angle rule is required.
      const FGridPoint probe = c.probe == c.from && scale == 1 ? arc.GetStart()
                               : c.probe == c.to && scale == 1 ? arc.GetEnd()
                                                               : at(c.probe, scale);
      SCOPED_TRACE(testing::Message() << c.from << " " << c.to << " " << c.direction << " " << c.probe << " x" << scale);
      EXPECT_EQ(arc.ContainsDirectionOf(probe) != FALSE, ContainsByAngles(arc, probe));
      if (scale == 1) {
        EXPECT_EQ(arc.ContainsDirectionOf(probe) != FALSE, c.inside);
      }
    }
  }
  // Directions a hair from the ends and all round, on arcs of every size.
  for (int from = -180; from < 180; from += 45) {
    // Sweeps run from 15 to 330 degrees, and the clockwise arc over the same ends covers the
    // remainder of the circle. Ends fall on multiples of 15, so the probes, 2.5 degrees apart, hit
    // each end's direction exactly and then miss it by a hair on both sides.
    for (int sweep = 15; sweep <= 360; sweep += 45) {
      for (LONG direction : {kArcClockwise, kArcAnticlockwise}) {
        const FGridArc arc(FGridLine(at(from), at(from + sweep)), circle, direction);
        for (double probe = -180; probe <= 180; probe += 2.5) {
          for (double hair : {0.0, 1e-7, -1e-7, 1e-12, -1e-12}) {
            const FGridPoint point = at(probe + hair, 3);
            ASSERT_EQ(arc.ContainsDirectionOf(point) != FALSE, ContainsByAngles(arc, point))
                << from << " " << sweep << " " << direction << " " << probe << " " << hair;
          }
        }
      }
    }
  }
}

// The arc's chords stepped round from its start, as for arcs of any sweep.
struct SteppedArc : FGridArc {
  using FGridArc::FGridArc;
  // Takes the same ends and direction as GetPolyline but passes over IsWithinOneChord, so the
  // shortcut can be compared with the full stepping.
  void Stepped(FDecPolyline& polyline, double chord) const {
    AddChordsAround(polyline, chord, GetStart(), GetEnd(), IsClockwise(), "step", "step");
  }
};

TEST(GridArc, ShortArcsGiveTheirEndsAsTheStepsWould) {
  StartedRun started;
  const FGridCircle circle(FGridPoint(500.5, -300.25), 1000);
  auto at = [&](double radians) {
    return FGridPoint(500.5 + 1000 * std::cos(radians), -300.25 + 1000 * std::sin(radians));
  };
  const double deviation = 1;  // chords of about 89, taken whole below a quarter of that
  for (double from : {0.0, 1.0, kPi / 2, 3.0, -2.0}) {
    // The sweeps lie on both sides of each limit in IsWithinOneChord. A quarter of the chord is
    // 22.36, so 0.02 (a gap of 20) is taken whole and 0.0224 (22.4) is stepped. At 1e-7 the gap of
    // 0.0001 is below the lower limit of 0.001. The last sweep leaves a gap of only 10, but the
    // arc runs the long way round.
    for (double sweep : {1e-7, 1e-5, 0.01, 0.02, 0.0224, 0.03, 0.2, kTwoPi - 0.01}) {
      for (LONG direction : {kArcClockwise, kArcAnticlockwise}) {
        const double to = direction == kArcClockwise ? from - sweep : from + sweep;
        const SteppedArc arc(FGridLine(at(from), at(to)), circle, direction);
        FDecPolyline taken;
        arc.GetPolyline(taken, deviation, TRUE);
        FDecPolyline stepped;
        arc.Stepped(stepped, std::sqrt(8 * deviation * 1000));
        SCOPED_TRACE(testing::Message() << from << " " << sweep << " " << direction);
        ASSERT_EQ(taken.GetCount(), stepped.GetCount());
        for (int i = 0; i < taken.GetCount(); ++i) EXPECT_TRUE(taken.GetAt(i) == stepped.GetAt(i)) << i;
      }
    }
  }
}

TEST(GridArc, SweepDirectionAndSteps) {
  StartedRun started;
  const FGridCircle origin(FGridPoint(0, 0), 10);
  const FGridArc quarter(Line(0, 10, 10, 0), origin, kArcClockwise);
  EXPECT_EQ(quarter.GetSweepClass(), 179);
  // Half the chord over the radius is the sine of half the sweep: sqrt(200) / 2 / 10 = 0.7071,
  // which gives 45 degrees, doubled to 90.
  EXPECT_DOUBLE_EQ(quarter.GetSweepRadians(), 2 * std::asin(std::sqrt(200.0) / 2 / 10));
  const FGridArc longWay = quarter.GetReversed().GetReversed();
  EXPECT_TRUE(longWay == quarter);
  FGridArc anticlockwise(Line(0, 10, 10, 0), origin, kArcAnticlockwise);
  EXPECT_EQ(anticlockwise.GetSweepClass(), 181);
  EXPECT_NEAR(anticlockwise.GetSweepRadians(), kTwoPi - kHalfPi, 1e-9);
  EXPECT_EQ(FGridArc(Line(-10, 0, 10, 0), origin, kArcAnticlockwise).GetSweepClass(), 180);
  EXPECT_DOUBLE_EQ(FGridArc(Line(-10, 0, 10, 0), origin, kArcClockwise).GetSweepRadians(), kPi);
  const FGridArc full(Line(0, 10, 0, 10), origin, kArcClockwise);
  EXPECT_TRUE(full.IsFullCircle());
  // Equal ends make a full circle whose sweep is reported as 0, not as a whole turn, so code that
  // divides by the sweep or steps along it has to allow for that.
  EXPECT_EQ(full.GetSweepRadians(), 0);

  EXPECT_TRUE(quarter.ContainsDirectionOf(FGridPoint(5, 5)));
  // On the start's own direction but well inside the circle: ends count, and distance from the
  // centre does not.
  EXPECT_TRUE(quarter.ContainsDirectionOf(FGridPoint(0, 3)));
  EXPECT_FALSE(quarter.ContainsDirectionOf(FGridPoint(-5, 5)));
  EXPECT_TRUE(anticlockwise.ContainsDirectionOf(FGridPoint(-5, -5)));
  EXPECT_FALSE(anticlockwise.ContainsDirectionOf(FGridPoint(5, 5)));
  // The angle is measured the way the arc runs, so east is a quarter turn from north for one arc
  // and west is for the other.
  EXPECT_NEAR(quarter.GetAngleFromStart(FGridPoint(10, 0)), kHalfPi, 1e-9);
  EXPECT_NEAR(anticlockwise.GetAngleFromStart(FGridPoint(-10, 0)), kHalfPi, 1e-9);

  FGridPolyline polyline;
  quarter.ExtendPolylineByCount(polyline, 4, TRUE);
  ASSERT_EQ(polyline.GetCount(), 5);
  ExpectPoint(polyline.GetFirst(), 0, 10);
  ExpectPoint(polyline.GetLast(), 10, 0, 0.1);
  full.ExtendPolylineByCount(polyline, 4, TRUE);
  EXPECT_EQ(polyline.GetCount(), 6);
  EXPECT_TRUE(BoxTexts().empty());
  FGridPolyline empty;
  quarter.ExtendPolylineByCount(empty, 0, TRUE);
  quarter.ExtendPolylineByCount(empty, -1, TRUE);
  const auto texts = BoxTexts();
  ASSERT_EQ(texts.size(), 2u);
  EXPECT_EQ(texts[0], "E0501  Logic error detected at: 'GrdArc:ExtPoly2:E002'");
  EXPECT_EQ(texts[1], "E0501  Logic error detected at: 'GrdArc:ExtPoly2:E001'");
}


TEST(GridArc, DegreesForTheDrawingLayerRunClockwise) {
  StartedRun started;
  const FGridCircle origin(FGridPoint(0, 0), 10);
  const FGridArc clockwise(Line(0, 10, 10, 0), origin, kArcClockwise);
  const FGridArc anticlockwise(Line(0, 10, 10, 0), origin, kArcAnticlockwise);
  static_assert(std::is_same_v<decltype(clockwise.GetSweepDegrees()), float>);
  static_assert(std::is_same_v<decltype(clockwise.GetStartDegrees()), float>);
  EXPECT_EQ(clockwise.GetSweepDegrees(), static_cast<float>(clockwise.GetSweepRadians() * 180 / kPi));
  EXPECT_FLOAT_EQ(clockwise.GetSweepDegrees(), 90.0f);
  EXPECT_FLOAT_EQ(anticlockwise.GetSweepDegrees(), -270.0f);
  // Zero is east and angles grow clockwise, so north is -90 and south is 90. The sweep carries the
  // direction in its sign, which is why the long way round above is -270.
  EXPECT_FLOAT_EQ(clockwise.GetStartDegrees(), -90.0f);  // north of the centre
  EXPECT_FLOAT_EQ(clockwise.GetReversed().GetStartDegrees(), 0.0f);
  EXPECT_FLOAT_EQ(FGridArc(Line(-10, 0, 10, 0), origin, kArcClockwise).GetStartDegrees(), -180.0f);
  EXPECT_FLOAT_EQ(FGridArc(Line(0, -10, 10, 0), origin, kArcClockwise).GetStartDegrees(), 90.0f);
  // An undefined start or an undefined circle has no direction and gives 0, the same value as due
  // east.
  EXPECT_EQ(FGridArc(FGridLine(FGridPoint(), FGridPoint(10, 0)), origin, kArcClockwise).GetStartDegrees(), 0.0f);
  EXPECT_EQ(FGridArc(Line(0, 10, 10, 0), FGridCircle(), kArcClockwise).GetStartDegrees(), 0.0f);
}

TEST(GridArc, RisingEndsByQuadrantAndStraightAboveOrBelow) {
  const FGridCircle origin(FGridPoint(0, 0), 10);
  // Differs from every point tested below, so the arcs never close into full circles.
  const FGridPoint other(-10, 0.5);
  struct Case {
    const char* where;
    double x, y;
    bool clockwiseRising, anticlockwiseRising;  // the same at the start and at the end
  };
  // Rising means moving north. A clockwise arc goes north on the western side and south on the
  // eastern side, and an anticlockwise one does the opposite; due west and due east follow their
  // own side.
  const Case byQuadrant[] = {{"quadrant 1", -6, -8, true, false},
                             {"quadrant 2", 8, -6, false, true},
                             {"quadrant 3", 6, 8, false, true},
                             {"quadrant 4", -8, 6, true, false},
                             {"due west", -10, 0, true, false},
                             {"due east", 10, 0, false, true}};
  for (const Case& c : byQuadrant) {
    SCOPED_TRACE(c.where);
    const FGridPoint point(c.x, c.y);
    for (LONG direction : {kArcClockwise, kArcAnticlockwise}) {
      const bool rising = direction == kArcClockwise ? c.clockwiseRising : c.anticlockwiseRising;
      EXPECT_EQ(FGridArc(FGridLine(point, other), origin, direction).IsRisingAtStart(), rising);
      EXPECT_EQ(FGridArc(FGridLine(other, point), origin, direction).IsRisingAtEnd(), rising);
    }
  }
  // Straight above or below the centre the direction does not count: the start rises below
  // the centre, the end above it.
  for (LONG direction : {kArcClockwise, kArcAnticlockwise}) {
    // Whichever way it turns, an arc leaves the top downwards and reaches the top from below, so
    // the direction has no say here.
    const FGridPoint above(0, 10), below(0, -10);
    EXPECT_FALSE(FGridArc(FGridLine(above, other), origin, direction).IsRisingAtStart());
    EXPECT_TRUE(FGridArc(FGridLine(below, other), origin, direction).IsRisingAtStart());
    EXPECT_TRUE(FGridArc(FGridLine(other, above), origin, direction).IsRisingAtEnd());
    EXPECT_FALSE(FGridArc(FGridLine(other, below), origin, direction).IsRisingAtEnd());
    EXPECT_FALSE(FGridArc(FGridLine(FGridPoint(), other), origin, direction).IsRisingAtStart());
  }
}

TEST(GridArc, DetailWritesTheCircleAndTheArcLines) {
  messages_testing::LoggedRun logged;
  FGridArc quarter(Line(0, 10, 10, 0), FGridCircle(FGridPoint(0, 0), 10), kArcClockwise);
  EXPECT_EQ(quarter.AddDetail("detail"), "detail");
  const auto lines = logged.LogLines();
  ASSERT_EQ(lines.size(), 3u);
  EXPECT_NE(lines[1].find("<circle> "), std::string::npos) << lines[1];
  EXPECT_NE(lines[1].find("[10.00000000]"), std::string::npos) << lines[1];
  const auto arc = lines[2].find("<arc> ");
  ASSERT_NE(arc, std::string::npos) << lines[2];
  // Searching from the arc's tag keeps a match in an earlier part of the line from passing. The
  // first value is the chord, sqrt(200), and the last is the sweep class for less than half a
  // circle.
  EXPECT_NE(lines[2].find("[14.14213562] [1] [179]", arc), std::string::npos) << lines[2];
}

TEST(GridArc, Midpoints) {
  StartedRun started;
  // The chord is a diameter, so its middle is the centre and lies in no quadrant. x2 is 0 and y2
  // is 10000, which leaves (0, 100) and (0, -100) as candidates, and the direction picks one.
  ExpectPoint(Arc(0, 0, 100, Line(100, 0, -100, 0), kArcAnticlockwise).GetMidpoint(), 0, 100);
  ExpectPoint(Arc(0, 0, 100, Line(100, 0, -100, 0), kArcClockwise).GetMidpoint(), 0, -100);
  ExpectPoint(Arc(0, 0, 100, Line(100, 0, 0, 100), kArcAnticlockwise).GetMidpoint(), 70.710678, 70.710678, 1e-5);
  // Same chord as above, but the candidate at (70.71, 70.71) is not on this arc, so the opposite
  // point is taken.
  ExpectPoint(Arc(0, 0, 100, Line(100, 0, 0, 100), kArcClockwise).GetMidpoint(), -70.710678, -70.710678, 1e-5);
  ExpectPoint(Arc(0, 0, 100, Line(0, -100, 100, 0), kArcAnticlockwise).GetMidpoint(), 70.710678, -70.710678, 1e-5);
  const FGridArc full = Arc(0, 0, 100, Line(0, 100, 0, 100), kArcClockwise);
  EXPECT_TRUE(full.IsEmpty());
  ExpectPoint(full.GetMidpoint(), 0, 100);
  EXPECT_TRUE(FGridArc().GetMidpoint().IsUndefined());
  EXPECT_TRUE(BoxTexts().empty());
}

TEST(GridArc, BoundsCrossingsAndRegion) {
  const FGridArc east = Arc(0, 0, 100, Line(0, -100, 0, 100), kArcAnticlockwise);
  const FGridRect bounds = east.GetBounds();
  // The corners are the north-west and the south-east one. The ends give x = 0 and y from -100 to
  // 100, and only the circle's east point widens this to x = 100.
  ExpectPoint(bounds.GetFirst(), 0, 100);
  ExpectPoint(bounds.GetSecond(), 100, -100);
  ExpectPoint(east.GetBoundsWithMargin(5).GetFirst(), -5, 105);
  EXPECT_TRUE(FGridArc().GetBounds().IsUndefined());

  // The circle is crossed at x = -100 and x = 100, but this arc covers only the eastern crossing.
  // At y = 200 the circle is not met at all.
  EXPECT_EQ(east.CountCrossingsWest(FGridPoint(200, 0)), 1);
  EXPECT_EQ(east.CountCrossingsWest(FGridPoint(-200, 0)), 0);
  EXPECT_EQ(east.CountCrossingsWest(FGridPoint(200, 200)), 0);
  FGridPoint west;
  FGridPoint eastEnd;
  east.CrossHorizontal(60, west, eastEnd);
  // The circle's crossing at (-80, 60) is off the arc, so its slot is left undefined and the
  // eastern one does not move into it.
  EXPECT_TRUE(west.IsUndefined());
  ExpectPoint(eastEnd, 80, 60);
  FGridPoint north;
  FGridPoint south;
  east.CrossVertical(60, north, south);
  ExpectPoint(north, 60, 80);
  ExpectPoint(south, 60, -80);

  const FGridLine across = east.IntersectLine(Line(-200, 0, 200, 0), FALSE);
  EXPECT_TRUE(across.GetStart().IsUndefined());
  ExpectPoint(across.GetEnd(), 100, 0);
  // Two circles of radius 100 with centres 120 apart meet at x = 60, y = 80 and y = -80, since 60,
  // 80 and 100 form a right triangle. Both points lie on both halves; the northern half used
  // further down keeps only the upper one.
  const FGridArc other = Arc(120, 0, 100, Line(120, 100, 120, -100), kArcAnticlockwise);  // western half
  const FGridLine both = east.IntersectArc(other);
  ExpectPoint(both.GetStart(), 60, -80);
  ExpectPoint(both.GetEnd(), 60, 80);
  const FGridArc northOnly = Arc(0, 0, 100, Line(100, 0, -100, 0), kArcAnticlockwise);
  const FGridLine one = northOnly.IntersectArc(other);
  EXPECT_TRUE(one.GetStart().IsUndefined());
  ExpectPoint(one.GetEnd(), 60, 80);

  // Less than half, half and more than half a circle.
  const FGridArc minor = Arc(0, 0, 100, Line(100, 0, 0, 100), kArcAnticlockwise);
  EXPECT_TRUE(minor.SegmentContains(FGridPoint(60, 60)));
  EXPECT_TRUE(minor.SegmentContains(FGridPoint(50, 50)));  // on the chord
  EXPECT_FALSE(minor.SegmentContains(FGridPoint(20, 20)));
  // Distance from the centre is 113, so the point is beyond the chord but outside the circle.
  EXPECT_FALSE(minor.SegmentContains(FGridPoint(80, 80)));
  EXPECT_TRUE(east.SegmentContains(FGridPoint(50, 10)));
  EXPECT_FALSE(east.SegmentContains(FGridPoint(-50, 10)));
  const FGridArc major = Arc(0, 0, 100, Line(100, 0, 0, 100), kArcClockwise);
  EXPECT_TRUE(major.SegmentContains(FGridPoint(20, 20)));
  EXPECT_TRUE(major.SegmentContains(FGridPoint(-50, -50)));
  EXPECT_FALSE(major.SegmentContains(FGridPoint(60, 60)));
  // The rectangle surrounds the centre, which belongs to the larger region and is cut off from the
  // smaller one by the chord.
  EXPECT_TRUE(major.ContainsRectCorners(FGridRect(FGridPoint(-10, 10), FGridPoint(10, -10))));
  EXPECT_FALSE(minor.ContainsRectCorners(FGridRect(FGridPoint(-10, 10), FGridPoint(10, -10))));
}

TEST(GridArc, Overlap) {
  const FGridArc a = Arc(0, 0, 10000, Line(10000, 0, 0, 10000), kArcAnticlockwise);
  // B runs the other way over the second half of A and on: the shared stretch is A's from
  // B's end to A's end, in B's direction.
  const FGridArc b = Arc(10, 0, 10010, Line(-10000, 0, 7071.0678, 7071.0678), kArcClockwise);
  // The centres and the radii each differ by 10, which a tolerance of 100 accepts. The tolerance
  // of 5 tried below refuses the same pair before any ends are compared.
  const FGridArc shared = a.GetOverlap(b, 100);
  ASSERT_TRUE(shared.IsValid());
  EXPECT_EQ(shared.GetDirection(), kArcClockwise);
  ExpectPoint(shared.GetStart(), 0, 10000);
  ExpectPoint(shared.GetEnd(), 7071.0678, 7071.0678, 1e-3);
  EXPECT_DOUBLE_EQ(shared.GetRadius(), 10000);
  // Shares only about 300 with A, under the 500 that GetOverlap asks for, but enough for
  // CommonPart with a tolerance of 100.
  const FGridArc shortShare = Arc(0, 0, 10000, Line(-10000, 0, 300, 9995.5), kArcClockwise);
  EXPECT_FALSE(a.GetOverlap(shortShare, 100).IsValid());
  EXPECT_FALSE(a.GetOverlap(b, 5).IsValid());
  EXPECT_FALSE(a.GetOverlap(Arc(0, 0, 10000, Line(-10000, 0, 0, -10000), kArcAnticlockwise), 100).IsValid());
  // A common part needs only to be longer than the tolerance.
  const FGridArc part = a.CommonPart(shortShare, 100);
  ASSERT_TRUE(part.IsValid());
  EXPECT_EQ(part.GetDirection(), kArcClockwise);
  ExpectPoint(part.GetStart(), 0, 10000);
  ExpectPoint(part.GetEnd(), 300, 9995.5, 0.01);
  // Here the shared stretch is about 50, shorter than the tolerance.
  EXPECT_FALSE(a.CommonPart(Arc(0, 0, 10000, Line(-10000, 0, 50, 9999.875), kArcClockwise), 100).IsValid());
}

TEST(GridArc, PointsAlongTheArc) {
  StartedRun started;
  const FGridArc quarter = Arc(0, 0, 10000, Line(10000, 0, 0, 10000), kArcAnticlockwise);
  const struct {
    double step;
    int points;
  } cases[] = {{0.5, 5}, {0.78, 3}};
  for (const auto& k : cases) {
    FGridPolyline polyline;
    quarter.ExtendPolylineByStep(polyline, k.step, TRUE);
    EXPECT_EQ(polyline.GetCount(), k.points) << k.step;
    ExpectPoint(polyline.GetFirst(), 10000, 0);
    ExpectPoint(polyline.GetLast(), 0, 10000, 1e-3);
  }
  const FGridArc full = Arc(0, 0, 10000, Line(0, 10000, 0, 10000), kArcClockwise);
  FGridPolyline single;
  full.ExtendPolylineByStep(single, 0.5, TRUE);
  // With a sweep of 0 there are no steps, so start and end are added, and being the same point
  // they appear once. GetPolyline, in contrast, goes all the way round below.
  EXPECT_EQ(single.GetCount(), 1);

  FGridPolyline ring;
  full.GetPolyline(ring, 1000, TRUE);
  EXPECT_GT(ring.GetCount(), 5);
  ExpectPoint(ring.GetFirst(), 0, 10000);
  ExpectPoint(ring.GetLast(), 0, 10000);
  // Each chord turns by atan(chord / radius). With a chord of 8944 on a radius of 10000 that is
  // 0.73 radians, measured clockwise from north, so sine gives x and cosine gives y.
  ExpectPoint(ring.GetAt(1), 10000 * std::sin(std::atan(std::sqrt(8e7) / 10000)),
              10000 * std::cos(std::atan(std::sqrt(8e7) / 10000)), 1e-3);

  FGridPolyline appended;
  appended.AddPoint(FGridPoint(1, 1), FALSE);
  quarter.GetPolyline(appended, 100, FALSE);
  ExpectPoint(appended.GetFirst(), 1, 1);
  ExpectPoint(appended.GetAt(1), 10000, 0);
  ExpectPoint(appended.GetLast(), 0, 10000);
  for (int i = 2; i < appended.GetCount(); ++i) EXPECT_GT(appended.GetAt(i).GetY(), appended.GetAt(i - 1).GetY());
  EXPECT_TRUE(BoxTexts().empty());

  FGridPolyline capped;
  // Leaves room for a single point before the limit of 10000. The arc then stops with a report
  // instead of growing the polyline further.
  for (int i = 0; i < 9999; ++i) capped.AddPoint(FGridPoint(i, -5), FALSE);
  quarter.GetPolyline(capped, 100, FALSE);
  EXPECT_EQ(capped.GetCount(), 10000);
  // A deviation of exactly 0.1 is refused, but the polyline has already been cleared by then and
  // stays empty.
  quarter.GetPolyline(capped, 0.1, TRUE);
  EXPECT_TRUE(capped.IsEmpty());
  quarter.ExtendPolylineByStep(capped, 0.7853981634, TRUE);
  const auto texts = BoxTexts();
  ASSERT_EQ(texts.size(), 3u);
  EXPECT_EQ(texts[0], "E0501  Logic error detected at: 'GrdArc:GetPoly:E003'");
  EXPECT_EQ(texts[1], "E0501  Logic error detected at: 'GrdArc:GetPoly:E001'");
  EXPECT_EQ(texts[2], "E0501  Logic error detected at: 'GrdArc:ExtPoly1:E001B'");
}

// Real files round an arc's end to whole seconds, so it lies a few metres off the circle: the
// chords stop at the end's bearing, inside or outside the circle, and a chord joins the end.
TEST(GridArc, ChordsEndAtTheEndsBearingWhereverTheEndLies) {
  StartedRun started;
  const struct {
    double endDistance;
    LONG direction;
  } cases[] = {{2990, kArcClockwise}, {2900, kArcClockwise}, {1500, kArcAnticlockwise}, {3010, kArcClockwise},
               {3000, kArcAnticlockwise}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.endDistance);
    // From north round to the east (clockwise) or the long way (anticlockwise), radius 3000.
    const FGridArc arc = Arc(0, 0, 3000, Line(0, 3000, c.endDistance, 0), c.direction);
    FGridPolyline chords;
    arc.GetPolyline(chords, 1, TRUE);
    const double sweep = c.direction == kArcClockwise ? kHalfPi : 3 * kHalfPi;
    // Chords of sqrt(8 * 3000) metres, one more for the end.
    EXPECT_LE(chords.GetCount(), static_cast<int>(sweep * 3000 / std::sqrt(8 * 3000.0)) + 3);
    ExpectPoint(chords.GetFirst(), 0, 3000);
    ExpectPoint(chords.GetLast(), c.endDistance, 0);
    // Every point but the end on the circle, before the end's bearing.
    for (int i = 0; i + 1 < chords.GetCount(); ++i) {
      const FDecPoint p = chords.GetAt(i);
      EXPECT_NEAR(std::hypot(p.GetX(), p.GetY()), 3000, 1e-6) << i;
      // Going clockwise from north to east, a point below the x axis would have passed the end's
      // bearing. The anticlockwise arcs cross the south on their way, so the check does not suit
      // them.
      if (c.direction == kArcClockwise) {
        EXPECT_GE(p.GetY(), -1e-9) << i;
      }
    }
  }
  EXPECT_TRUE(BoxTexts().empty());
}

TEST(GridArc, PointListAlongAnArc) {
  const FGridArc quarter = Arc(0, 0, 10000, Line(10000, 0, 0, 10000), kArcAnticlockwise);
  FGridpointList list;
  const auto along = [](double degrees) {
    const double a = degrees * kPi / 180;
    return FGridPoint(10000 * std::cos(a), 10000 * std::sin(a));
  };
  // Points go in out of order and come out in the arc's order. At this radius 0.1 degrees is about
  // 17, so 20.1 is dropped as too near 20, and 0.2 and 89.9 as too near the arc's ends. The
  // undefined point that follows is ignored too.
  for (double degrees : {60.0, 20.0, 45.0, 20.1, 0.2, 89.9, 70.0}) list.InsertAlongArc(along(degrees), quarter);
  list.InsertAlongArc(FGridPoint(), quarter);
  ASSERT_EQ(list.GetPointCount(), 4);
  const double expected[] = {20, 45, 60, 70};
  for (int i = 0; i < 4; ++i) ExpectPoint(list.GetAt(i), along(expected[i]).GetX(), along(expected[i]).GetY());
}

}  // namespace
