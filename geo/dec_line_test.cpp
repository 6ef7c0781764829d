/*
 * Checks segment geometry against coordinates worked out by hand, from slopes and lengths to
 * intersections, perpendiculars and offsets. A helper builds lines from four doubles, and the
 * table-driven tests for slopes and intersections print the line's text on a failure. Undefined
 * ends and degenerate lines stand beside ordinary ones because the operations answer them
 * differently: with -1, 0, false, an undefined point or a line lacking an end. Results that pass
 * through roots or divisions are mostly compared within a tolerance, the others exactly.
 */
#include "geo/dec_line.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

FDecLine Line(double x1, double y1, double x2, double y2) { return FDecLine(FDecPoint(x1, y1), FDecPoint(x2, y2)); }

TEST(DecLine, SlopesAreLimited) {
  struct Case {
    FDecLine line;
    double slope;
    bool horizontal, vertical, shallow;
  };
  // The limit applies to the quotient and not to the differences: 3000000 / 2000000 stays 1.5
  // although both are past 1000000. A vertical line takes the sign of its y difference, so
  // downwards gives -1000000. A slope of 1e-7 is within the tolerance and counts as horizontal,
  // yet it is returned as 1e-7 and not as 0.
  const Case cases[] = {
      {Line(0, 0, 0, 5), 1000000, false, true, false},
      {Line(0, 0, 0, -5), -1000000, false, true, false},
      {Line(0, 0, 2000000, 3000000), 1.5, false, false, false},
      {Line(0, 0, 1, 1e-7), 1e-7, true, false, true},
      {Line(0, 0, 1e-9, 1), 1000000, false, true, false},  // a ratio past the limit is cut
      {Line(3, 3, 3, 3), 0, true, true, true},             // degenerate: horizontal and shallow
  };
  for (const Case& c : cases) {
    EXPECT_EQ(c.line.GetSlope(), c.slope) << c.line.Right();
    EXPECT_EQ(c.line.IsHorizontal(), c.horizontal) << c.line.Right();
    EXPECT_EQ(c.line.IsVertical(), c.vertical) << c.line.Right();
    EXPECT_EQ(c.line.IsShallow(), c.shallow) << c.line.Right();
  }
}

TEST(DecLine, LengthsAndIdentity) {
  // With one end undefined the length is -1 but its square is 0, so neither can be derived from
  // the other. The line is empty without being degenerate, as that needs both ends.
  const FDecLine open(FDecPoint(), FDecPoint(3, 4));
  EXPECT_EQ(open.GetLength(), -1);
  EXPECT_EQ(open.GetLengthSquared(), 0);
  EXPECT_TRUE(open.IsEmpty());
  EXPECT_FALSE(open.IsDegenerate());
  EXPECT_EQ(Line(0, 0, 3, 4).GetLength(), 5);
  EXPECT_TRUE(Line(1, 1, 1, 1).IsEmpty());
  // 100 + 0.5 * (200 - 100) = 150; the next case runs downwards, 200 + 0.25 * (100 - 200) = 175.
  EXPECT_EQ(FDecLine(FDecPoint(0, 0, 100), FDecPoint(1, 1, 200)).InterpolateId(0.5), 150.0);
  EXPECT_EQ(FDecLine(FDecPoint(0, 0, 200), FDecPoint(1, 1, 100)).InterpolateId(0.25), 175.0);
  EXPECT_TRUE(Line(0, 0, 1, 2).IsSameLine(Line(1, 2, 0, 0)));
  // Not even the same as itself, because an undefined end equals nothing.
  EXPECT_FALSE(open.IsSameLine(open));
  const FDecLine named(Line(0, 0, 1, 2), "leg");
  EXPECT_EQ(named.GetName(), "leg");
  EXPECT_EQ(FDecLine(named, CString()).GetName(), "leg");
}

TEST(DecLine, ParallelAndColinear) {
  EXPECT_TRUE(Line(0, 0, 4, 2).IsParallel(Line(1, 5, 5, 7)));
  EXPECT_FALSE(Line(0, 0, 4, 2).IsParallel(Line(0, 0, 4, 3)));
  // Slopes 0.5 and -0.5: an equal steepness is not enough, the sign must agree.
  EXPECT_FALSE(Line(0, 0, 4, 2).IsParallel(Line(0, 0, 4, -2)));
  EXPECT_TRUE(Line(0, 0, 0, 5).IsParallel(Line(3, 1, 3, 9)));
  EXPECT_FALSE(Line(0, 0, 4, 2).IsColinear(Line(1, 5, 5, 7)));
  // Both lie on y = x / 2, since 8 / 2 = 4 and 10 / 2 = 5; the gap between the segments does not
  // matter.
  EXPECT_TRUE(Line(0, 0, 4, 2).IsColinear(Line(8, 4, 10, 5)));
  // Vertical lines have no y axis crossing to compare, so their x decides: 2 and 2 match, 2 and 3
  // do not.
  EXPECT_TRUE(Line(2, 0, 2, 5).IsColinear(Line(2, 7, 2, 9)));
  EXPECT_FALSE(Line(2, 0, 2, 5).IsColinear(Line(3, 7, 3, 9)));
}

