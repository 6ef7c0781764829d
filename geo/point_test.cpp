/*
 * Checks integer points whose guarded operations turn a coordinate beyond 147483647 in either
 * direction into the undefined marker, while the raw forms keep whatever 32-bit value they are
 * given. XY turns a point into a pair, so one comparison covers both axes. The cases run from
 * construction through arithmetic, parsing and text to range tests and fitting a size into a
 * frame.
 */
#include "foundation/point.h"

#include <gtest/gtest.h>

#include <climits>
#include <utility>

#include "foundation/rect.h"
#include "foundation/ularge.h"
#include "geo/dec_point.h"

namespace {

std::pair<LONG, LONG> XY(const POINT& p) { return {p.x, p.y}; }
constexpr LONG kU = kUndefinedCoordinate;

}  // namespace

TEST(Point, GuardedCoordinatesOutsideTheRangeBecomeUndefined) {
  EXPECT_EQ(XY(FPoint(147483647, -147483647)), std::make_pair(147483647, -147483647));
  EXPECT_EQ(XY(FPoint(147483648, 0)), std::make_pair(kU, 0));
  // Only the axis that is out of range is replaced; the 5 beside it survives.
  EXPECT_EQ(XY(FPoint(INT_MIN, 5)), std::make_pair(kU, 5));
  EXPECT_TRUE(FPoint(0, 147483648).IsUndefined());
  EXPECT_TRUE(FPoint().IsUndefined());
  EXPECT_TRUE(FPoint::Raw(200000000, 0).IsUndefined());  // not only the marker itself
  EXPECT_FALSE(FPoint(-147483647, 147483647).IsUndefined());
}

TEST(Point, GuardedArithmeticNeverWraps) {
  EXPECT_EQ(XY(FPoint(100, 200).Plus(FPoint(0, 0))), std::make_pair(100, 200));
  // One undefined axis stops the whole addition: y stays 9 and does not become 14.
  EXPECT_EQ(XY(FPoint::Raw(kU, 9).Plus(FPoint(5, 5))), std::make_pair(kU, 9));
  EXPECT_EQ(XY(FPoint(147483647, 0).Plus(FPoint(1, 0))), std::make_pair(kU, 0));
  // Beyond 32 bits: formed in 64 bits first, so the result is undefined and not a wrapped value.
  EXPECT_TRUE(FPoint::Raw(INT_MAX, 0).Minus(FPoint::Raw(INT_MIN, 0)).IsUndefined());
  EXPECT_TRUE(FPoint::Raw(INT_MIN, 0).Negated().IsUndefined());
  EXPECT_EQ(XY(FPoint(3, -4).Negated()), std::make_pair(-3, 4));
  // Halves round away from zero: 3.5 gives 4 and -3.5 gives -4. A zero divisor gives (0,0).
  EXPECT_EQ(XY(FPoint(7, -7).DividedBy(2)), std::make_pair(4, -4));
  EXPECT_EQ(XY(FPoint(7, -7).DividedBy(0)), std::make_pair(0, 0));
  FPoint moving(1, 1);
  // Unlike Plus, this changes the point itself, which the next check confirms.
  EXPECT_EQ(XY(moving.OffsetBy(FPoint(2, 3))), std::make_pair(3, 4));
  EXPECT_EQ(XY(moving), std::make_pair(3, 4));
  EXPECT_EQ(FPoint(100000, 100000).SquaredLength(), 20000000000LL);
  // Raw forms wrap in 32 bits as the original arithmetic does.
  EXPECT_EQ(XY(FPoint::Raw(INT_MAX, 0) + FPoint(1, 0)), std::make_pair(INT_MIN, 0));
  EXPECT_EQ(XY(FPoint(3, -2).Times(-2)), std::make_pair(-6, 4));
}

TEST(Point, BuiltFromPackedPairsDoublesAndText) {
  // The low word is x and the high word y, each read as signed 16 bits, so 0xFFFE comes back as
  // -2.
  EXPECT_EQ(XY(FPoint(MAKELONG(3, static_cast<WORD>(-2)))), std::make_pair(3, -2));
  EXPECT_EQ(XY(FPoint(FULarge(5, static_cast<DWORD>(-6)))), std::make_pair(5, -6));
  EXPECT_EQ(XY(FPoint::FromDoubles(2.5, -2.5)), std::make_pair(3, -3));
  // Doubles beyond 32 bits stop at the integer limits here.
  EXPECT_EQ(XY(FPoint::FromDoubles(1e20, -1e20)), std::make_pair(INT_MAX, INT_MIN));
  EXPECT_EQ(XY(FPoint(FDecPoint(2.5, -0.4))), std::make_pair(3, 0));
  // The decimal marker in y alone makes both axes undefined.
  EXPECT_EQ(XY(FPoint(FDecPoint(7, -2147483647.0))), std::make_pair(kU, kU));
  // Brackets and blanks are optional, and a number that is absent or out of range gives the marker
  // on its own axis.
  const std::pair<const char*, std::pair<LONG, LONG>> texts[] = {
      {"(12.5, -3.5)", {13, -4}}, {"12", {12, kU}}, {"", {kU, kU}}, {" 7 ,8 ", {7, 8}}, {",4", {kU, 4}},
      {"300000000,1", {kU, 1}},
  };
  for (const auto& [text, xy] : texts) EXPECT_EQ(XY(FPoint(CString(text))), xy) << text;
}

TEST(Point, TextShowsUndefinedCoordinatesAsNull) {
  EXPECT_EQ(FPoint(10, -20).ToText(FALSE), "10,-20");
  EXPECT_EQ(FPoint(10, -20).ToText(TRUE), "(10,-20)");
  EXPECT_EQ(FPoint::Raw(kU, 7).ToTextOrNull(TRUE), "(null,7)");
  EXPECT_EQ(FPoint::Raw(kU, 7).ToText(TRUE), "(-147483648,7)");
  EXPECT_EQ(FPoint(0, 0).ToTextOrNull(FALSE), "0,0");
}

TEST(Point, RangeTestTakesBoundsInEitherOrder) {
  EXPECT_TRUE(FPoint(5, 0).IsWithin(10, 0));
  EXPECT_TRUE(FPoint(5, 10).IsWithin(0, 10));
  EXPECT_FALSE(FPoint(5, 11).IsWithin(0, 10));
}

TEST(Point, FitIntoKeepsTheAspectCentred) {
  const RECT frame{0, 0, 100, 100};
  // Width limits the scale: 100 / 4 = 25, so the height is 50 and the spare 50 is split into 25
  // above and 25 below.
  const FRect wide = FPoint(4, 2).FitInto(frame);
  EXPECT_EQ(wide, FRect(0, 25, 100, 75));
  EXPECT_EQ(FPoint(2, 4).FitInto(frame), FRect(25, 0, 75, 100));
  EXPECT_EQ(FPoint(3, 3).FitInto(RECT{10, 10, 20, 20}), FRect(10, 10, 20, 20));  // a tie
  EXPECT_EQ(FPoint(0, 2).FitInto(frame), FRect());
  // 64-bit products: no overflow for large sizes.
  EXPECT_EQ(FPoint(100000, 50000).FitInto(RECT{0, 0, 100000, 100000}), FRect(0, 25000, 100000, 75000));
}
