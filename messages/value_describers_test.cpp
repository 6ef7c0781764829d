#include "messages/value_describers.h"

#include <gtest/gtest.h>

#include "foundation/ularge.h"
#include "graphics/colour.h"

TEST(ValueDescribers, RangesRatiosAndColours) {
  EXPECT_EQ(StrTraceRange(FULarge(2, 9)), "[2 : 9 (7)]");
  EXPECT_EQ(StrTraceRange(FULarge(static_cast<DWORD>(-3), 0)), "[-3 : 0 (3)]");
  const FULarge ratio(4, 2);
  EXPECT_EQ(StrDescribeRatio(&ratio), "[4 2 0.50000000]");
  EXPECT_EQ(StrDescribeRatioFields(FULarge(0, 2)), "[empty]");
  EXPECT_EQ(StrDescribeRatio(nullptr), "[null]");
  EXPECT_EQ(StrDescribeColour(FColour(RGB(255, 128, 0), 255)), "[80FF (255,255,128,0) 152]");
  EXPECT_EQ(StrDescribeColour(FColour(RGB(0, 0, 0), 255)), "[0 (255,0,0,0) 0]");
  EXPECT_EQ(StrDescribeColour(FColour(kNoColour, 255)), "[empty]");
}
