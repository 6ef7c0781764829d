/*
 * Pins the angle arithmetic by worked values: wrapping at the ends of the range, the 0 given for
 * no direction, turning and halving, the clockwise rule and the bounds of turned rectangles. Sums
 * that wrap are compared with small tolerances, the zeros for a missing direction exactly.
 */
#include "geo/angle.h"

#include <gtest/gtest.h>

#include <cmath>

#include "geo/dec_line.h"

namespace {

TEST(Angle, NormalisesWithTheSystemsPi) {
  struct Case {
    double in, out;
  };
  // pi and -pi change places, as the shifted value leaves no remainder; 7 and -7 lie one turn out
  // of range.
  for (const Case& c : {Case{kPi, -kPi}, Case{-kPi, kPi}, Case{7, 7 - kTwoPi}, Case{0, 0}, Case{1, 1},
                        Case{-1, -1}, Case{-7, -7 + kTwoPi}}) {
    EXPECT_NEAR(FAngle(c.in).GetValue(), c.out, 1e-12) << c.in;
  }
  // The full-precision pi lies above the constant, so it wraps to just above -pi.
  const double wrapped = FAngle(3.14159265358979).GetValue();
  EXPECT_GT(wrapped, -kPi);
  EXPECT_LT(wrapped, -kPi + 1e-9);
  // Constructors from points keep atan2 as it is.
  EXPECT_EQ(FAngle::FromDeltas(-1, 0).GetValue(), std::atan2(0.0, -1.0));
}

TEST(Angle, ZeroForNoDirection) {
  EXPECT_EQ(Atan2OrZero(0, 0), 0);
  EXPECT_EQ(FAngle::FromPoints(FDecPoint(2, 3), FDecPoint(2, 3)).GetValue(), 0);
  EXPECT_EQ(FAngle::FromPoints(FDecPoint(), FDecPoint(2, 3)).GetValue(), 0);
  // The expected quarter turn comes from atan2, as the factory's does: a tolerance of 1e-15 leaves
  // no room for kPi / 2.
  EXPECT_NEAR(FAngle::FromPoints(FDecPoint(0, 0), FDecPoint(0, 5)).GetValue(), std::atan2(1.0, 0.0), 1e-15);
  EXPECT_EQ(FAngle::FromLine(FDecLine(FDecPoint(), FDecPoint(1, 1))).GetValue(), 0);
  // Pixel y grows downwards: a line drawn down the screen points south.
  EXPECT_NEAR(FAngle::FromPixelLine(FRect(0, 0, 0, 10)).GetValue(), -std::atan2(1.0, 0.0), 1e-15);
  // The far left edge counts as an undefined coordinate, so the whole line has no direction.
  EXPECT_EQ(FAngle::FromPixelLine(FRect(-147483648, 0, 5, 5)).GetValue(), 0);
}

TEST(Angle, TurnsAndOpposites) {
  EXPECT_NEAR(FAngle(0).Opposite().GetValue(), -kPi, 1e-12);
  EXPECT_NEAR(FAngle(kPi / 2).Opposite().GetValue(), kPi / 2 - kPi, 1e-12);
  FAngle a(3);
  // Rotate changes a itself, so the second call starts from 4 - 2 pi and crosses the border again
  // on its way back to 3.
  EXPECT_NEAR(a.Rotate(1, FALSE).GetValue(), 4 - kTwoPi, 1e-12);
  EXPECT_NEAR(a.Rotate(1, TRUE).GetValue(), 3, 1e-12);
  EXPECT_NEAR(ReverseAngle(-1), -1 + kPi, 1e-15);
  EXPECT_NEAR(ReverseAngle(0), -kPi, 1e-15);
  EXPECT_NEAR(BisectAngles(1, 0), (1 - kPi) / 2, 1e-15);
  EXPECT_NEAR(BisectAngles(0, 0), kPi / 2, 1e-15);
  EXPECT_NEAR(FAngle(1).Bisect(FAngle(0), TRUE).GetValue(), (1 - kPi) / 2, 1e-12);
  EXPECT_NEAR(FAngle(1).Bisect(FAngle(0), FALSE).GetValue(), (1 - kPi) / 2 + kPi, 1e-12);
  EXPECT_EQ(FAngle(kPi / 2).GetText(), "90.00\xC2\xB0");
  EXPECT_FLOAT_EQ(FAngle(kPi / 2).GetClockwiseDegrees(), -90.0f);
}

TEST(AnglePair, ClockwiseAndSmallestDifference) {
  struct Case {
    double first, second;
    bool clockwise;
  };
  // Pairs of one sign compare directly. 1 with -1 and 3 with -3 are decided by the reverse of the
  // first, and so is the last pair, where 0 counts with the positive side.
  for (const Case& c : {Case{1, -1, true}, Case{3, -3, false}, Case{0.5, 0.5, true}, Case{-0.5, -1, true},
                        Case{-1, -0.5, false}, Case{0, -0.1, true}}) {
    EXPECT_EQ(FAnglePair(FAngle(c.first), FAngle(c.second)).IsClockwise(), c.clockwise) << c.first << " " << c.second;
  }
  EXPECT_NEAR(FAnglePair(FAngle(3), FAngle(-3)).GetSmallestDifference(), kTwoPi - 6, 1e-12);
  EXPECT_NEAR(FAnglePair(FAngle(1), FAngle(-1)).GetSmallestDifference(), 2, 1e-12);
}

TEST(Angle, RotatedRectangle) {
  const FRect upright(0, 0, 100, 20);
  const FRect same = FAngle(0).RotateRect(upright);
  EXPECT_EQ(same.right, 100);
  EXPECT_EQ(same.bottom, 20);
  // A quarter turn swaps width and height about the corner (0, 0): counter-clockwise the box
  // stands above the corner, clockwise it lies below and to the left of it.
  const FRect turned = FAngle(kPi / 2).RotateRect(upright);
  EXPECT_EQ(turned.left, 0);
  EXPECT_EQ(turned.top, -100);
  EXPECT_EQ(turned.right, 20);
  EXPECT_EQ(turned.bottom, 0);
  const FRect back = FAngle(-kPi / 2).RotateRect(upright);
  EXPECT_EQ(back.left, -20);
  EXPECT_EQ(back.top, 0);
  EXPECT_EQ(back.right, 0);
  EXPECT_EQ(back.bottom, 100);
}

TEST(Angle, DescribedForTracesInRadiansThenDegrees) {
  // Eight decimals round 1.5707963268 up to 1.57079633; the degree sign is its two UTF-8 bytes.
  EXPECT_EQ(StrDescribeAngle(FAngle(1.5707963268)), "<[1.57079633] 90.00\xC2\xB0>");
  EXPECT_EQ(StrDescribeAngle(FAngle()), "<[0.00000000] 0.00\xC2\xB0>");
}

}  // namespace
