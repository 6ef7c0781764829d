/*
 * Checks how an altitude range widens, by worked values, and the marker's two parts: it starts a
 * gathering and, taken in later, undoes it.
 */
#include "geo/altitude_range.h"

#include <gtest/gtest.h>

namespace {

TEST(AltitudeRange, TwoValuesAlwaysIncludeZeroAndTheMarkerUndefines) {
  constexpr auto kMarker = static_cast<LONG>(kLargeUndefined);
  const struct {
    LONG a, b, low, high;
  } cases[] = {{500, 1200, 0, 1200}, {-20, 300, -20, 300}, {1200, 500, 0, 1200}};
  for (const auto& c : cases) {
    const FAltitudeRange range(c.a, c.b);
    EXPECT_FALSE(range.IsUndefined());
    EXPECT_EQ(range.GetLowAltitude(), c.low) << c.a << " " << c.b;
    EXPECT_EQ(range.GetHighAltitude(), c.high) << c.a << " " << c.b;
  }
  // From (0, 0) the first marker becomes the low and the second then sets both ends, so 700
  // replaces both instead of widening from 0.
  FAltitudeRange gathered(kMarker, kMarker);
  EXPECT_TRUE(gathered.IsUndefined());
  gathered.Include(700);
  EXPECT_EQ(gathered.GetLowAltitude(), 700);
  EXPECT_EQ(gathered.GetHighAltitude(), 700);
  gathered.IncludeRange(FAltitudeRange(-50, 900));
  EXPECT_EQ(gathered.GetLowAltitude(), -50);
  EXPECT_EQ(gathered.GetHighAltitude(), 900);
  gathered.Include(kMarker);
  EXPECT_TRUE(gathered.IsUndefined());
  EXPECT_EQ(gathered.GetLowAltitude(), kMarker);
}

}  // namespace
