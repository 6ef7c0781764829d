/*
 * Checks points, their texts and the owning point list, with most weight on the edges: the limit
 * of undefined coordinates, halves in rounding, the 16-bit range, zero and negative radii, and
 * ties. Ids and names serve as markers that show which point came back or whether a copy kept its
 * identity. The list tests fill a list, copy it and take it apart from both ends, then walk one
 * with a cursor.
 */
#include "geo/dec_point.h"

#include <gtest/gtest.h>

#include "foundation/test_block_files.h"
#include "geo/dec_point_list.h"

namespace {

TEST(DecPoint, UndefinedAtOrBelowTheLimit) {
  // The limit itself is undefined and 0.1 above it is not; one such coordinate is enough,
  // whichever it is.
  EXPECT_TRUE(FDecPoint(-2147483647.0, 5.0).IsUndefined());
  EXPECT_FALSE(FDecPoint(-2147483646.9, 5.0).IsUndefined());
  EXPECT_TRUE(FDecPoint(-3e9, 5.0).IsUndefined());
  EXPECT_TRUE(FDecPoint(5.0, -3e9).IsUndefined());
  EXPECT_TRUE(FDecPoint().IsUndefined());
  EXPECT_TRUE(FDecPoint(static_cast<const FDecPoint*>(nullptr)).IsUndefined());
  // Two undefined points at one place are neither equal nor unequal.
  EXPECT_FALSE(FDecPoint() == FDecPoint());
  EXPECT_FALSE(FDecPoint() != FDecPoint());
  // Id and name play no part in equality.
  EXPECT_TRUE(FDecPoint(1, 2) == FDecPoint(1, 2, 7, "other"));
}

TEST(DecPoint, RoundsHalfAwayFromZeroToPixels) {
  struct Case {
    double x, y;
    LONG px, py;
  };
  // Halves go outwards on both sides of zero, so -0.5 gives -1 where rounding upwards would give
  // 0.
  for (const Case& c : {Case{2.5, -2.5, 3, -3}, Case{0.49, -0.49, 0, 0}, Case{-0.5, 0.5, -1, 1}, Case{0, 0, 0, 0}}) {
    FPoint pixel;
    FDecPoint(c.x, c.y).ToPixel(pixel);
    EXPECT_EQ(pixel.x, c.px) << c.x;
    EXPECT_EQ(pixel.y, c.py) << c.y;
  }
  const FPoint offset = FDecPoint(10.5, -3.4).GetPixelOffset(FDecPoint(0.5, 0.5));
  EXPECT_EQ(offset.x, 10);  // 11 - 1, each rounded before the subtraction
  EXPECT_EQ(offset.y, -4);  // -3 - 1
  // Worked in 64 bits: far-apart points give the undefined pixel instead of wrapping round.
  EXPECT_EQ(FDecPoint(4e9, 0).GetPixelOffset(FDecPoint(-4e9, 0)).x, kUndefinedCoordinate);
}

TEST(DecPoint, ShortOffsetOnlyWhenBothPartsFit) {
  SHORT dx = 1;
  SHORT dy = 1;
  // Rounded first, then tested: 32767.4 and -32768.4 land exactly on the two ends of the 16-bit
  // range.
  EXPECT_TRUE(FDecPoint(32767.4, -32768.4).GetShortOffset(dx, dy, FDecPoint(0, 0)));
  EXPECT_EQ(dx, 32767);
  EXPECT_EQ(dy, -32768);
  dx = dy = 9;
  // Rounds to 32768, one too many. The nines show that dy is not written either, although its own
  // part would fit.
  EXPECT_FALSE(FDecPoint(32767.6, 0).GetShortOffset(dx, dy, FDecPoint(0, 0)));
  EXPECT_EQ(dx, 9);
  EXPECT_EQ(dy, 9);
  // Far-apart points do not wrap into a small offset.
  EXPECT_FALSE(FDecPoint(4e9, 0).GetShortOffset(dx, dy, FDecPoint(-4e9, 0)));
}

TEST(DecPoint, FromPixelsTurnsYUpwardsAndScales) {
  struct Case {
    double scale, x, y;
  };
  // A negative scale leaves the size alone, but 0 is a real factor and collapses the point to the
  // origin. The y is turned in each case.
  for (const Case& c : {Case{-1, 10, -20}, Case{0, 0, 0}, Case{2, 20, -40}}) {
    const FDecPoint p = FDecPoint::FromPixel(FPoint(10, 20), c.scale);
    EXPECT_EQ(p.GetX(), c.x) << c.scale;
    EXPECT_EQ(p.GetY(), c.y) << c.scale;
  }
  // The integer constructor, unlike FromPixel, does not turn y.
  const FDecPoint integer(FPoint(10, 20), 5);
  EXPECT_EQ(integer.GetY(), 20);
  EXPECT_EQ(integer.GetId(), 5);
  // 1.5 - 3 = -1.5 and 2 + 4 = 6; the id 9 is not carried over.
  const FDecPoint shifted = FDecPoint::WithShortOffset(FDecPoint(1.5, 2, 9, "p"), -3, 4);
  EXPECT_EQ(shifted.GetX(), -1.5);
  EXPECT_EQ(shifted.GetY(), 6);
  EXPECT_EQ(shifted.GetId(), 0);
}

TEST(DecPoint, ArithmeticResetsIdentityAndKeepsUndefined) {
  FDecPoint named(1, 2, 42, "turnpoint");
  const FDecPoint sum = named.Plus(FDecPoint(1, 1));
  EXPECT_EQ(sum.GetX(), 2);
  EXPECT_EQ(sum.GetId(), 0);
  EXPECT_TRUE(sum.GetName().IsEmpty());
  EXPECT_TRUE(named.Minus(FDecPoint()).IsUndefined());
  FDecPoint unchanged(named);
  // An undefined offset changes nothing, so even the name stays; the defined one below replaces
  // the point and loses it.
  unchanged.Offset(FDecPoint());
  EXPECT_EQ(unchanged.GetName(), "turnpoint");
  named.Offset(FDecPoint(1, 1));
  EXPECT_EQ(named.GetY(), 3);
  EXPECT_TRUE(named.GetName().IsEmpty());
  // Id 0 keeps the copied 42, while the non-empty name replaces "a".
  const FDecPoint renamed(FDecPoint(1, 2, 42, "a"), 0, "b");
  EXPECT_EQ(renamed.GetId(), 42);
  EXPECT_EQ(renamed.GetName(), "b");
}

TEST(DecPoint, DistancesOfUndefinedPoints) {
  const FDecPoint a(0, 0);
  const FDecPoint b(3, 4);
  EXPECT_EQ(a.DistanceTo(b), 5);
  EXPECT_EQ(b.DistanceSquared(), 25);
  EXPECT_EQ(a.DistanceTo(FDecPoint()), -1);
  EXPECT_EQ(a.DistanceSquaredTo(FDecPoint()), 0);
  EXPECT_EQ(FDecPoint().DistanceSquared(), 0);
  // The radius is inclusive, 25 <= 25; with 4.9 the bound is 24.01 and the point is outside.
  EXPECT_TRUE(a.IsWithin(b, 5));
  EXPECT_FALSE(a.IsWithin(b, 4.9));
  EXPECT_TRUE(a.IsWithin(FDecPoint(0, 0), 0));
  EXPECT_FALSE(a.IsWithin(FDecPoint(0, 1e-12), 0));
  // Zero distance from itself, yet a negative radius holds nothing.
  EXPECT_FALSE(a.IsWithin(a, -1));
  EXPECT_FALSE(FDecPoint().IsWithin(FDecPoint(), 10));
}

TEST(DecPoint, NearerPrefersTheFirstOnTies) {
  const FDecPoint p(0, 0);
  const FDecPoint first(1, 0, 1, "first");
  const FDecPoint second(0, 1, 2, "second");
  EXPECT_EQ(p.Nearer(first, second).GetName(), "first");
  EXPECT_EQ(p.Nearer(FDecPoint(5, 5, 3), second).GetId(), 2);
  // Both candidates are at distance 0, so the first wins.
  EXPECT_EQ(p.Nearer(FDecPoint(0, 0, 3), FDecPoint(0, 0, 4)).GetId(), 3);
  EXPECT_EQ(p.Nearer(FDecPoint(0, 0, 3), FDecPoint()).GetId(), 3);
  // An undefined origin cannot measure, so the first candidate is taken unless it is undefined.
  EXPECT_EQ(FDecPoint().Nearer(FDecPoint(9, 9, 3), second).GetId(), 3);
  // Both candidates are undefined through their x; the second is handed on as it is, id included.
  EXPECT_EQ(p.Nearer(FDecPoint(-3e9, 0, 5), FDecPoint(-3e9, 1, 6)).GetId(), 6);
}

TEST(DecPoint, CoordinateTexts) {
  EXPECT_EQ(StrDecCoordinate(-2147483647.0), "null");
  // Undefined as well, but only the exact marker prints as null.
  EXPECT_EQ(StrDecCoordinate(-2147483647.5), "-2147483647.500000");
  EXPECT_EQ(StrDecCoordinate(1.25), "1.250000");
  EXPECT_EQ(StrDescribeDecPoint(FDecPoint(1.5, 2, 0)), "(1.500000 2.000000 0)");
  EXPECT_EQ(StrDescribeDecPoint(FDecPoint(1, -2, 7)), "(1.000000 -2.000000 7)");
  EXPECT_EQ(StrDescribeDecPoint(FDecPoint()), "(null null 0)");
  FDecPoint p(1, 2);
  // Only the returned text is checked here; the trace line is a side effect.
  EXPECT_EQ(p.Dump("detail"), "detail");
}

TEST(DecPointList, CopiesDefinedPointsOnly) {
  FDecPointList source;
  source.Add(FDecPoint(1, 1, 5, "a"));
  source.Add(FDecPoint());
  source.Add(FDecPoint(2, 2), "b");
  // The undefined point in the middle was dropped without a gap.
  EXPECT_EQ(source.GetCount(), 2);
  FDecPointList copy;
  copy.Add(FDecPoint(9, 9));
  // Assignment replaces and does not append: (9, 9) is gone, so the count is 2 and not 3.
  copy = source;
  ASSERT_EQ(copy.GetCount(), 2);
  // The id survives two copies, into the source and from there into this list.
  EXPECT_EQ(copy.GetHead().GetId(), 5);
  EXPECT_EQ(copy.GetTail().GetName(), "b");
  EXPECT_EQ(copy.RemoveTail().GetX(), 2);
  EXPECT_EQ(copy.RemoveHead().GetName(), "a");
  EXPECT_TRUE(copy.IsEmpty());
  // Taking from an emptied list is allowed and leaves it empty.
  EXPECT_TRUE(copy.RemoveHead().IsUndefined());
  EXPECT_TRUE(copy.GetTail().IsUndefined());
  EXPECT_TRUE(copy.IsEmpty());
}

TEST(DecPointList, CursorNeverGivesNull) {
  FDecPointList list;
  list.Add(FDecPoint(1, 2));
  FDecPointCursor cursor(&list);
  ASSERT_NE(cursor.GetCurrentPoint(), nullptr);
  // A new cursor stands before the first element, so Next must be called before the first point is
  // read.
  EXPECT_TRUE(cursor.GetCurrentPoint()->IsUndefined());
  ASSERT_TRUE(cursor.Next());
  EXPECT_EQ(cursor.GetCurrentPoint()->GetY(), 2);
  cursor.GetCurrentPoint()->Move(1, 1);  // the element itself, not a copy
  EXPECT_EQ(list.GetHead().GetY(), 3);
  // Past the last element the cursor falls back to its own undefined point.
  EXPECT_FALSE(cursor.Next());
  EXPECT_TRUE(cursor.GetCurrentPoint()->IsUndefined());
}

}  // namespace
