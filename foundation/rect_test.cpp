/*
 * Checks the rectangle operations against worked coordinates: centres, undefined and inverted
 * input, intersections, inclusion, moves, alignment and the reading as a line. Results are turned
 * into plain pairs or Edges before comparison, because the rectangle's own equality treats
 * out-of-range corners as equal and would hide differences in the raw sides. Some cases reuse a
 * rectangle changed by the line before, so their order matters.
 */
#include "foundation/integer_range.h"
#include "foundation/rect.h"

#include <gtest/gtest.h>

#include <climits>
#include <cmath>
#include <ostream>
#include <utility>


namespace {

// One side with this value is enough to make a rectangle undefined.
constexpr LONG kU = kUndefinedCoordinate;

std::pair<LONG, LONG> XY(const POINT& p) { return {p.x, p.y}; }

// Compares all four raw sides exactly, with no coordinate guard in between.
struct Edges {
  LONG l, t, r, b;
  bool operator==(const Edges&) const = default;
};
Edges Of(const RECT& r) { return {r.left, r.top, r.right, r.bottom}; }

// GoogleTest finds this by argument-dependent lookup and prints the sides when a comparison fails,
// so it must stay in the same namespace as Edges.
void PrintTo(const Edges& e, std::ostream* os) { *os << "(" << e.l << "," << e.t << "," << e.r << "," << e.b << ")"; }

}  // namespace

// The sums 5 and 3 are odd, so both axes hit a half: 2.5 and 1.5 go to 2 and 1 when truncated, to
// 3 and 2 when rounded. The negative cases show that truncation goes toward zero, not down.
TEST(Rect, CentresTruncateOrRoundHalves) {
  EXPECT_EQ(XY(FRect(0, 0, 5, 3).Centre()), std::make_pair(2, 1));
  EXPECT_EQ(XY(FRect(0, 0, 5, 3).GetRoundedCentre()), std::make_pair(3, 2));
  EXPECT_EQ(XY(FRect(-5, -3, 0, 0).Centre()), std::make_pair(-2, -1));
  EXPECT_EQ(XY(FRect(-5, -3, 0, 0).GetRoundedCentre()), std::make_pair(-3, -2));
  EXPECT_TRUE(FRect(kU, 0, 10, 10).Centre().IsUndefined());
  EXPECT_EQ(XY(FRect(0, 0, 10, 4).RightMiddle()), std::make_pair(10, 2));
  EXPECT_EQ(XY(FRect(0, 0, 10, 4).TopMiddle()), std::make_pair(5, 0));
  // Raw extremes: the sums are taken in 64 bits.
  EXPECT_TRUE(FRect(INT_MAX, INT_MAX, INT_MAX, INT_MAX).GetRoundedCentre().IsUndefined());
}

TEST(Rect, UndefinedAndInvertedRectanglesAreEmpty) {
  // A single undefined side zeroes both extents, even the height that could be computed.
  EXPECT_EQ(XY(FRect(0, 0, kU, 10).Size()), std::make_pair(0, 0));
  EXPECT_EQ(XY(FRect(2, 3, 12, 5).Size()), std::make_pair(10, 2));
  EXPECT_TRUE(FRect(0, 10, 10, 0).IsEmpty());
  EXPECT_TRUE(FRect(0, 10, 10, 0).IsInverted());
  EXPECT_TRUE(FRect().IsEmpty());
  EXPECT_FALSE(RectWithinCoordinateLimits(FRect()));
  EXPECT_FALSE(FRect(0, 0, 1, 1).IsEmpty());
  // Two out-of-range corners compare equal, as guarded points.
  EXPECT_EQ(FRect(kU, kU, 5, 5), FRect(INT_MAX, 200000000, 5, 5));
  EXPECT_TRUE(FRect(0, 0, 10, 10).Contains(FPoint(9, 0)));
  // The right side is exclusive: x = 9 is the last column inside.
  EXPECT_FALSE(FRect(0, 0, 10, 10).Contains(FPoint(10, 0)));
  EXPECT_TRUE(FRect(0, 0, 10, 10).ContainsRect(FRect(2, 2, 10, 10)));
  EXPECT_FALSE(FRect(0, 0, 10, 10).ContainsRect(FRect(2, 2, 11, 10)));
}

