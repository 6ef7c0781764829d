#include "graphics/colour.h"

#include <gtest/gtest.h>

TEST(Colour, BrightnessAndDistance) {
  EXPECT_EQ(FColour(kNoColour, 200).GetAlpha(), 0);
  EXPECT_EQ(FColour(kNoColour, 200).GetRGB(), kNoColour);
  EXPECT_EQ(FColour(0xAB0000FFu, 7).GetRGB(), 0x0000FFu);
  EXPECT_DOUBLE_EQ(FColour(RGB(100, 100, 100), 255).GetBrightness(), 100.0);
  EXPECT_EQ(ColourDistance(RGB(0, 0, 0), RGB(255, 255, 255)), 255);
  EXPECT_EQ(ColourDistance(RGB(255, 255, 255), RGB(0, 0, 0)), 255);  // absolute differences
  EXPECT_EQ(ColourDistance(RGB(0, 255, 0), RGB(0, 0, 255)), 179);    // 178.5 rounded up
  EXPECT_EQ(ColourDistance(RGB(9, 9, 9), RGB(9, 9, 9)), 0);
}
