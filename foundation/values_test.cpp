// Percentages, range-limited values and plain decimals.
#include <gtest/gtest.h>

#include "foundation/p_decimal.h"
#include "foundation/percent.h"
#include "foundation/small_values.h"

TEST(Values, Percentages) {
  EXPECT_EQ(FPercent(1, 4).GetString(""), "25%");
  EXPECT_EQ(FPercent::FromInts(1, 3).GetString("990.9"), "33.3%");
  // A zero whole makes the percentage undefined instead of dividing: the value is 0 and the text
  // is empty.
  const FPercent undefined(1, 0);
  EXPECT_FALSE(undefined.IsDefined());
  EXPECT_EQ(undefined.GetValue(), 0.0);
  EXPECT_EQ(undefined.GetString(""), "");
  EXPECT_EQ(FPercent(0, 5).GetString("999"), "");  // an empty number gets no sign

  FPercent inUnits(1, 6);
  // 1/6 is 16.67 percent, rounded to "17". The Height factor is not applied, and FALSE leaves out
  // the sign.
  EXPECT_EQ(inUnits.GetStringInUnits("Height", "", FALSE), "17");  // no units conversion
  EXPECT_EQ(inUnits.GetStringInUnits("", "990.9", TRUE), "16.7%");
  // The picture passed to the last call has become the value's own, so the empty picture below
  // still gives one decimal.
  EXPECT_EQ(inUnits.GetPicture(), "990.9");
  EXPECT_EQ(inUnits.GetBracketedString(""), "(16.7%)");
}

TEST(Values, RangeLimitedValues) {
  // The different kinds are all held as FDecimal, so the checks cover just the state, number and
  // picture that survive this copy.
  struct Case {
    const char* name;
    FDecimal value;
    bool defined;
    const char* text;
  } cases[] = {
      {"latitude 45", FLatitudeDegrees("45"), true, "45"},
      {"latitude 7", FLatitudeDegrees("7"), true, "07"},
      {"latitude 90", FLatitudeDegrees("90"), true, "90"},
      {"latitude 91", FLatitudeDegrees("91"), false, ""},
      {"latitude empty", FLatitudeDegrees(""), false, ""},
      {"latitude 4.5", FLatitudeDegrees("4.5"), false, ""},
      {"longitude 180", FLongitudeDegrees("180"), true, "180"},
      {"longitude 7", FLongitudeDegrees("7"), true, "007"},
      {"longitude 181", FLongitudeDegrees("181"), false, ""},
      {"minutes 59.5", FMinutes("59.5"), true, "60"},  // "00" has no decimals
      {"minutes 60", FMinutes("60"), false, ""},
      {"minutes empty", FMinutes(""), true, "00"},
      {"minutes -1", FMinutes("-1"), false, ""},
      {"minutes 1e1", FMinutes("1e1"), false, ""},
      {"seconds 60", FSeconds("60"), true, "60"},
      {"seconds 60.5", FSeconds("60.5"), false, ""},
      {"seconds 5", FSeconds("5"), true, "05"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(c.value.IsDefined(), c.defined) << c.name;
    // The empty picture selects the one each kind sets for itself, which pads 7 to "07" for
    // latitude and "007" for longitude.
    EXPECT_EQ(c.value.GetString("").str(), c.text) << c.name;
    if (!c.defined) {
      // A value out of range is not clamped to the limit: it becomes undefined and its number is
      // 0.
      EXPECT_EQ(c.value.GetState(), kValueUndefined) << c.name;
      EXPECT_EQ(c.value.GetValue(), 0.0) << c.name;
    }
  }
}

TEST(Values, PlainDecimals) {
  EXPECT_EQ(PDecimal(2.5).ToInt(), 3);
  EXPECT_EQ(PDecimal(-2.5).ToInt(), -3);
  EXPECT_EQ(PDecimal(0.0).ToInt(), 0);
  EXPECT_EQ(PDecimal(1e300).ToInt(), 2147483647);  // saturated, never undefined behaviour
  EXPECT_EQ(PDecimal(-1e300).ToInt(), -2147483647 - 1);
  // 257.4 rounds to 257, and the byte keeps 257 - 256 = 1.
  EXPECT_EQ(PDecimal(257.4).ToByte(), 1);
  // Leading blanks are skipped and reading stops at the first character that is not part of the
  // number.
  EXPECT_EQ(PDecimal::FromText(" 12.5km").GetValue(), 12.5);  // the decimal-comma locale is ignored
  // The float nearest to 0.1 is widened as it is, so it differs from the double 0.1.
  EXPECT_EQ(PDecimal::FromFloat(0.1f).GetValue(), static_cast<double>(0.1f));
  EXPECT_TRUE(PDecimal(1.5).Equals(PDecimal(1.5)));

  EXPECT_EQ(PDecimal(5).DivideBy(0, kDivisionLimit), 1000000.0);
  EXPECT_EQ(PDecimal(-5).DivideBy(0, kDivisionLimit), -1000000.0);
  EXPECT_EQ(PDecimal(0).DivideBy(0, kDivisionLimit), 0.0);
  EXPECT_EQ(PDecimal(5).DivideBy(2, kDivisionLimit), 2.5);

  // This differs from ToInt, which takes -2.5 to -3.
  EXPECT_EQ(PDecimal(-2.5).RoundToMultiple(1), -2.0);  // halves go up
  // The sign of the multiple is ignored: 7.4 / 5 = 1.48, rounded to 1, gives 5. A zero multiple
  // leaves the value alone.
  EXPECT_EQ(PDecimal(7.4).RoundToMultiple(-5), 5.0);
  EXPECT_EQ(PDecimal(7.4).RoundToMultiple(0), 7.4);
  EXPECT_EQ(PDecimal::Rounded(12.5, 5).GetValue(), 15.0);
  // The count is the multiplier itself: 12.5 / 5 = 2.5, rounded up to 3. A zero multiple counts 0.
  EXPECT_EQ(PDecimal(12.5).RoundToMultipleCount(5), 3);
  EXPECT_EQ(PDecimal(-0.5).RoundToMultipleCount(0), 0);

  EXPECT_TRUE(PDecimal(-3).IsBetweenZeroAnd(-5));
  EXPECT_FALSE(PDecimal(3).IsBetweenZeroAnd(-5));
  EXPECT_TRUE(PDecimal(4).IsBetween(7, 4));  // either order, bounds included
  EXPECT_FALSE(PDecimal(8).IsBetween(7, 4));

  EXPECT_EQ(PDecimal(2.0).GetString(""), "2.0");
  EXPECT_EQ(PDecimal(1.126).GetString("990.09"), "1.13");
  // The value -1 equals the second argument and gives six blanks, the width of the picture, while
  // 3 is formatted without padding.
  EXPECT_EQ(PDecimal(-1).GetColumnString("9990.0", -1, 0), "      ");
  EXPECT_EQ(PDecimal(3).GetColumnString("9990.0", -1, 0), "3.0");
}