TEST(Rect, IntersectionsKeepTheVerticalSense) {
  FRect result;
  EXPECT_EQ(Of(result.SetToIntersection(FRect(0, 0, 10, 10), FRect(5, 5, 20, 20))), (Edges{5, 5, 10, 10}));
  EXPECT_EQ(Of(result.SetToIntersection(FRect(0, 10, 10, 0), FRect(5, 20, 20, 5))), (Edges{5, 10, 10, 5}));
  // One upright and one inverted operand have no common sense to return, so the result is
  // undefined and not empty.
  EXPECT_EQ(Of(result.SetToIntersection(FRect(0, 10, 10, 0), FRect(5, 5, 20, 20))), (Edges{kU, kU, kU, kU}));
  // Both operands are defined here, so lack of overlap gives the zero rectangle, not the undefined
  // one.
  EXPECT_EQ(Of(result.SetToIntersection(FRect(0, 0, 10, 10), FRect(20, 20, 30, 30))), (Edges{0, 0, 0, 0}));
  EXPECT_EQ(Of(result.SetToIntersection(FRect(), FRect(0, 0, 10, 10))), (Edges{kU, kU, kU, kU}));
  // Intersects normalises both first, so sides in any order meet.
  EXPECT_TRUE(FRect(10, 10, 0, 0).Intersects(FRect(5, 20, 20, 5)));
  // The two share only the line x = 10, which belongs to the second.
  EXPECT_FALSE(FRect(0, 0, 10, 10).Intersects(FRect(10, 0, 20, 10)));
  EXPECT_FALSE(FRect().Intersects(FRect(0, 0, 10, 10)));
}

TEST(Rect, IncludingGrowsOnlyByDefinedParts) {
  FRect box(0, 0, 10, 10);
  EXPECT_EQ(Of(box.Include(FRect())), (Edges{0, 0, 10, 10}));
  // Continues from the unchanged box: left drops to -5 and bottom grows to 20, while top and right
  // already reach further than the added part.
  EXPECT_EQ(Of(box.Include(FRect(-5, 2, 3, 20))), (Edges{-5, 0, 10, 20}));
  FRect empty;
  EXPECT_EQ(Of(empty.Include(FRect(1, 2, 3, 4))), (Edges{1, 2, 3, 4}));
  FRect points;
  // An undefined point must not seed the rectangle; the next defined one does.
  points.IncludePoint(FPoint());
  EXPECT_EQ(points, FRect());
  points.IncludePoint(FPoint(4, 5));
  points.IncludePoint(FPoint(-1, 9));
  EXPECT_EQ(Of(points), (Edges{-1, 5, 4, 9}));
}

