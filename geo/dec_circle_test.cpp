/*
 * Checks which centre a chord and a near point choose, the sweep of arcs in both directions, and
 * the making of an arc from pixels. The sweep class is also held against the turn that FDecPolygon
 * finds for the same corners, so a change to either way of finding the turn has to keep the two in
 * agreement. Reported errors are read back through BoxTexts.
 */
#include "geo/dec_circle.h"

#include <gtest/gtest.h>

#include <cmath>

#include "foundation/test_block_files.h"
#include "geo/dec_polyline.h"

namespace {

TEST(DecCircle, ThroughAChordOnTheNearPointsSide) {
  struct Case {
    FDecLine chord;
    FDecPoint near;
    double cx, cy, radius;
  };
  const FDecLine chord(FDecPoint(0, 0), FDecPoint(10, 0));
  // The first three near points lie on the chord's perpendicular bisector and so are the centres
  // themselves. For (20, 0) the distances are 20 and 10, their mean 15, and the height of the
  // centre sqrt(225 - 25).
  const Case cases[] = {
      {chord, FDecPoint(5, 5), 5, 5, std::sqrt(50.0)},
      {chord, FDecPoint(5, -1), 5, -1, std::sqrt(26.0)},
      {chord, FDecPoint(5, 0), 5, 0, 5},
      {FDecLine(FDecPoint(3, 3), FDecPoint(3, 3)), FDecPoint(0, -1), 0, -1, 5},
      // A steep chord takes the other form of the bisector.
      {FDecLine(FDecPoint(0, 0), FDecPoint(0, 10)), FDecPoint(-5, 5), -5, 5, std::sqrt(50.0)},
      // A near point on the chord's line: both centres lie as far from it, the first is taken.
      {chord, FDecPoint(20, 0), 5, std::sqrt(200.0), 15},
  };
  for (const Case& c : cases) {
    const FDecCircle circle(c.chord, c.near);
    EXPECT_NEAR(circle.GetCentre().GetX(), c.cx, 1e-9);
    EXPECT_NEAR(circle.GetCentre().GetY(), c.cy, 1e-9);
    EXPECT_NEAR(circle.GetRadius(), c.radius, 1e-9);
    EXPECT_TRUE(circle.IsValid());
  }
  // The constructor returns before setting anything, which leaves the radius at its starting -1.
  const FDecCircle broken(FDecLine(FDecPoint(0, 0), FDecPoint()), FDecPoint(1, 1));
  EXPECT_FALSE(broken.IsValid());
  EXPECT_EQ(broken.GetRadius(), -1);
}

TEST(DecArc, SweepsByClassAndDirection) {
  StartedRun started;
  // From (0, 1) to (1, 0) the unit circle runs clockwise through a quarter, so the same points
  // with direction 0 take the other three quarters.
  const FDecArc clockwise(FDecPoint(0, 0), FDecPoint(0, 1), FDecPoint(1, 0), 1);
  EXPECT_NEAR(clockwise.GetCentre().GetX(), 0, 1e-12);
  EXPECT_NEAR(clockwise.GetRadius(), 1, 1e-12);
  EXPECT_EQ(clockwise.GetSweepClass(), kSweepLessThanHalf);
  EXPECT_NEAR(clockwise.GetSweepRadians(), kPi / 2, 1e-9);
  const FDecArc anticlockwise(FDecPoint(0, 0), FDecPoint(0, 1), FDecPoint(1, 0), 0);
  EXPECT_EQ(anticlockwise.GetSweepClass(), kSweepMoreThanHalf);
  EXPECT_NEAR(anticlockwise.GetSweepRadians(), kTwoPi - kPi / 2, 1e-9);
  for (LONG direction : {0, 1}) {
    // The chord's squared length 4 equals 4 * 1 * 1 exactly, so the triangle is not asked and the
    // direction makes no difference.
    const FDecArc half(FDecPoint(0, 0), FDecPoint(0, 1), FDecPoint(0, -1), direction);
    EXPECT_EQ(half.GetSweepClass(), kSweepHalf);
    EXPECT_EQ(half.GetSweepRadians(), kPi);
  }
  EXPECT_EQ(FDecArc(FDecPoint(0, 0), FDecPoint(1, 1), FDecPoint(1, 1), 0).GetSweepRadians(), -1);
  // Equal ends are answered with -1 before the validity check, so nothing has been reported up to
  // here; the undefined start that follows reports once.
  EXPECT_TRUE(BoxTexts().empty());
  EXPECT_EQ(FDecArc(FDecPoint(0, 0), FDecPoint(), FDecPoint(1, 0), 0).GetSweepRadians(), 0);
  // An ASSERT, since the next line would otherwise index an empty list.
  ASSERT_EQ(BoxTexts().size(), 1u);
  EXPECT_EQ(BoxTexts()[0], "E0501  Logic error detected at: 'DecArc:Radns:E001'");
}

// The sweep class follows the turn of the polygon of the chord's ends and the centre, also for
// triangles with level sides, repeated or undefined corners and a centre on the chord.
TEST(DecArc, SweepClassFollowsTheTrianglesTurn) {
  const FDecPoint none;
  const struct {
    FDecPoint start, end, centre;
  } cases[] = {
      {{0, 1}, {1, 0}, {0, 0}},     {{1, 0}, {0, 1}, {0, 0}},   {{0, 0}, {2, 0}, {1, 0}},
      {{0, 0}, {2, 0}, {1, 1}},     {{2, 0}, {0, 0}, {1, 1}},   {{0, 1}, {2, 1}, {1, 0}},
      {{2, 1}, {0, 1}, {1, 0}},     {{0, 1}, {0, 1}, {1, 0}},   {{0, 1}, {3, 2}, {3, 2}},
      {{0, 0}, {1, 1}, {2, 2}},     {{2, 2}, {1, 1}, {0, 0}},   {{0, 5}, {-3, 5}, {-1, 5}},
      {{1, 1}, {2, 3}, {1, 1}},     {{0, 1}, none, {0, 0}},     {{-4.5, 7.25}, {3.75, 7.25}, {0.5, -2}},
      {{3, -1}, {-2, 4}, {0.5, 4}}, {{1e6, 2}, {-1e6, 2.000001}, {0, 2}},
  };
  for (const auto& c : cases) {
    // The polygon takes the corners in the order the arc code does, start, end, centre, as the
    // turn depends on it.
    FDecPolygon triangle;
    triangle.AddLine(FDecLine(c.start, c.end), TRUE);
    triangle.AddPoint(c.centre, TRUE);
    for (LONG direction : {0, 1}) {
      const int expected = static_cast<bool>(triangle.IsClockwise()) == (direction != 0) ? kSweepLessThanHalf
                                                                                          : kSweepMoreThanHalf;
      // A radius of 1e9 puts 4 * radius * radius far above the squared length of the longest
      // chord, about 4e12, so the half class cannot come up and the turn alone decides.
      EXPECT_EQ(GetArcSweepClass(FDecLine(c.start, c.end), c.centre, 1e9, direction), expected)
          << c.start.GetX() << "," << c.start.GetY() << " " << c.end.GetX() << "," << c.end.GetY() << " "
          << c.centre.GetX() << "," << c.centre.GetY() << " " << direction;
    }
  }
}

TEST(DecArc, FromAPixelArcWithYTurnedUp) {
  // The centre of the bounds becomes (50, -50) with y upwards and lies 50 from both points, so it
  // is the arc's centre as it stands.
  const FDecArc arc = FDecArc::FromPixelArc(FRect(0, 0, 100, 100), FPoint(100, 50), FPoint(50, 0));
  EXPECT_EQ(arc.GetStartPoint().GetX(), 100);
  EXPECT_EQ(arc.GetStartPoint().GetY(), -50);
  EXPECT_EQ(arc.GetEndPoint().GetX(), 50);
  EXPECT_EQ(arc.GetEndPoint().GetY(), 0);
  EXPECT_EQ(arc.GetDirection(), 0);
  EXPECT_NEAR(arc.GetCentre().GetX(), 50, 1e-9);
  EXPECT_NEAR(arc.GetCentre().GetY(), -50, 1e-9);
  EXPECT_NEAR(arc.GetRadius(), 50, 1e-9);
}

}  // namespace
