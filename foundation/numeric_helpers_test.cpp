// Rounding, division, range tests, limits, flag words and PInteger.
#include <gtest/gtest.h>

#include <climits>

#include "foundation/flag_words.h"
#include "foundation/p_integer.h"
#include "foundation/range_tests.h"
#include "foundation/rounded_division.h"
#include "foundation/side_flags.h"

// These tests pin the number helpers at their edges: ties, negative values, zero divisors and
// steps, and results that do not fit the type. Most checks stand alone, but a few change one
// variable step by step, and there the order of the lines matters. The loops over tables print the
// failing input.
TEST(NumericHelpers, RoundingAndDivision) {
  EXPECT_EQ(RoundedIntegerDivision(7, 2, FALSE), 4);
  EXPECT_EQ(RoundedIntegerDivision(-7, 2, FALSE), -4);
  EXPECT_EQ(RoundedIntegerDivision(7, 2, TRUE), 3);
  EXPECT_EQ(RoundedIntegerDivision(5, 0, FALSE), 0);
  EXPECT_EQ(RoundedIntegerDivision(1, 3, FALSE), 0);
  EXPECT_EQ(RoundedIntegerDivision(INT_MAX, 2, FALSE), 0x40000000);  // the sum needs 33 bits
  EXPECT_EQ(RoundedIntegerDivision(INT_MIN, 3, FALSE), -715827883);
  // The quotient 2147483648 is one too large for the type, so the result stops at INT_MAX.
  EXPECT_EQ(RoundedIntegerDivision(INT_MIN, -1, FALSE), INT_MAX);
  EXPECT_EQ(RoundedDivision64(LLONG_MAX, 2, FALSE), 0x4000000000000000LL);
  EXPECT_EQ(RoundedUnsignedDivision(0xFFFFFFFFu, 2, FALSE), 0x80000000u);
  EXPECT_EQ(RoundedUnsignedDivision(7, 0, FALSE), 0u);

  EXPECT_EQ(RoundToNearestInt(2.5), 3);
  EXPECT_EQ(RoundToNearestInt(-2.5), -3);
  EXPECT_EQ(RoundToNearestInt(1e20), INT_MAX);
  EXPECT_EQ(MulDivRounded(3, 2.0, 4.0), 2);
  // A zero divisor gives 1000000 with the sign of the first argument, and 0 when that is 0.
  EXPECT_EQ(MulDivRounded(3, 1.0, 0.0), 1000000);
  EXPECT_EQ(MulDivRounded(-3, 1.0, 0.0), -1000000);
  EXPECT_EQ(MulDivRounded(0, 1.0, 0.0), 0);
  EXPECT_EQ(MulDivPercent(250, 15.0), 38);  // 37.5
  EXPECT_EQ(SafeDivide(1.0, 0.0, 5.0), 5.0);
  EXPECT_DOUBLE_EQ(Hypotenuse(3, 4), 5.0);
  // The argument is pi cut to ten decimals and the check allows only a few units in the last
  // place, so the conversion must use the same cut value; with full pi the result would be about
  // 179.999999995.
  EXPECT_DOUBLE_EQ(RadiansToDegrees(3.1415926535), 180.0);
}

