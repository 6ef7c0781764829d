/*
 * Checks rectangles with y growing upwards, given as left, top, right, bottom. Expected corners
 * are written out as numbers and compared through one helper that serves rectangles and directed
 * lines alike. The cases settle what happens on edges and with undefined rectangles and points,
 * and how the side codes 1, 2, 4 and 8 run clockwise from the left side.
 */
#include "geo/grid_rect.h"

#include <gtest/gtest.h>

#include "foundation/pointer_list.h"

namespace {

FGridRect Rect(double x1, double y1, double x2, double y2) { return FGridRect(FGridPoint(x1, y1), FGridPoint(x2, y2)); }
FGridLine Line(double x1, double y1, double x2, double y2) { return FGridLine(FGridPoint(x1, y1), FGridPoint(x2, y2)); }

void ExpectCorners(const FDecTwoPoint& shape, double x1, double y1, double x2, double y2) {
  EXPECT_DOUBLE_EQ(shape.GetFirst().GetX(), x1);
  EXPECT_DOUBLE_EQ(shape.GetFirst().GetY(), y1);
  EXPECT_DOUBLE_EQ(shape.GetSecond().GetX(), x2);
  EXPECT_DOUBLE_EQ(shape.GetSecond().GetY(), y2);
}

TEST(GridRect, Construction) {
  ExpectCorners(FGridRect(FGridPoint(5, 10), 20.0, 4.0), 5, 10, 25, 6);
  const FGridRect around(FGridPoint(1, 1, 7, "p"), 2.0);
  ExpectCorners(around, -1, 3, 3, -1);
  // A negative half-size counts as none, leaving the point itself with its name.
  const FGridRect onePoint(FGridPoint(1, 1, 7, "p"), -2.0);
  ExpectCorners(onePoint, 1, 1, 1, 1);
  EXPECT_EQ(onePoint.GetFirst().GetName(), "p");
  ExpectCorners(FGridRect(10, 0, 0, 10), 10, 0, 0, 10);  // not reordered
  const RECT pixels{0, 0, 100, 50};
  // The 100 by 50 pixels at scale 2 cover 200 by 100. With 16 they are centred on the point, so
  // left is 1000 - 100 = 900; with 1 the pixel corners are only scaled and y turned over, 50
  // becoming -100.
  ExpectCorners(FGridRect(pixels, FGridPoint(1000, 2000), 2, 16), 900, 2050, 1100, 1950);
  ExpectCorners(FGridRect(pixels, FGridPoint(1000, 2000), 2, 1), 0, 0, 200, -100);
}

TEST(GridRect, OverlapAndIntersection) {
  const FGridRect a = Rect(0, 10, 10, 0);
  const FGridRect touching(a, Rect(10, 10, 20, 0));
  ExpectCorners(touching, 10, 10, 10, 0);
  EXPECT_TRUE(FGridRect::Intersects(a, Rect(10, 10, 20, 0), TRUE));
  EXPECT_FALSE(FGridRect::Intersects(a, Rect(10, 10, 20, 0), FALSE));
  EXPECT_TRUE(FGridRect(a, Rect(11, 10, 20, 0)).IsUndefined());
  EXPECT_FALSE(FGridRect::Intersects(a, Rect(11, 10, 20, 0), TRUE));
  EXPECT_FALSE(FGridRect::Intersects(a, Rect(11, 10, 20, 0), FALSE));
  EXPECT_TRUE(FGridRect::Intersects(a, Rect(5, 5, 20, -3), FALSE));
  EXPECT_FALSE(FGridRect::Intersects(a, FGridRect(), TRUE));

  FPointerList list;
  list.SetOwnsElements(TRUE);
  AddGridRectToList(list, FGridRect());
  EXPECT_TRUE(list.IsEmpty());
  AddGridRectToList(list, Rect(100, 110, 110, 100));
  AddGridRectToList(list, a);
  EXPECT_EQ(list.GetCount(), 2);
  // The two meet only along x = 10, so the list search counts touching as meeting.
  EXPECT_TRUE(AnyGridRectIntersects(list, Rect(10, 10, 20, 0)));
  EXPECT_FALSE(AnyGridRectIntersects(list, Rect(50, 50, 60, 40)));
}

TEST(GridRect, ContainmentAndRanges) {
  const FGridRect a = Rect(0, 10, 10, 0);
  for (const POINT& p : {POINT{0, 0}, POINT{10, 10}, POINT{0, 5}, POINT{5, 0}, POINT{5, 5}}) EXPECT_TRUE(a.ContainsPoint(&p));
  for (const POINT& p : {POINT{-1, 5}, POINT{5, 11}}) EXPECT_FALSE(a.ContainsPoint(&p));
  EXPECT_FALSE(a.ContainsPoint(nullptr));
  const POINT origin{0, 0};
  EXPECT_FALSE(FGridRect().ContainsPoint(&origin));
  EXPECT_TRUE(a.Contains(FGridPoint(10, 0)));
  EXPECT_FALSE(a.Contains(FGridPoint()));

  EXPECT_TRUE(a.OverlapsInX(Line(10, 50, 20, 60)));
  EXPECT_FALSE(a.OverlapsInY(Line(10, 50, 20, 60)));
  // Each axis is tested alone: x = 20 lies beyond the right side, yet y from -5 to 60 covers 0 to
  // 10.
  EXPECT_TRUE(a.OverlapsInY(Line(20, 60, 20, -5)));
  EXPECT_FALSE(a.OverlapsInX(FGridLine()));
  EXPECT_FALSE(FGridRect().OverlapsInX(Line(0, 0, 1, 1)));

  // Halves round away from zero: -2.5 gives -3, where adding a half and taking the floor would
  // give -2.
  const RECT rounded = Rect(-0.5, 10.5, 9.49, -2.5).GetRoundedCorners();
  EXPECT_EQ(rounded.left, -1);
  EXPECT_EQ(rounded.top, 11);
  EXPECT_EQ(rounded.right, 9);
  EXPECT_EQ(rounded.bottom, -3);
}

TEST(GridRect, IncludeAndAspect) {
  FGridRect grown;
  grown.Include(FGridPoint(3, 4));
  ExpectCorners(grown, 3, 4, 3, 4);
  FGridRect named = Rect(0, 10, 10, 0);
  named.SetName("area");
  // An undefined point changes nothing, so the name stays; the next point grows the rectangle and
  // clears it.
  named.Include(FGridPoint());
  EXPECT_EQ(named.GetName(), "area");
  named.Include(FGridPoint(15, -5));
  ExpectCorners(named, 0, 10, 15, -5);
  EXPECT_TRUE(named.GetName().IsEmpty());

  struct Case {
    LONG w, h;
    double x1, y1, x2, y2;
  };
  // One direction grows about the centre and the other stays: for 200 to 100 the width goes from
  // 10 to 20, so x runs from -5 to 15.
  for (const Case& c : {Case{200, 100, -5, 10, 15, 0}, Case{100, 200, 0, 15, 10, -5}, Case{100, 100, 0, 10, 10, 0}}) {
    FGridRect rect = Rect(0, 10, 10, 0);
    rect.MatchAspect(c.w, c.h);
    ExpectCorners(rect, c.x1, c.y1, c.x2, c.y2);
  }
}

TEST(GridRect, SidesGoRoundInTurn) {
  const FGridRect a = Rect(0, 10, 20, 0);
  // Each side ends where the next one clockwise begins, so the left side runs upwards and the
  // bottom one leftwards.
  ExpectCorners(a.GetLeftSide(), 0, 0, 0, 10);
  ExpectCorners(a.GetTopSide(), 0, 10, 20, 10);
  ExpectCorners(a.GetRightSide(), 20, 10, 20, 0);
  ExpectCorners(a.GetBottomSide(), 20, 0, 0, 0);
  struct Case {
    int side, clockwise, anticlockwise;
  };
  // 0 and 3 are no single side and give the same answers as 1, the left side.
  for (const Case& c : {Case{1, 2, 8}, Case{2, 4, 1}, Case{4, 8, 2}, Case{8, 1, 4}, Case{0, 2, 8}, Case{3, 2, 8}}) {
    EXPECT_EQ(FGridRect::GetNextSide(c.side, TRUE), c.clockwise) << c.side;
    EXPECT_EQ(FGridRect::GetNextSide(c.side, FALSE), c.anticlockwise) << c.side;
  }
}

TEST(GridRect, CornersAndExitSides) {
  const FGridRect square = Rect(0, 10, 10, 0);
  struct Corner {
    int side;
    double cx, cy, ax, ay;  // clockwise end, anticlockwise end
  };
  for (const Corner& c : {Corner{2, 10, 10, 0, 10}, Corner{4, 10, 0, 10, 10}, Corner{8, 0, 0, 10, 0},
                          Corner{1, 0, 10, 0, 0}, Corner{0, 0, 10, 0, 0}}) {
    const FGridPoint clockwise = square.GetSideEnd(c.side, TRUE);
    const FGridPoint anticlockwise = square.GetSideEnd(c.side, FALSE);
    EXPECT_EQ(clockwise.GetX(), c.cx) << c.side;
    EXPECT_EQ(clockwise.GetY(), c.cy) << c.side;
    EXPECT_EQ(anticlockwise.GetX(), c.ax) << c.side;
    EXPECT_EQ(anticlockwise.GetY(), c.ay) << c.side;
  }
  // The code adds up the two sides that meet at a corner: 6 is top and right, 9 is left and
  // bottom, both on the rising diagonal with slope 10 / 40. 3 and 12 lie on the falling one.
  const FGridRect wide = Rect(0, 10, 40, 0);
  EXPECT_DOUBLE_EQ(wide.GetDiagonalSlope(6), 0.25);
  EXPECT_DOUBLE_EQ(wide.GetDiagonalSlope(9), 0.25);
  EXPECT_DOUBLE_EQ(wide.GetDiagonalSlope(3), -0.25);
  EXPECT_DOUBLE_EQ(wide.GetDiagonalSlope(12), -0.25);

  struct Exit {
    double x, y;
    int side;
  };
  // Seen from the centre (5, 5) the larger offset decides: (-4, 20) is 9 left and 15 up, so its
  // side is the top although it also lies beyond the left.
  for (const Exit& e : {Exit{20, 6, 4}, Exit{6, 20, 2}, Exit{-20, 4, 1}, Exit{4, -20, 8}, Exit{-4, 20, 2},
                        Exit{20, -4, 4}, Exit{-20, 6, 1}, Exit{6, -20, 8}})
    EXPECT_EQ(square.GetExitSide(FGridPoint(e.x, e.y)), e.side) << e.x << "," << e.y;

  FGridRect bounds;
  bounds.IncludeLine(Line(5, 1, -2, 8));
  ExpectCorners(bounds, -2, 8, 5, 1);
  bounds.IncludeLine(Line(0, 0, 1, 1));
  ExpectCorners(bounds, -2, 8, 5, 0);
}

TEST(GridRect, ClipsSegmentsKeepingTheirDirection) {
  const FGridRect a = Rect(0, 10, 10, 0);
  struct Case {
    FGridLine line;
    double x1, y1, x2, y2;
  };
  for (const Case& c : {Case{Line(-5, 5, 15, 5), 0, 5, 10, 5}, Case{Line(15, 5, -5, 5), 10, 5, 0, 5},
                        Case{Line(-5, -5, 15, 15), 0, 0, 10, 10}, Case{Line(15, 15, -5, -5), 10, 10, 0, 0},
                        Case{Line(0, 10, 10, 10), 0, 10, 10, 10}, Case{Line(2, 2, 8, 3), 2, 2, 8, 3},
                        Case{Line(5, 20, 5, -20), 5, 10, 5, 0}, Case{Line(-10, 20, 20, -10), 0, 10, 10, 0}}) {
    const FGridLine clipped = a.ClipLine(c.line);
    EXPECT_NEAR(clipped.GetStart().GetX(), c.x1, 1e-4);
    EXPECT_NEAR(clipped.GetStart().GetY(), c.y1, 1e-9);
    EXPECT_NEAR(clipped.GetEnd().GetX(), c.x2, 1e-4);
    EXPECT_NEAR(clipped.GetEnd().GetY(), c.y2, 1e-9);
  }
  // The line from (-5, 8) shares part of the square's x and y ranges but passes its corner: at x =
  // 0 it is already at y = 8 + 5 * 2.2 = 19.
  for (const FGridLine& outside : {Line(20, 0, 30, 10), Line(-20, 0, -1, 10), Line(0, 11, 10, 20), Line(0, -1, 10, -20),
                                   Line(-5, 8, 5, 30), FGridLine()}) {
    EXPECT_FALSE(a.ClipLine(outside).HasBothEnds());
  }
  EXPECT_FALSE(FGridRect().ClipLine(Line(0, 0, 1, 1)).HasBothEnds());
}

}  // namespace
