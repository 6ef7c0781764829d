/*
 * Checks the colour arithmetic with worked values and the rectangle conversion in both directions.
 * The smoothing cases share one small pixel buffer, which is altered partway through, so the order
 * of those expectations matters.
 */
#include "graphics/gdiplus_colour.h"

#include <gtest/gtest.h>

#include <vector>

#include "foundation/point.h"
#include "foundation/rect.h"

TEST(GdiplusColour, ArgbBytesAndNoColour) {
  // RGB keeps red in its lowest byte and ARGB keeps blue there, so this also proves that the two
  // are swapped.
  EXPECT_EQ(GColour(RGB(0x11, 0x22, 0x33), 0x44).GetValue(), 0x44112233u);
  // No colour is converted like any colour: white at the opacity.
  EXPECT_EQ(GColour(0xFFFFFFFFu, 128).GetValue(), 0x80FFFFFFu);
  // Blue is 0x40, or 64, and 255 - 64 = 191 = 0xBF.
  EXPECT_EQ(GColour(0x80FF8040u).AlphaFromBlue().GetValue(), 0xBF000000u);
  EXPECT_EQ(GColour(0x000000FFu).AlphaFromBlue().GetValue(), 0x00000000u);
  EXPECT_EQ(GColour(0x40123456u).GreyFromAlpha().GetValue(), 0xFFBFBFBFu);
}

TEST(GdiplusColour, AlphaFromNeighboursSmoothsWithinTheRectangle) {
  // 4 x 3 pixels, all opaque black, stride 16.
  std::vector<ARGB> pixels(12, 0xFF000000u);
  const auto* bits = reinterpret_cast<const BYTE*>(pixels.data());
  const FRect rect(0, 0, 4, 3);
  // Starts from a fresh colour on each call, so the results do not build on each other and an
  // untouched 0x11223344 means the call was refused.
  auto smoothed = [&](FPoint at, int stride = 16, const BYTE* buffer = nullptr) {
    GColour c(0x11223344u);
    c.SetAlphaFromNeighbours(buffer ? buffer : bits, rect, stride, at);
    return c.GetValue();
  };
  EXPECT_EQ(smoothed(FPoint(1, 1)), 0xFF223344u);  // nine opaque pixels stay 255
  EXPECT_EQ(smoothed(FPoint(0, 0)), 0x67223344u);  // 1020 * 11 / 12 = 935, / 9 = 103
  pixels[2] = 0x01000000u;                         // one neighbour nearly clear: 2041 -> 1870 -> 207
  EXPECT_EQ(smoothed(FPoint(1, 1)) >> 24, 207u);
  // Right and bottom edges lie outside: x = 4 and y = 3 are already refused.
  for (const FPoint& outside : {FPoint(4, 1), FPoint(1, 3), FPoint(-1, 0)}) {
    EXPECT_EQ(smoothed(outside), 0x11223344u);
  }
  EXPECT_EQ(smoothed(FPoint(1, 1), 0), 0x11223344u);
  EXPECT_EQ(smoothed(FPoint(1, 1), -16), 0x11223344u);
  GColour unchanged(0x11223344u);
  unchanged.SetAlphaFromNeighbours(nullptr, rect, 16, FPoint(1, 1));
  EXPECT_EQ(unchanged.GetValue(), 0x11223344u);
}

TEST(GdiplusColour, RectanglesConvertBothWays) {
  const GRect r(FRect(10, 20, 5, 30));
  EXPECT_EQ(r.X, 10);
  EXPECT_EQ(r.Y, 20);
  EXPECT_EQ(r.Width, -5);  // right left of left
  EXPECT_EQ(r.Height, 10);
  const FRect back = r.GetFRect();
  EXPECT_EQ(back.right, 5);
  EXPECT_EQ(back.bottom, 30);
}
