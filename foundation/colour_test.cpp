/*
 * Pins down the arithmetic of FColour: packing, brightness, distance, hue, blending and text.
 * Expected values are mostly worked out by hand from the channel weights 0.30, 0.59 and 0.11 for
 * red, green and blue, so a change in weights or rounding shows up here. Tests that can reach a
 * report box set up an FTestRun first and read the box text from it.
 */
#include "foundation/colour.h"

#include <gtest/gtest.h>

#include <utility>

#include "foundation/test_lists.h"
#include "foundation/ularge.h"
#include "messages/test_run.h"

using foundation_testing::LogicBox;

TEST(Colour, NoColourHasNoOpacityAndPacksAsTransparentWhite) {
  // The opacity of 200 is dropped, since no colour always has opacity 0.
  const FColour none(kNoColour, 200);
  EXPECT_EQ(none.GetAlpha(), 0);
  EXPECT_EQ(none.GetRGB(), kNoColour);
  EXPECT_EQ(none.GetPacked(), 0x00FFFFFFu);
  EXPECT_EQ(FColour().GetRGB(), kNoColour);
  // The high byte of a COLORREF is not part of the RGB and is masked off.
  EXPECT_EQ(FColour(0xAB0000FFu, 7).GetRGB(), 0x0000FFu);
  EXPECT_EQ(FColour(RGB(1, 2, 3), 0x80).GetPacked(), 0x80030201u);
  // 255.5 rounds to 256, whose low byte is 0; 300 leaves 300 - 256 = 44.
  EXPECT_EQ(FColour(255.5, 127.4, 300.0).GetRGB(), RGB(0, 127, 44));  // rounded, low byte
  EXPECT_EQ(FColour(BYTE{9}).GetRGB(), RGB(9, 9, 9));
  EXPECT_FLOAT_EQ(FColour(RGB(255, 51, 0), 255).GetGreenFraction(), 0.2f);
}

TEST(Colour, BrightnessAndDistance) {
  EXPECT_DOUBLE_EQ(FColour(RGB(100, 100, 100), 255).GetLuminance(), 100.0);
  // 0.30×255 + 0.59×128 = 76.5 + 75.52.
  EXPECT_EQ(FColour(RGB(255, 128, 0), 255).GetBrightness(), 152);  // 152.02
  EXPECT_EQ(FColour(RGB(0, 255, 0), 255).Difference(FColour(RGB(0, 0, 255), 255)).GetRGB(), RGB(0, 255, 255));
  EXPECT_EQ(ColourDistance(RGB(0, 0, 0), RGB(255, 255, 255)), 255);
  EXPECT_EQ(ColourDistance(RGB(255, 255, 255), RGB(0, 0, 0)), 255);  // absolute differences
  // Green and blue each differ by 255: 0.59×255 + 0.11×255 = 150.45 + 28.05 = 178.5.
  EXPECT_EQ(ColourDistance(RGB(0, 255, 0), RGB(0, 0, 255)), 179);    // 178.5 rounded up
  EXPECT_EQ(ColourDistance(RGB(9, 9, 9), RGB(9, 9, 9)), 0);
  // One step of blue adds just 0.11, which a comparison of whole brightness values would lose.
  EXPECT_TRUE(FColour(RGB(10, 10, 11), 255).IsBrighterThan(RGB(10, 10, 10)));
  EXPECT_FALSE(FColour(RGB(10, 10, 10), 255).IsBrighterThan(RGB(10, 10, 10)));
}

TEST(Colour, HueClassesAndSaturation) {
  // Each case gives a colour, its hue class and its saturated form. From class 2 up, the channels
  // holding the smallest value drop to 0 and the others stay; a grey is unchanged, and no colour
  // saturates to white.
  const std::pair<COLORREF, std::pair<int, COLORREF>> cases[] = {
      {kNoColour, {0, 0xFFFFFF}},
      {RGB(7, 7, 7), {1, RGB(7, 7, 7)}},
      {RGB(200, 10, 10), {2, RGB(200, 0, 0)}},
      {RGB(200, 100, 10), {3, RGB(200, 100, 0)}},
      {RGB(10, 200, 10), {4, RGB(0, 200, 0)}},
      {RGB(10, 100, 200), {5, RGB(0, 100, 200)}},
      {RGB(10, 10, 200), {6, RGB(0, 0, 200)}},
      {RGB(100, 10, 200), {7, RGB(100, 0, 200)}},
  };
  for (const auto& [rgb, expected] : cases) {
    const FColour colour(rgb, 255);
    EXPECT_EQ(colour.GetHueClass(), expected.first) << std::hex << rgb;
    EXPECT_EQ(colour.Saturate(), expected.second) << std::hex << rgb;
  }
}