TEST(NumericHelpers, Multiples) {
  // The force flag moves a value that is already a multiple one step on, 10 to 15, but 0 stays 0.
  // A zero step leaves the value alone, a negative one counts by its size, and INT_MAX goes down
  // to 2147483640 because 2147483650 does not fit.
  struct Case {
    LONG a, step;
    BOOL force;
    LONG result;
  } away[] = {{10, 5, 0, 10}, {10, 5, 1, 15}, {7, 5, 0, 10}, {-7, 5, 0, -10}, {0, 5, 1, 0},
              {7, 0, 1, 7},   {7, -5, 0, 10}, {INT_MAX, 10, 0, 2147483640}};
  for (const auto& c : away) EXPECT_EQ(RoundAwayToMultiple(c.a, c.step, c.force), c.result) << c.a << " " << c.step;
  // Unlike the function in the table, the method moves a forced 0 to 5.
  EXPECT_EQ(PInteger(0).RoundAwayToMultiple(5, TRUE), 5);
  EXPECT_EQ(PInteger(0).RoundAwayToMultiple(5, FALSE), 0);

  EXPECT_EQ(RoundToNearestMultiple(7, 5), 5);
  EXPECT_EQ(RoundToNearestMultiple(8, 5), 10);
  EXPECT_EQ(RoundToNearestMultiple(-8, 5), -10);
  EXPECT_EQ(RoundToNearestMultiple(15, 10), 20);
  EXPECT_EQ(RoundToNearestMultiple(14, 10), 10);
  // The nearest multiple, -2147483649, does not fit, so the next one towards zero is taken.
  EXPECT_EQ(RoundToNearestMultiple(INT_MIN, 3), -2147483646);

  EXPECT_EQ(TruncateToMultiple(-7, 5), -5);
  EXPECT_EQ(TruncateToMultiple(7, -5), 5);
  EXPECT_EQ(TruncateToMultiple(7, 0), 0);
  EXPECT_EQ(TruncateToMultiple(INT_MIN, INT_MIN), INT_MIN);
}

TEST(NumericHelpers, RangesAndLimits) {
  EXPECT_TRUE(IsWithinRange(5, 10, 0));
  EXPECT_TRUE(IsWithinRange(5, 0, 10));
  EXPECT_FALSE(IsWithinRange(11, 0, 10));
  EXPECT_TRUE(IsWithinRange(INT_MAX, INT_MIN, INT_MAX));  // no overflow in the differences
  EXPECT_FALSE(IsWithinRange(INT_MIN, 0, INT_MAX));
  EXPECT_TRUE(IsWithinRange64(LLONG_MIN, LLONG_MAX, LLONG_MIN));
  EXPECT_TRUE(IsBetweenZeroAndInt(-3, -5));
  EXPECT_FALSE(IsBetweenZeroAndDouble(0.5, -1.0));
  EXPECT_FALSE(IsBetweenBounds(5, 0, 10));  // bounds not swapped
  // The upper bound comes first, as in the clamping calls below.
  EXPECT_TRUE(IsBetweenBounds(5, 10, 0));
  EXPECT_TRUE(RangesOverlap(0, 10, 12, 5));
  EXPECT_TRUE(RangesOverlap(0, 10, 2, 3));
  EXPECT_FALSE(RangesOverlap(0, 10, 11, 12));

  LONG v = 12;
  EXPECT_TRUE(ClampIntInPlace(v, 10, 0));
  EXPECT_EQ(v, 10);
  v = 5;
  EXPECT_FALSE(ClampIntInPlace(v, 10, 0));
  double d = -1;
  EXPECT_TRUE(ClampDoubleInPlace(d, 10, 0));
  EXPECT_EQ(d, 0);
  // v is 5 here: it drops to 3, stays there since 4 is higher, then rises to 9.
  EXPECT_TRUE(LowerTo(v, 3));
  EXPECT_FALSE(LowerTo(v, 4));
  EXPECT_TRUE(RaiseTo(v, 9));
  EXPECT_EQ(Exchange(v, 1), 9);
  EXPECT_EQ(v, 1);
}