TEST(Rect, MovingAligningAndMirroring) {
  EXPECT_EQ(Of(FRect(0, 0, 200, 200).MoveInside(RECT{10, 10, 110, 110})), (Edges{10, 10, 210, 210}));
  // Sticks out by 10 to the right and below, so only the first shift acts.
  EXPECT_EQ(Of(FRect(100, 100, 120, 120).MoveInside(RECT{10, 10, 110, 110})), (Edges{90, 90, 110, 110}));
  const FRect r(100, 100, 200, 150);
  EXPECT_EQ(Of(FRect(0, 0, 10, 10).AlignToRect(r, kSideLeft | kAlignOutside)), (Edges{200, 0, 210, 10}));
  // Only one of the two outside bits is set, so the left sides are aligned as usual.
  EXPECT_EQ(Of(FRect(0, 0, 10, 10).AlignToRect(r, kSideLeft | 0x80000000u)), (Edges{100, 0, 110, 10}));
  // Centring gives (145, 120, 155, 130); moving the bottom to 150 then changes only the vertical
  // position.
  EXPECT_EQ(Of(FRect(0, 0, 10, 10).AlignToRect(r, kSideCentre | kSideBottom)), (Edges{145, 140, 155, 150}));
  // Left moves the centred rectangle to 50..60, then right moves it to 40..50.
  EXPECT_EQ(Of(FRect(0, 0, 10, 4).AlignToPoint(FPoint(50, 50), kSideLeft | kSideRight)), (Edges{40, 48, 50, 52}));
  EXPECT_EQ(Of(FRect(0, 0, 10, 4).AlignToPoint(FPoint(50, 50), kSideTop)), (Edges{45, 50, 55, 54}));
  // Top and right differ, but only the flagged sides are compared.
  EXPECT_TRUE(FRect(0, 0, 10, 10).IsAlignedWith(FRect(0, 5, 20, 10), kSideLeft | kSideBottom));
  EXPECT_FALSE(FRect(0, 0, 10, 10).IsAlignedWith(FRect(0, 5, 20, 10), kSideCentre));
  EXPECT_TRUE(FRect(0, 0, 10, 10).IsAlignedWith(FRect(1, 2, 3, 4), 0));
  EXPECT_EQ(Of(FRect(0, 0, 11, 7).CentreOn(FPoint(0, 0))), (Edges{-5, -3, 6, 4}));
  EXPECT_EQ(Of(FRect(10, 20, 30, 60).MirrorAcross(kSideLeft)), (Edges{-10, 20, 10, 60}));
  EXPECT_EQ(Of(FRect(10, 20, 30, 60).MirrorAcross(kSideBottom)), (Edges{10, 60, 30, 100}));
  // 3 combines left and top, which matches no single side, so a plain copy comes back.
  EXPECT_EQ(Of(FRect(10, 20, 30, 60).MirrorAcross(3)), (Edges{10, 20, 30, 60}));
  EXPECT_EQ(Of(FRect(0, 0, 10, 10).WidenBySlant(0.25f, 10)), (Edges{0, 0, 13, 10}));  // 12.5 rounded up
  EXPECT_EQ(Of(FRect(0, 0, 10, 10).WidenBySlant(-0.25f, 10)), (Edges{-3, 0, 10, 10}));
  FRect moved(0, 0, 4, 4);
  EXPECT_EQ(Of(moved.Offset(FPoint(2, -1))), (Edges{2, -1, 6, 3}));
  // The undefined corner stays undefined instead of moving by 1, while the other corner moves.
  EXPECT_EQ(Of(FRect(kU, kU, 4, 4).OffsetBy(FPoint(1, 1))), (Edges{kU, kU, 5, 5}));
  EXPECT_EQ(Of(FRect(0, 0, 10, 10).MapBetween(RECT{0, 0, 10, 10}, RECT{100, 0, 115, 30})),
            (Edges{100, 0, 115, 30}));
  // The edges map to 1.5 and 4.5 and both round up, so a width of 2 becomes 3.
  EXPECT_EQ(Of(FRect(1, 1, 3, 3).MapBetween(RECT{0, 0, 4, 4}, RECT{0, 0, 6, 6})), (Edges{2, 2, 5, 5}));  // 1.5, 4.5
  // The smaller side is 10, centred on (15, 5).
  EXPECT_EQ(Of(FRect(0, 0, 30, 10).GetCentredSquare()), (Edges{10, 0, 20, 10}));
}

TEST(Rect, LinesFromFirstCornerToSecond) {
  // An odd length of 5 is widened to an even side of 6.
  EXPECT_EQ(Of(FRect(0, 0, 3, 4).GetEnclosingSquare()), (Edges{-2, -1, 4, 5}));
  // Past 46341 pixels the squared length no longer fits 32 bits.
  EXPECT_EQ(Of(FRect(0, 0, 100000, 0).GetEnclosingSquare()), (Edges{0, -50000, 100000, 50000}));
  EXPECT_DOUBLE_EQ(FRect(0, 0, 3, 4).GetLength(), 5.0);
  EXPECT_DOUBLE_EQ(FRect(0, 10, 0, 0).GetDirection(), std::atan2(10.0, 0.0));  // up the screen
  EXPECT_DOUBLE_EQ(FRect(5, 5, 5, 5).GetDirection(), 0.0);
  // Extents of 5 and 5 tie, and the sign of the second does not matter.
  EXPECT_TRUE(FRect(0, 0, 5, -5).IsMoreHorizontal());
  EXPECT_EQ(Of(FRect(1, 2, 3, 5).ExtendBackward()), (Edges{-1, -1, 3, 5}));
  EXPECT_EQ(Of(FRect(1, 2, 3, 5).ExtendForward()), (Edges{1, 2, 5, 8}));
  EXPECT_EQ(Of(FRect(1, 2, 3, 5).Reversed()), (Edges{3, 5, 1, 2}));
  EXPECT_EQ(FRect(0, 0, 9, 20).GetCornerSize(), 6);
  // A rectangle of no height still has columns; only its vertical range is undefined.
  EXPECT_EQ(FRect(0, 0, 10, 0).GetXRange().GetLowInt(), 0);
  EXPECT_EQ(FRect(0, 0, 10, 0).GetXRange().GetHighInt(), 9);
  EXPECT_TRUE(FRect(0, 0, 10, 0).GetYRange().IsUndefined());
}

