/*
 * Checks the search for common stretches, the joining of polygons along them and the cutting by a
 * line. Most shapes are set against one square with sides of 10000, so the expected rings can be
 * followed by hand. Rings are compared point by point, which fixes the starting point and the
 * direction as well as the shape.
 */
#include <gtest/gtest.h>

#include <vector>

#include "foundation/pointer_list.h"
#include "foundation/test_block_files.h"
#include "geo/dec_polyline.h"
#include "geo/grid_line.h"
#include "geo/grid_test_shapes.h"

namespace {

using Pts = std::vector<std::pair<double, double>>;

FGridPolygon Polygon(const Pts& points) {
  FGridPolygon polygon;
  for (const auto& [x, y] : points) polygon.AddPoint(FGridPoint(x, y), FALSE);
  return polygon;
}

Pts Points(const FDecPolyline& polyline) {
  Pts points;
  for (int i = 0; i < polyline.GetCount(); ++i) points.emplace_back(polyline.GetAt(i).GetX(), polyline.GetAt(i).GetY());
  return points;
}

const Pts kSquare = {{0, 0}, {10000, 0}, {10000, 10000}, {0, 10000}};
// A joined ring starts at the start of the common stretch, follows the other polygon to the
// stretch's end and then returns along the square.
const Pts kJoined = {{10000, 0}, {20000, 0}, {20000, 10000}, {10000, 10000}, {0, 10000}, {0, 0}};

TEST(GridSharedStretch, LinesAlongEdges) {
  const FGridPolygon square = Polygon(kSquare);
  const FGridLine along(FGridPoint(5000, 300), FGridPoint(15000, 300));
  const FGridLine stretch = along.GetSharedStretchWithEdge(square, 0);
  ExpectPoint(stretch.GetStart(), 5000, 300);
  ExpectPoint(stretch.GetEnd(), 10000, 300);
  // The stretch starts at the line's own end, identifier 1, and stops where the square's edge
  // ends, identifier 2.
  EXPECT_EQ(stretch.GetStart().GetId(), 1);
  EXPECT_EQ(stretch.GetEnd().GetId(), 2);
  // Edge 2 is the top side, 9700 away from the line.
  EXPECT_FALSE(along.GetSharedStretchWithEdge(square, 2).HasBothEnds());
  EXPECT_FALSE(along.GetSharedStretchWithEdge(Polygon({{0, 0}, {10000, 0}}), 0).HasBothEnds());

  const FGridLine base(FGridPoint(0, 0), FGridPoint(10000, 0));
  // The two lines overlap only from 9600 to 10000, which is too short for this method although it
  // is well over the tolerance of 60.
  EXPECT_FALSE(base.GetCommonStretch(FGridLine(FGridPoint(9600, 50), FGridPoint(20000, 50)), 60).HasBothEnds());
  // The other line runs from right to left and the result follows it, from 10000 down to 5000,
  // with its points on the base line.
  const FGridLine common = base.GetCommonStretch(FGridLine(FGridPoint(20000, 50), FGridPoint(5000, 50)), 60);
  ExpectPoint(common.GetStart(), 10000, 0);
  ExpectPoint(common.GetEnd(), 5000, 0, 1e-3);  // the foot of a perpendicular
  EXPECT_EQ(common.GetStart().GetId(), 1);
  EXPECT_EQ(common.GetEnd().GetId(), 2);

  // The common part needs only to be longer than the tolerance.
  const FGridLine part = base.CommonPart(FGridLine(FGridPoint(9600, 50), FGridPoint(20000, 50)), 60);
  ExpectPoint(part.GetStart(), 9600, 0, 1e-3);
  ExpectPoint(part.GetEnd(), 10000, 0);
  EXPECT_EQ(part.GetStart().GetId(), 2);
  EXPECT_EQ(part.GetEnd().GetId(), 1);
  // The overlap from 9950 to 10000 is 50 long, below the tolerance; in the next check the lines
  // are 100 apart.
  EXPECT_FALSE(base.CommonPart(FGridLine(FGridPoint(9950, 50), FGridPoint(20000, 50)), 60).HasBothEnds());
  EXPECT_FALSE(base.CommonPart(FGridLine(FGridPoint(5000, 100), FGridPoint(20000, 100)), 60).HasBothEnds());
}

TEST(GridPolygonMerge, NeighboursJoinAlongTheirBorder) {
  StartedRun started;
  // A gap of 400 is bridged, keeping the square's x of 10000, while one of 600 is not. Sides that
  // overlap by only 300 do not join either. A triangle inside changes nothing, and a polygon
  // around the square replaces it.
  const struct {
    Pts other;
    int status;
    Pts result;
  } cases[] = {
      {{{10000, 0}, {20000, 0}, {20000, 10000}, {10000, 10000}}, 1, kJoined},
      {{{10000, 0}, {10000, 10000}, {20000, 10000}, {20000, 0}}, 1, kJoined},  // stored clockwise
      {{{10400, 0}, {20400, 0}, {20400, 10000}, {10400, 10000}}, 1,
       {{10000, 0}, {20400, 0}, {20400, 10000}, {10000, 10000}, {0, 10000}, {0, 0}}},
      {{{10600, 0}, {20600, 0}, {20600, 10000}, {10600, 10000}}, 0, kSquare},
      {{{10000, 9700}, {20000, 9700}, {20000, 20000}, {10000, 20000}}, 0, kSquare},
      {{{2000, 2000}, {3000, 2000}, {3000, 3000}}, 1, kSquare},
      {{{-1, -1}, {20000, -1}, {20000, 20000}, {-1, 20000}}, 1, {{-1, -1}, {20000, -1}, {20000, 20000}, {-1, 20000}}},
      {{{1, 1}, {2, 2}}, 0, kSquare},
  };
  for (const auto& c : cases) {
    FGridPolygon polygon = Polygon(kSquare);
    EXPECT_EQ(polygon.MergeBoundary(Polygon(c.other)), c.status) << testing::PrintToString(c.other);
    // A refused merge must leave the polygon's points as they were.
    EXPECT_EQ(Points(polygon), c.result) << testing::PrintToString(c.other);
  }
  FGridPolygon two = Polygon({{0, 0}, {1, 1}});
  EXPECT_EQ(two.MergeBoundary(Polygon(kSquare)), 0);
  // Finding no common border is an ordinary result and reports no error.
  EXPECT_TRUE(BoxTexts().empty());
}

TEST(GridPolygonMerge, OverhangsAreCutOff) {
  FPointerList leftovers;
  leftovers.SetOwnsElements(TRUE);
  FGridPolygon polygon = Polygon(kSquare);
  // The other's left side is 20000 long and the square's only 10000. The cut follows the square's
  // top edge, extended to the right, so the lower half joins and the upper half is left over.
  EXPECT_EQ(polygon.MergeBoundaries(Polygon({{10000, 0}, {20000, 0}, {20000, 20000}, {10000, 20000}}), leftovers), 1);
  EXPECT_EQ(Points(polygon), kJoined);
  ASSERT_EQ(leftovers.GetCount(), 1);
  EXPECT_EQ(Points(*static_cast<FGridPolygon*>(leftovers.GetHeadOrNull())),
            (Pts{{20000, 10000}, {20000, 20000}, {10000, 20000}, {10000, 10000}}));

  FGridPolygon two = Polygon({{0, 0}, {1, 1}});
  // A polygon of two points cannot take part, so the other goes whole to the leftovers.
  EXPECT_EQ(two.MergeBoundaries(Polygon(kSquare), leftovers), 0);
  ASSERT_EQ(leftovers.GetCount(), 2);
  FGridPolygon apart = Polygon(kSquare);
  EXPECT_EQ(apart.MergeBoundaries(Polygon({{50000, 0}, {60000, 0}, {60000, 10000}}), leftovers), 0);
  EXPECT_EQ(leftovers.GetCount(), 3);
  EXPECT_EQ(Points(apart), kSquare);
}

TEST(GridPolygonSplit, ConvexPolygonCutOnce) {
  FPointerList pieces;
  pieces.SetOwnsElements(TRUE);
  // The line is only 200 long, but unbounded it also reaches the top side. The part between the
  // two crossings is filed first, the part around point 0 last.
  Polygon(kSquare).SplitByLine(FGridLine(FGridPoint(5000, -100), FGridPoint(5000, 100)), pieces, FALSE, TRUE);
  ASSERT_EQ(pieces.GetCount(), 2);
  EXPECT_EQ(Points(*static_cast<FGridPolygon*>(pieces.GetAtOrNull(0))),
            (Pts{{5000, 0}, {10000, 0}, {10000, 10000}, {5000, 10000}}));
  // The walk ends by returning to point 0, so this piece repeats its first point.
  EXPECT_EQ(Points(*static_cast<FGridPolygon*>(pieces.GetAtOrNull(1))),
            (Pts{{0, 0}, {5000, 0}, {5000, 10000}, {0, 10000}, {0, 0}}));
  // Bounded, the line meets only the bottom side, so the square stays whole and merely gains the
  // point (5000, 0). The two earlier pieces are cleared first.
  Polygon(kSquare).SplitByLine(FGridLine(FGridPoint(5000, -100), FGridPoint(5000, 100)), pieces, TRUE, TRUE);
  ASSERT_EQ(pieces.GetCount(), 1);
  EXPECT_EQ(Points(*static_cast<FGridPolygon*>(pieces.GetAtOrNull(0))),
            (Pts{{0, 0}, {5000, 0}, {10000, 0}, {10000, 10000}, {0, 10000}, {0, 0}}));
}

}  // namespace