TEST(DecLine, AxisCrossings) {
  const FDecLine rising = Line(1, 0, 3, 4);  // y = 2x - 2
  EXPECT_EQ(rising.GetYAxisCrossing().GetY(), -2);
  EXPECT_EQ(rising.GetXAxisCrossing().GetX(), 1);
  EXPECT_EQ(rising.YAtX(2), 2);
  EXPECT_EQ(rising.XAtY(2), 2);
  EXPECT_TRUE(Line(0, 1, 5, 1).GetXAxisCrossing().IsUndefined());
  // Undefined although y = 1 is the line's own height: every x would fit, so there is no single
  // answer.
  EXPECT_EQ(Line(0, 1, 5, 1).XAtY(1), kUndefinedDecCoordinate);
  EXPECT_TRUE(Line(2, 0, 2, 5).GetYAxisCrossing().IsUndefined());
  EXPECT_EQ(Line(2, 0, 2, 5).YAtX(2), kUndefinedDecCoordinate);
}

TEST(DecLine, Intersections) {
  struct Case {
    FDecLine a, b;
    bool segmentsOnly;
    double x, y;  // x undefined: no crossing
  };
  const double none = kUndefinedDecCoordinate;
  // In the second and third cases y = x / 2 meets y = 2 - x at x = 4/3, inside both segments, so
  // the flag changes nothing. In the next two y = x / 2 meets y = 3 - x at (2, 1), past the first
  // segment's end at x = 1, so only the unlimited lines cross. The point (1, 1) lies on the line
  // to (4, 4), but that line's midpoint is (2, 2), and no crossing is reported.
  const Case cases[] = {
      {Line(0, 0, 2, 2), Line(0, 2, 2, 0), true, 1, 1},
      {Line(0, 0, 2, 1), Line(0, 2, 2, 0), false, 4.0 / 3, 2.0 / 3},
      {Line(0, 0, 2, 1), Line(0, 2, 2, 0), true, 4.0 / 3, 2.0 / 3},
      {Line(0, 0, 1, 0.5), Line(3, 0, 2, 1), false, 2, 1},
      {Line(0, 0, 1, 0.5), Line(3, 0, 2, 1), true, none, none},
      {Line(0, 1, 4, 1), Line(2, 0, 2, 3), true, 2, 1},
      {Line(2, 0, 2, 3), Line(0, 1, 4, 1), true, 2, 1},
      {Line(1, 1, 1, 1), Line(0, 0, 2, 2), true, 1, 1},  // degenerate: the midpoints coincide
      {Line(1, 1, 1, 1), Line(0, 0, 4, 4), false, none, none},
      {Line(0, 0, 4, 2), Line(1, 5, 5, 7), false, none, none},  // parallel
      {FDecLine(FDecPoint(), FDecPoint(1, 1)), Line(0, 1, 1, 0), false, none, none},
  };
  for (const Case& c : cases) {
    const FDecPoint p = c.a.Intersection(c.b, c.segmentsOnly);
    // The marker is copied unchanged into the table, so an exact comparison finds it; the expected
    // y is not looked at in these cases.
    if (c.x == none) {
      EXPECT_TRUE(p.IsUndefined()) << c.a.Right() << " " << c.b.Right();
      continue;
    }
    EXPECT_NEAR(p.GetX(), c.x, 1e-9) << c.a.Right() << " " << c.b.Right();
    EXPECT_NEAR(p.GetY(), c.y, 1e-9) << c.a.Right() << " " << c.b.Right();
  }
  EXPECT_TRUE(Line(0, 0, 2, 1).Intersects(Line(0, 2, 2, 0)));
  EXPECT_FALSE(Line(0, 0, 1, 0.5).Intersects(Line(3, 0, 2, 1)));
}