TEST(NumericHelpers, FlagWords) {
  EXPECT_TRUE(TestFlags(6, 2, FALSE));
  EXPECT_FALSE(TestFlags(0, 0, FALSE));
  EXPECT_TRUE(TestFlags(0, 0, TRUE));  // two zero words match exactly
  EXPECT_TRUE(HasAllBits(7, 5));
  EXPECT_FALSE(HasAllBits(6, 5));
  DWORD flags = 5;
  ToggleBits(flags, 3);
  EXPECT_EQ(flags, 6u);
  EXPECT_EQ(LowWordOf(0x12345678), 0x5678);
  EXPECT_TRUE(EitherIsNull(&flags, nullptr));

  // The mask picks the bits and the result is shifted down by the position of the mask's lowest
  // bit: 0x0D & 12 = 12, and 12 >> 2 = 3.
  EXPECT_EQ(PWord(0x000D).GetField(12), 3u);
  EXPECT_EQ(PWord(0x0002).GetField(3), 2u);
  EXPECT_EQ(PWord(0x0014).GetField(4), 1u);
  EXPECT_TRUE(PWord(0x000F).FieldsEqual(3, 12));
  EXPECT_EQ(PWord::PWordMasked(0x12345, 0xF0F).GetValue(), 0x305u);

  EXPECT_EQ(PickDockingSide(1 | 4 | 8), 8u);
  EXPECT_EQ(PickDockingSide(2 | 8 | 4), 4u);
  EXPECT_EQ(PickDockingSide(2 | 4), 2u);
  EXPECT_EQ(PickDockingSide(0), 8u);
  EXPECT_EQ(PickAlignmentFlags(0x15), 5u);
  EXPECT_EQ(PickAlignmentFlags(0x12), 16u);
  EXPECT_EQ(PickFarAlignmentFlags(0x8), 8u);
  EXPECT_EQ(NextQuadrant(4), 1);
  EXPECT_EQ(NextQuadrant(5), 0);
}

TEST(NumericHelpers, Integers) {
  struct Hex {
    const char* text;
    LONG value;
  } hex[] = {{"7F", 127}, {"100", 256}, {"1G", 1}, {"G1", 0}, {"7f", 7}, {"", 0}, {"2F", 47}, {"FFFFFFFF", -1}};
  // Reading stops at the first character that is no upper-case hex digit, so «1G» gives 1 and «7f»
  // gives 7; eight F fill the 32 bits and read as -1.
  for (const auto& c : hex) EXPECT_EQ(PInteger().StoreFromHex(c.text).GetValue(), c.value) << c.text;

  EXPECT_EQ(PInteger().StoreFromText(" 2.5").GetValue(), 3);
  EXPECT_EQ(PInteger().StoreRoundedInt(-2.5).GetValue(), -3);
  EXPECT_EQ(PInteger().StoreHalves(0x12345, 2).GetValue(), 0x22345);
  EXPECT_EQ(PInteger().StoreEven(3).GetValue(), 4);
  EXPECT_EQ(PInteger().StoreEven(-3).GetValue(), -4);
  // Odd values move away from zero, but 2147483648 does not fit, so INT_MAX goes down.
  EXPECT_EQ(PInteger().StoreEven(INT_MAX).GetValue(), INT_MAX - 1);
  EXPECT_EQ(PInteger(-5).Increment(TRUE, TRUE), -6);
  EXPECT_EQ(PInteger(-5).Increment(TRUE, FALSE), -4);
  EXPECT_EQ(PInteger(-5).Increment(FALSE, TRUE), -5);
  EXPECT_TRUE(PInteger(-3).IsOdd());
  EXPECT_TRUE(PInteger(2).IsIndexFor(3));
  EXPECT_FALSE(PInteger(3).IsIndexFor(3));
  EXPECT_EQ(PInteger(-5).DistanceTo(INT_MAX), 2147483652u);
  EXPECT_EQ(PInteger(-7).DivideNearest(2), -4);
  EXPECT_EQ(PInteger(0x12345678).HighWord(), 0x1234);
  EXPECT_EQ(PInteger(0xFFFF).LowWord(), -1);
  PInteger bits(1);
  bits.SetBits(6);
  bits.ClearBits(1);
  EXPECT_EQ(bits.GetValue(), 6);
  EXPECT_EQ(PInteger(1234).FormatIntegerText("").str(), "1234");
  EXPECT_EQ(PInteger(7).FormatIntegerText("000").str(), "007");
}