TEST(Colour, BrightnessChangesKeepTheHue) {
  FTestRun app;
  EXPECT_EQ(FColour(RGB(255, 0, 0), 255).VaryBrightness(255), RGB(255, 255, 255));  // through FixRed
  EXPECT_EQ(FColour(RGB(0, 0, 255), 255).VaryBrightness(255), RGB(255, 255, 255));  // through FixBlue
  EXPECT_EQ(FColour(RGB(80, 80, 80), 255).VaryBrightness(37), RGB(37, 37, 37));
  EXPECT_EQ(FColour().VaryBrightness(100), kNoColour);
  EXPECT_EQ(FColour(RGB(100, 50, 0), 255).VaryBrightness(30), RGB(50, 25, 0));  // 0.30×50 + 0.59×25 = 29.75
  // The brightness starts at 0.30×200 + 0.59×100 = 119. Scaling by 200/119 would put red at about
  // 336, beyond a byte.
  const COLORREF bright = FColour(RGB(200, 100, 0), 255).VaryBrightness(200);
  EXPECT_EQ(GetRValue(bright), 255);  // red pinned, the rest spread over green and blue
  EXPECT_EQ(FColour(bright, 255).GetBrightness(), 200);
  // The pinned value must be reachable: red at 255 cannot give brightness 10.
  EXPECT_EQ(FColour(RGB(255, 0, 0), 255).FixRed(255, 10), kNoColour);
  EXPECT_EQ(FColour().FixGreen(255, 200), kNoColour);
  // An unreachable brightness is an ordinary answer, so no box was shown.
  EXPECT_EQ(app.LastReportBox(), "");
}

TEST(Colour, BlendScaleAndStretch) {
  FTestRun app;
  const FColour orange(RGB(255, 128, 0), 255);
  EXPECT_EQ(orange.Blend(RGB(0, 0, 255), 0), 0x02000000u | RGB(255, 128, 0));
  // Halves are cut, not rounded: 127.5 becomes 127.
  EXPECT_EQ(orange.Blend(RGB(0, 0, 255), 50), 0x02000000u | RGB(127, 64, 127));
  EXPECT_EQ(FColour().Blend(RGB(0, 0, 0), 50), 0x02000000u | RGB(127, 127, 127));  // no colour as white
  // Percentages end at 100; beyond that the call reports a logic error and yields no colour.
  EXPECT_EQ(orange.Blend(RGB(0, 0, 255), 101), kNoColour);
  EXPECT_EQ(app.LastReportBox(), LogicBox("Clr:Blnd:E001"));
  EXPECT_EQ(FColour(RGB(255, 255, 255), 255).ScaleByRatio(0x808080, 0xFFFFFF), 0x02000000u | RGB(127, 127, 127));
  // Red is 100×1/4 = 25. With a divisor of 0, green's 0 stays 0 and blue's 2 is expected as 127.
  EXPECT_EQ(FColour(RGB(100, 0, 2), 255).ScaleByRatio(RGB(1, 5, 1), RGB(4, 0, 0)), 0x02000000u | RGB(25, 0, 127));
  // The part above 128 is doubled: 160 gives 128 + 64 = 192, and 200 would give 272 and stops at
  // 255. 100 lies below the threshold and stays.
  EXPECT_EQ(FColour(RGB(100, 160, 200), 255).StretchAbove(128, FULarge(1, 2)), RGB(100, 192, 255));
  EXPECT_EQ(FColour().StretchAbove(128, FULarge(1, 2)), kNoColour);
}

TEST(Colour, ParsedFromTextAndFormatted) {
  // A missing third number counts as 0 and a fourth is ignored, but an empty field, a sign, a
  // fraction or a space inside a number rejects the whole text. Large numbers keep their low byte:
  // 300 gives 44.
  const std::pair<const char*, COLORREF> cases[] = {
      {"(255,128,0)", RGB(255, 128, 0)}, {"255, 128, 0", RGB(255, 128, 0)}, {"(10,20)", RGB(10, 20, 0)},
      {"300,0,0", RGB(44, 0, 0)},         {"(1,2,3,4)", RGB(1, 2, 3)},      {"", kNoColour},
      {"1,,3", kNoColour},                {"-1,0,0", kNoColour},            {"1.5,0,0", kNoColour},
      {"1 2,0,0", kNoColour},             {"99999999999,0,0", RGB(0xFF, 0, 0)},
  };
  for (auto [text, rgb] : cases) {
    const FColour colour = FColour::Parse(text);
    EXPECT_EQ(colour.GetRGB(), rgb) << text;
    EXPECT_EQ(colour.GetAlpha(), rgb == kNoColour ? 0 : 255) << text;
  }
  EXPECT_EQ(FColour(RGB(255, 128, 0), 255).Format(TRUE), "(255,128,0)");
  EXPECT_EQ(FColour(RGB(255, 128, 0), 255).Format(FALSE), "255,128,0");
  EXPECT_EQ(FColour().Format(TRUE), "null");
  // The text carries no opacity, so the 9 is lost and just the RGB is compared.
  EXPECT_EQ(FColour::Parse(FColour(RGB(1, 2, 3), 9).Format(TRUE)).GetRGB(), RGB(1, 2, 3));
}