TEST(DecLine, PerpendicularsAndDistances) {
  // The foot is (1, 1), which is one step in x and one in y from (0, 2).
  EXPECT_NEAR(Line(0, 0, 2, 2).DistanceToPoint(FDecPoint(0, 2), TRUE), std::sqrt(2.0), 1e-9);
  const FDecLine foot = Line(0, 0, 10, 0).Perpendicular(FDecPoint(1, 5), TRUE);
  EXPECT_NEAR(foot.GetEnd().GetX(), 1, 1e-6);
  EXPECT_NEAR(foot.GetEnd().GetY(), 0, 1e-6);
  // The foot would be (20, 0), beyond the end at x = 10. Limited to the segment there is none and
  // the distance is -1; on the extended line it is 5.
  EXPECT_TRUE(Line(0, 0, 10, 0).Perpendicular(FDecPoint(20, 5), TRUE).GetEnd().IsUndefined());
  EXPECT_EQ(Line(0, 0, 10, 0).DistanceToPoint(FDecPoint(20, 5), TRUE), -1);
  EXPECT_NEAR(Line(0, 0, 10, 0).DistanceToPoint(FDecPoint(20, 5), FALSE), 5, 1e-6);
  EXPECT_EQ(Line(3, 3, 3, 3).DistanceToPoint(FDecPoint(0, -1), TRUE), 5);  // to the start of a degenerate line
  EXPECT_EQ(Line(0, 0, 10, 0).DistanceToPoint(FDecPoint(), FALSE), -1);
}

TEST(DecLine, ContainsPointWithinTolerance) {
  const FDecLine base = Line(0, 0, 10, 0);
  // The tolerance grows with the length: 0.00001 * 10 = 0.0001, ten times the deviation here.
  EXPECT_TRUE(base.ContainsPoint(FDecPoint(5, 0.00001)));
  EXPECT_FALSE(base.ContainsPoint(FDecPoint(5, 1)));
  EXPECT_TRUE(base.ContainsPoint(FDecPoint(10, 0)));
  // On the extended line, but a whole unit past the end, far outside the tolerance.
  EXPECT_FALSE(base.ContainsPoint(FDecPoint(11, 0)));
  EXPECT_FALSE(base.ContainsPoint(FDecPoint()));
  EXPECT_FALSE(Line(1, 1, 1, 1).ContainsPoint(FDecPoint(1, 1)));
}

TEST(DecLine, PointsAlongAndOffsets) {
  const FDecLine base = Line(0, 0, 10, 0);
  // Distances run from start to end: 15 passes the end at 10 and -5 falls before the start. From
  // the end they run backwards, 10 - 2 = 8.
  EXPECT_EQ(base.PointFromStart(15).GetX(), 15);
  EXPECT_EQ(base.PointFromEnd(2).GetX(), 8);
  EXPECT_EQ(base.PointFromStart(-5).GetX(), -5);
  EXPECT_TRUE(Line(1, 1, 1, 1).PointFromStart(1).IsUndefined());
  struct Case {
    FDecLine line;
    double y;
  };
  // Left is meant looking from start to end, so for a line towards greater x it is greater y. Left
  // by -2 is the same as right by 2.
  for (const Case& c : {Case{base.OffsetLeft(1), 1}, Case{base.OffsetRight(1), -1}, Case{base.OffsetLeft(-2), -2}}) {
    EXPECT_NEAR(c.line.GetStart().GetX(), 0, 1e-9);
    EXPECT_NEAR(c.line.GetEnd().GetX(), 10, 1e-9);
    EXPECT_NEAR(c.line.GetStart().GetY(), c.y, 1e-9);
    EXPECT_NEAR(c.line.GetEnd().GetY(), c.y, 1e-9);
  }
  EXPECT_FALSE(FDecLine().OffsetLeft(1).HasBothEnds());
}

TEST(DecLine, DirectionAndRelativeLines) {
  FDecLine named(Line(0, 0, 10, 0), "leg");
  EXPECT_FALSE(named.IsSameDirection(Line(10, 1, 0, 1)));
  // The two lines run opposite ways, so this one is turned round. Its name goes with the turn, as
  // a reversed line is built anew from the two ends.
  named.AlignDirectionWith(Line(10, 1, 0, 1));
  EXPECT_EQ(named.GetStart().GetX(), 10);
  EXPECT_TRUE(named.GetName().IsEmpty());
  FDecLine kept(Line(0, 0, 10, 0), "kept");
  // Already the same direction: the line is left as it is and keeps its name.
  kept.AlignDirectionWith(Line(0, 1, 10, 1));
  EXPECT_EQ(kept.GetName(), "kept");
  // The point becomes the origin: (5, 5) turns into (0, 0) and (6, 7) into (1, 2).
  const FDecLine relative = Line(5, 5, 6, 7).MakeRelativeTo(FDecPoint(5, 5));
  EXPECT_EQ(relative.GetStart().GetX(), 0);
  EXPECT_EQ(relative.GetEnd().GetY(), 2);
  EXPECT_FALSE(Line(5, 5, 6, 7).MakeRelativeTo(FDecPoint()).HasBothEnds());
}

}  // namespace
