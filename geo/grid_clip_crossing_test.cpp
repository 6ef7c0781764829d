/*
 * Checks how lines cross lines, how a rectangle cuts a line into the parts before, inside and
 * after it, and how polylines collect crossings and are split at a point. Results are turned into
 * plain coordinate pairs by Ends and Points, so that whole lists can be compared and printed, and
 * an undefined line becomes an empty list.
 */
#include <gtest/gtest.h>

#include <vector>

#include "geo/grid_polyline.h"
#include "geo/grid_rect.h"
#include "geo/gridpoint_list.h"

namespace {

FGridLine Line(double x1, double y1, double x2, double y2) { return FGridLine(FGridPoint(x1, y1), FGridPoint(x2, y2)); }

using Pts = std::vector<std::pair<double, double>>;

// A line lacking either end gives an empty list, which is how the clip cases below write a missing
// part.
Pts Ends(const FDecLine& line) {
  if (!line.HasBothEnds()) return {};
  return {{line.GetStart().GetX(), line.GetStart().GetY()}, {line.GetEnd().GetX(), line.GetEnd().GetY()}};
}

Pts Points(const FDecPolyline& polyline) {
  Pts points;
  for (int i = 0; i < polyline.GetCount(); ++i) points.emplace_back(polyline.GetAt(i).GetX(), polyline.GetAt(i).GetY());
  return points;
}

Pts Points(const FGridpointList& list) {
  Pts points;
  for (int i = 0; i < list.GetPointCount(); ++i) points.emplace_back(list.GetAt(i).GetX(), list.GetAt(i).GetY());
  return points;
}

// FALSE keeps repeated points, so the polyline holds exactly the points given.
FGridPolyline Polyline(const Pts& points) {
  FGridPolyline polyline;
  for (const auto& [x, y] : points) polyline.AddPoint(FGridPoint(x, y), FALSE);
  return polyline;
}

TEST(GridLineCrossing, BoundedUnboundedAndSegments) {
  const FGridLine base = Line(0, 0, 10, 0);
  const FGridPoint cross = base.Intersection(Line(5, -5, 5, 5), TRUE);
  EXPECT_DOUBLE_EQ(cross.GetX(), 5);
  EXPECT_DOUBLE_EQ(cross.GetY(), 0);
  EXPECT_TRUE(base.Intersection(Line(0, 5, 10, 5), TRUE).IsUndefined());

  // This line meets the axis at x = 20, beyond the end of the base. Mode 0 still finds the
  // crossing and mode 1 does not. Mode 2 does, but only while the crossing lies on the line passed
  // in: the one starting at y = 1 stops short of the axis.
  const FGridLine far = Line(20, -5, 20, 5);
  EXPECT_DOUBLE_EQ(base.SegmentIntersection(far, 0).GetX(), 20);
  EXPECT_TRUE(base.SegmentIntersection(far, 1).IsUndefined());
  EXPECT_DOUBLE_EQ(base.SegmentIntersection(far, 2).GetX(), 20);
  EXPECT_TRUE(base.SegmentIntersection(Line(20, 1, 20, 5), 2).IsUndefined());
  EXPECT_TRUE(base.SegmentIntersection(FGridLine(), 0).IsUndefined());
}

// One line and the three parts expected from clipping it; an empty list stands for a part that has
// to be undefined.
struct ClipCase {
  FGridLine line;
  Pts before;
  Pts inside;
  Pts after;
};

TEST(GridRectClip, ThreeParts) {
  const FGridRect rect(FGridPoint(0, 10000), FGridPoint(10000, 0));
  // A line that misses the rectangle comes back whole as the part before. One that starts on a
  // side and leaves has an inside part of no length, at its start. The slanted line moves 1 west
  // for each 7 south, so it meets the top at 6000 - 2000 / 7 = 5714.29 and the bottom at 6000 -
  // 12000 / 7 = 4285.71.
  const std::vector<ClipCase> cases = {
      {Line(-5000, 5000, 5000, 5000), {{-5000, 5000}, {0, 5000}}, {{0, 5000}, {5000, 5000}}, {}},
      {Line(-5000, 5000, 15000, 5000), {{-5000, 5000}, {0, 5000}}, {{0, 5000}, {10000, 5000}}, {{10000, 5000}, {15000, 5000}}},
      {Line(2000, 2000, 8000, 8000), {}, {{2000, 2000}, {8000, 8000}}, {}},
      {Line(-5000, 12000, -1000, 15000), {{-5000, 12000}, {-1000, 15000}}, {}, {}},
      {Line(-5000, 10000, 15000, 10000), {{-5000, 10000}, {0, 10000}}, {{0, 10000}, {10000, 10000}}, {{10000, 10000}, {15000, 10000}}},
      {Line(-5000, 10000, 5000, 10000), {{-5000, 10000}, {0, 10000}}, {{0, 10000}, {5000, 10000}}, {}},
      {Line(12000, 10000, 15000, 10000), {{12000, 10000}, {15000, 10000}}, {}, {}},
      {Line(0, 5000, -3000, 5000), {}, {{0, 5000}, {0, 5000}}, {{0, 5000}, {-3000, 5000}}},
      // Down and west, through top and bottom; along the right edge's line southwards.
      {Line(6000, 12000, 4000, -2000), {{6000, 12000}, {5714.285714285714, 10000}}, {{5714.285714285714, 10000}, {4285.714285714285, 0}},
       {{4285.714285714285, 0}, {4000, -2000}}},
      {Line(10000, 15000, 10000, -5000), {{10000, 15000}, {10000, 10000}}, {{10000, 10000}, {10000, 0}}, {{10000, 0}, {10000, -5000}}},
  };
  for (const ClipCase& c : cases) {
    SCOPED_TRACE(testing::PrintToString(Ends(c.line)));
    // Both outputs start as defined lines, so a part that ClipLine failed to reset would show up
    // as a wrong size.
    FGridLine before = Line(1, 1, 2, 2);
    FGridLine after = Line(1, 1, 2, 2);
    const FGridLine inside = rect.ClipLine(c.line, before, after);
    const Pts got[] = {Ends(before), Ends(inside), Ends(after)};
    const Pts want[] = {c.before, c.inside, c.after};
    for (int k = 0; k < 3; ++k) {
      // A wrong size has to end the test here, since the loop below indexes both lists.
      ASSERT_EQ(got[k].size(), want[k].size()) << k;
      for (size_t i = 0; i < want[k].size(); ++i) {
        EXPECT_NEAR(got[k][i].first, want[k][i].first, 1e-6) << k;
        EXPECT_NEAR(got[k][i].second, want[k][i].second, 1e-6) << k;
      }
    }
  }

  // From a point exactly on a side, at chart coordinates where the crossing with that side
  // computed again lands a few units in the last place off it: into the rectangle the whole
  // line is inside, out of it the whole line is after.
  const FGridRect chart(FGridPoint(507042.37714110094, 5754771.7278711936), FGridPoint(517648.97885889909, 5669918.9141288074));
  // The easting is the very number used for the rectangle's west side.
  const FGridPoint onSide(507042.37714110094, 5692825.1817493131);
  const FGridPoint in(512665.34327383293, 5688658.1637587361);
  const FGridPoint out(503665.34327383293, 5685658.1637587361);
  for (const bool inwards : {true, false}) {
    FGridLine before;
    FGridLine after;
    const FGridLine inside = chart.ClipLine(FGridLine(onSide, inwards ? in : out), before, after);
    EXPECT_FALSE(before.HasBothEnds());
    // Exact comparison on purpose: the start has to be passed through, not replaced by a computed
    // crossing.
    EXPECT_TRUE(inside.GetStartPoint() == onSide);
    // Outwards, the inside part shrinks to the starting point and the rest of the line is after
    // it.
    EXPECT_TRUE(inside.GetEndPoint() == (inwards ? in : onSide));
    EXPECT_EQ(after.HasBothEnds(), !inwards);
    if (!inwards) {
      EXPECT_TRUE(after.GetEndPoint() == out);
    }
  }

  FGridLine before;
  FGridLine after;
  // A line that misses goes to the part before with its name.
  const FGridLine named(FGridPoint(-5000, 12000), FGridPoint(-1000, 15000), "leg");
  EXPECT_FALSE(rect.ClipLine(named, before, after).HasBothEnds());
  EXPECT_EQ(before.GetName(), "leg");
  // An undefined line gives no inside part and none after.
  EXPECT_FALSE(rect.ClipLine(FGridLine(), before, after).HasBothEnds());
  EXPECT_FALSE(after.HasBothEnds());
}

TEST(GridPolylineCrossings, LinesAndPolylines) {
  // Rises and falls between 0 and 10, so a level line at 5 cuts each of its three segments once.
  const FGridPolyline zigzag = Polyline({{0, 0}, {10, 10}, {20, 0}, {30, 10}});
  FGridpointList list;
  zigzag.AddLineCrossings(Line(-5, 5, 35, 5), list);
  EXPECT_EQ(Points(list), (Pts{{5, 5}, {15, 5}, {25, 5}}));
  // Filed by distance from the head, equal ones once; a start on the polyline comes last.
  zigzag.AddLineCrossings(Line(10, 10, 10, 0), list);
  EXPECT_EQ(Points(list), (Pts{{5, 5}, {15, 5}, {25, 5}, {10, 10}}));
  FGridpointList fresh;
  // The same line reversed gives the same order, so the order follows the polyline and not the
  // line.
  zigzag.AddLineCrossings(Line(35, 5, -5, 5), fresh);
  EXPECT_EQ(Points(fresh), (Pts{{5, 5}, {15, 5}, {25, 5}}));
  // A polyline of one point has no segments and an undefined line cannot cross, so neither call
  // adds anything.
  Polyline({{0, 0}}).AddLineCrossings(Line(-5, 5, 35, 5), fresh);
  zigzag.AddLineCrossings(FGridLine(), fresh);
  EXPECT_EQ(fresh.GetPointCount(), 3);

  // A polygon's closing segment, (25, 20) back to (15, -5), is not used.
  FGridPolygon triangle;
  for (const auto& [x, y] : Pts{{15, -5}, {15, 20}, {25, 20}}) triangle.AddPoint(FGridPoint(x, y), FALSE);
  // GetCrossings replaces the list: the three points from before are gone. The closing segment
  // would have added a crossing near (17.9, 2.1).
  zigzag.GetCrossings(triangle, fresh);
  EXPECT_EQ(Points(fresh), (Pts{{15, 5}}));
  zigzag.GetCrossings(Polyline({{-1, 8}, {40, 8}}), fresh);
  EXPECT_EQ(Points(fresh), (Pts{{8, 8}, {12, 8}, {28, 8}}));
  // With nothing to cross, the list ends up empty instead of keeping its old points.
  zigzag.GetCrossings(Polyline({{1, 1}}), fresh);
  EXPECT_EQ(fresh.GetPointCount(), 0);
}

TEST(GridPolylineCrossings, PartsBeforeAndAfter) {
  FGridPolyline corner = Polyline({{0, 0}, {10, 0}, {10, 10}});
  corner.SetName("route");
  // The splitting point itself is in neither part; only the polyline's own points are shared out.
  EXPECT_EQ(Points(corner.GetPartBefore(FGridPoint(10, 5))), (Pts{{0, 0}, {10, 0}}));
  EXPECT_EQ(Points(corner.GetPartAfter(FGridPoint(10, 5))), (Pts{{10, 10}}));
  // A split 0.05 from the head counts as the head: nothing lies before it and all three points
  // after it.
  EXPECT_TRUE(corner.GetPartBefore(FGridPoint(0.05, 0)).IsEmpty());
  EXPECT_EQ(corner.GetPartAfter(FGridPoint(0.05, 0)).GetCount(), 3);
  EXPECT_TRUE(corner.GetPartAfter(FGridPoint(10, 10)).IsEmpty());
  // Splitting at the tail gives every point to the part before, but the name is not carried over.
  const FGridPolyline whole = corner.GetPartBefore(FGridPoint(10, 10));
  EXPECT_EQ(whole.GetCount(), 3);
  EXPECT_TRUE(whole.GetName().IsEmpty());
  // A point off the polyline, or an undefined one, gives an empty part.
  EXPECT_TRUE(corner.GetPartBefore(FGridPoint(5, 5)).IsEmpty());
  EXPECT_TRUE(corner.GetPartAfter(FGridPoint()).IsEmpty());
}

}  // namespace
