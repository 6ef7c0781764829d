/*
 * Checks a colour's alpha and value rules, its brightness, the distance between two colours and
 * the reading of text, where a colour comes out whole or not at all.
 */
#include "graphics/colour.h"

#include <gtest/gtest.h>

#include <utility>

TEST(Colour, BrightnessAndDistance) {
  EXPECT_EQ(FColour(kNoColour, 200).GetAlpha(), 0);
  EXPECT_EQ(FColour(kNoColour, 200).GetRGB(), kNoColour);
  // The high byte 0xAB is masked off, leaving red alone.
  EXPECT_EQ(FColour(0xAB0000FFu, 7).GetRGB(), 0x0000FFu);
  // The three weights add up to 1, so equal channels give their own value.
  EXPECT_DOUBLE_EQ(FColour(RGB(100, 100, 100), 255).GetBrightness(), 100.0);
  EXPECT_EQ(ColourDistance(RGB(0, 0, 0), RGB(255, 255, 255)), 255);
  EXPECT_EQ(ColourDistance(RGB(255, 255, 255), RGB(0, 0, 0)), 255);  // absolute differences
  EXPECT_EQ(ColourDistance(RGB(0, 255, 0), RGB(0, 0, 255)), 179);    // 178.5 rounded up
  EXPECT_EQ(ColourDistance(RGB(9, 9, 9), RGB(9, 9, 9)), 0);
}

TEST(Colour, ParsedFromText) {
  // A missing last channel reads as 0 and a fourth item is ignored, but an empty item between
  // commas, a sign or a decimal point rejects the text.
  const std::pair<const char*, COLORREF> cases[] = {
      {"(255,128,0)", RGB(255, 128, 0)}, {"255, 128, 0", RGB(255, 128, 0)}, {"(10,20)", RGB(10, 20, 0)},
      {"300,0,0", RGB(44, 0, 0)},         {"(1,2,3,4)", RGB(1, 2, 3)},      {"", kNoColour},
      {"1,,3", kNoColour},                {"-1,0,0", kNoColour},            {"1.5,0,0", kNoColour},
  };
  for (auto [text, rgb] : cases) {
    const FColour colour = FColour::Parse(text);
    EXPECT_EQ(colour.GetRGB(), rgb) << text;
    EXPECT_EQ(colour.GetAlpha(), rgb == kNoColour ? 0 : 255) << text;
  }
}
