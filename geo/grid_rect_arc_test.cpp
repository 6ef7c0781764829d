#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "foundation/pointer_list.h"
#include "foundation/test_block_files.h"
#include "geo/grid_arc.h"
#include "geo/grid_polyline.h"
#include "geo/grid_rect.h"
#include "geo/gridpoint_list.h"

namespace {

using Pts = std::vector<std::pair<double, double>>;

void ExpectPoints(const FDecPolyline& polyline, const Pts& expected, double tolerance = 1e-6) {
  ASSERT_EQ(polyline.GetCount(), static_cast<int>(expected.size()));
  for (int i = 0; i < polyline.GetCount(); ++i) {
    EXPECT_NEAR(polyline.GetAt(i).GetX(), expected[i].first, tolerance) << i;
    EXPECT_NEAR(polyline.GetAt(i).GetY(), expected[i].second, tolerance) << i;
  }
}

FGridArc Arc(double cx, double cy, double r, double x1, double y1, double x2, double y2, LONG direction) {
  return FGridArc(FGridLine(FGridPoint(x1, y1), FGridPoint(x2, y2)), FGridCircle(FGridPoint(cx, cy), r), direction);
}

const FGridRect kSquare(FGridPoint(0, 10000), FGridPoint(10000, 0));

TEST(GridRectBoundary, CornersAndPaths) {
  const FGridPoint from(2000, 10000);
  ExpectPoints(kSquare.BoundaryCornersClockwise(from, FGridPoint(8000, 10000)), {});
  const FGridPolyline path = kSquare.BoundaryPathClockwise(from, FGridPoint(8000, 10000));
  ExpectPoints(path, {{2000, 10000}, {8000, 10000}});
  EXPECT_EQ(path.GetName(), "polyClockwise");

  const FGridPoint left(0, 8000);  // as far from the centre as the from point
  const FGridPolyline clockwise = kSquare.BoundaryCornersClockwise(from, left);
  EXPECT_EQ(clockwise.GetName(), "polyBoundary");
  ExpectPoints(clockwise, {{10000, 10000}, {10000, 0}, {0, 0}});
  ExpectPoints(kSquare.BoundaryCornersAnticlockwise(from, left), {{0, 10000}});
  const FGridPolyline back = kSquare.BoundaryPathAnticlockwise(from, left);
  EXPECT_EQ(back.GetName(), "polyAnticlock");
  ExpectPoints(back, {{2000, 10000}, {0, 10000}, {0, 8000}});

  // A corner belongs to the side after it clockwise: the top-right corner to the right side.
  const FGridPoint topRight(10000, 10000);
  const FGridPoint bottomLeft(0, 0);
  ExpectPoints(kSquare.BoundaryPathClockwise(topRight, bottomLeft), {{10000, 10000}, {10000, 0}, {0, 0}});
  ExpectPoints(kSquare.BoundaryPathAnticlockwise(topRight, bottomLeft), {{10000, 10000}, {0, 10000}, {0, 0}});

  const FGridPolyline none = kSquare.BoundaryPathClockwise(FGridPoint(), left);
  EXPECT_TRUE(none.IsEmpty());
  EXPECT_EQ(none.GetName(), "polyClockwise");
  EXPECT_TRUE(kSquare.BoundaryCornersAnticlockwise(from, FGridPoint()).IsEmpty());
}

// Long and tall rectangles, points given by side and fraction along it (sides clockwise from
// the top, each from its first corner clockwise): the corners passed are the ends of the sides
// walked, whatever the distances from the centre.
TEST(GridRectBoundary, LongRectanglesAreWalkedSideBySide) {
  const double ratios[] = {1.0 / 8, 1.0 / 4, 1.0 / 2.5, 1, 2.5, 4, 8};
  const double fractions[] = {0.02, 0.3, 0.5, 0.93};
  for (const double ratio : ratios) {
    const double width = 40000 * std::sqrt(ratio);
    const double height = 40000 / std::sqrt(ratio);
    const FGridRect rect(FGridPoint(612345.25, 5678901.5), width, height);
    const FGridPoint corners[] = {rect.GetTopLeft(), rect.GetTopRight(), rect.GetBottomRightCorner(), rect.GetBottomLeft()};
    const auto at = [&](int side, double fraction) {
      const FGridPoint a = corners[side];
      const FGridPoint b = corners[(side + 1) % 4];
      return FGridPoint(a.GetX() + fraction * (b.GetX() - a.GetX()), a.GetY() + fraction * (b.GetY() - a.GetY()));
    };
    for (int fromSide = 0; fromSide < 4; ++fromSide)
      for (const double f1 : fractions)
        for (int toSide = 0; toSide < 4; ++toSide)
          for (const double f2 : fractions) {
            const FGridPoint from = at(fromSide, f1);
            const FGridPoint to = at(toSide, f2);
            Pts clockwise;
            if (fromSide != toSide || f2 < f1)
              for (int side = fromSide;; side = (side + 1) % 4) {
                const FGridPoint end = corners[(side + 1) % 4];
                clockwise.emplace_back(end.GetX(), end.GetY());
                if ((side + 1) % 4 == toSide) break;
              }
            Pts anticlockwise;
            if (fromSide != toSide || f2 > f1)
              for (int side = fromSide;; side = (side + 3) % 4) {
                anticlockwise.emplace_back(corners[side].GetX(), corners[side].GetY());
                if ((side + 3) % 4 == toSide) break;
              }
            SCOPED_TRACE(testing::Message() << "ratio " << ratio << " from " << fromSide << "@" << f1 << " to "
                                            << toSide << "@" << f2);
            ExpectPoints(rect.BoundaryCornersClockwise(from, to), clockwise, 0);
            ExpectPoints(rect.BoundaryCornersAnticlockwise(from, to), anticlockwise, 0);
          }
    // The same point twice, or two a rounding error apart, is no walk round the whole boundary.
    const FGridPoint on = at(0, 0.3);
    const FGridPoint hair(std::nextafter(on.GetX(), 0.0), on.GetY());
    for (const FGridPoint& to : {on, hair}) {
      EXPECT_TRUE(rect.BoundaryCornersClockwise(on, to).IsEmpty()) << ratio;
      EXPECT_TRUE(rect.BoundaryCornersAnticlockwise(on, to).IsEmpty()) << ratio;
    }
  }
}

TEST(GridRectArc, CrossingsInOrderAlongTheArc) {
  StartedRun started;
  // Dipping into the square through the top edge only.
  ExpectPoints(kSquare.IntersectArc(Arc(5000, 14000, 5000, 10000, 14000, 0, 14000, kArcClockwise)),
               {{10000, 14000}, {8000, 10000}, {2000, 10000}, {0, 14000}});
  ExpectPoints(kSquare.IntersectArc(Arc(5000, 14000, 5000, 0, 14000, 10000, 14000, kArcAnticlockwise)),
               {{0, 14000}, {2000, 10000}, {8000, 10000}, {10000, 14000}});
  // Tangent to the top edge and crossing the right one: the tangent point is left out.
  ExpectPoints(kSquare.IntersectArc(Arc(9000, 8000, 2000, 7000, 8000, 9000, 6000, kArcClockwise)),
               {{7000, 8000}, {10000, 9732.050807568877}, {10000, 6267.949192431123}, {9000, 6000}});
  // Through the top-right corner: the corner is left out.
  ExpectPoints(kSquare.IntersectArc(Arc(7000, 6000, 5000, 2000, 6000, 7000, 1000, kArcClockwise)),
               {{2000, 6000}, {4000, 10000}, {10000, 2000}, {7000, 1000}});
  // Only touching the edge from outside: no crossing, and nothing to report.
  ExpectPoints(kSquare.IntersectArc(Arc(5000, 12000, 2000, 7000, 12000, 3000, 12000, kArcClockwise)),
               {{7000, 12000}, {3000, 12000}});
  EXPECT_TRUE(BoxTexts().empty());

  // An empty rectangle gives the chord's defined ends without looking at the arc.
  const FGridRect thin(FGridPoint(5, 10), FGridPoint(5, 0));
  ExpectPoints(thin.IntersectArc(FGridArc(FGridLine(FGridPoint(1, 2), FGridPoint(3, 4)), FGridCircle(), 0)), {{1, 2}, {3, 4}});
  EXPECT_TRUE(kSquare.IntersectArc(FGridArc()).IsEmpty());
}

TEST(GridRectArc, ClippedPiecesAlternate) {
  FPointerList pieces;
  pieces.SetOwnsElements(TRUE);
  const auto piece = [&](int i) { return static_cast<const FGridArc*>(pieces.GetAtOrNull(i)); };

  const FGridArc inside = Arc(5000, 5000, 1000, 6000, 5000, 5000, 6000, kArcAnticlockwise);
  EXPECT_TRUE(kSquare.ContainsArc(inside));
  kSquare.ClipArc(inside, pieces);
  ASSERT_EQ(pieces.GetCount(), 2);
  EXPECT_FALSE(piece(0)->IsValid());
  EXPECT_TRUE(piece(1)->IsValid());

  // Starts inside, leaves through the top and comes back.
  kSquare.ClipArc(Arc(5000, 9000, 2000, 7000, 9000, 3000, 9000, kArcAnticlockwise), pieces);
  ASSERT_EQ(pieces.GetCount(), 4);
  EXPECT_FALSE(piece(0)->IsValid());
  EXPECT_TRUE(kSquare.Contains(piece(1)->GetMidpoint()));
  EXPECT_FALSE(kSquare.Contains(piece(2)->GetMidpoint()));
  EXPECT_TRUE(kSquare.Contains(piece(3)->GetMidpoint()));
  EXPECT_NEAR(piece(1)->GetEnd().GetX(), 6732.050807568877, 1e-6);
  EXPECT_NEAR(piece(3)->GetStart().GetX(), 3267.949192431123, 1e-6);

  // The square lies in the region between a long arc and its chord: one outside piece.
  const FGridArc around = Arc(5000, 5000, 20000, 15000, -12320.508075688773, -5000, -12320.508075688773, kArcAnticlockwise);
  EXPECT_TRUE(around.ContainsRectCorners(kSquare));
  kSquare.ClipArc(around, pieces);
  ASSERT_EQ(pieces.GetCount(), 1);
  EXPECT_FALSE(kSquare.Contains(piece(0)->GetMidpoint()));

  FGridRect().ClipArc(inside, pieces);
  EXPECT_EQ(pieces.GetCount(), 2);
  EXPECT_TRUE(*piece(1) == inside);

  EXPECT_TRUE(kSquare.ContainsCircle(FGridCircle(FGridPoint(5000, 5000), 5000)));
  EXPECT_FALSE(kSquare.ContainsCircle(FGridCircle(FGridPoint(5000, 5000), 5001)));
}

TEST(GridRectArc, LineEndsAlongAnArc) {
  const FGridArc quarter = Arc(0, 0, 10000, 10000, 0, 0, 10000, kArcAnticlockwise);
  FGridpointList list;
  list.InsertLineEnds(FGridLine(FGridPoint(0, 10000 - 10), FGridPoint(7071.07, 7071.07)), quarter);
  list.InsertLineEnds(FGridLine(FGridPoint(8660.25, 5000), FGridPoint()), quarter);
  ASSERT_EQ(list.GetPointCount(), 2);
  EXPECT_DOUBLE_EQ(list.GetAt(0).GetX(), 8660.25);
  EXPECT_DOUBLE_EQ(list.GetAt(1).GetX(), 7071.07);
}

}  // namespace
