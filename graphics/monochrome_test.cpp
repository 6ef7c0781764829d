// Monochrome bitmaps and their DCs: creation checks, the window origin that
// maps pixels into the mask, and shading a mask as dots of a colour.
#include "graphics/monochrome.h"

#include <gtest/gtest.h>

#include "graphics/graphics_test_support.h"

namespace {

using graphics_testing::ColourDC;
using graphics_testing::PaletteApplication;
using graphics_testing::ShownSites;

TEST(MonochromeBitmap, CreationRefusesEmptySizes) {
  PaletteApplication started;
  FMonochromeBitmap bitmap;
  EXPECT_EQ(bitmap.Create(0, 5), 0);
  EXPECT_EQ(bitmap.Create(-1, 5), 0);
  EXPECT_TRUE(FBitmap::IsNull(&bitmap));
  EXPECT_EQ(ShownSites(), (std::vector<std::string>{"E0501 MonoBmp:Crte1:E001A", "E0501 MonoBmp:Crte1:E001B"}));
  bitmap.SetRectangle(FRect(1, 2, 3, 4));
  ASSERT_EQ(bitmap.Create(FPoint(5, 5)), 1);
  EXPECT_EQ(bitmap.GetHeader().bmWidth, 5);
  EXPECT_EQ(bitmap.GetHeader().bmHeight, 5);
  EXPECT_EQ(bitmap.GetHeader().bmBitsPixel, 1);
  EXPECT_EQ(bitmap.GetRectangle(), FRect(1, 2, 3, 4));
}

TEST(MonochromeDC, MapPixelsLandInTheMaskAndTheBitmapGoesBack) {
  PaletteApplication started;
  FMonochromeBitmap mask;
  ASSERT_TRUE(mask.Create(4, 4));
  FMonochromeBitmap other;
  ASSERT_TRUE(other.Create(2, 2));
  {
    FMonochromeDC dc(&mask, FPoint(100, 200), TRUE);
    EXPECT_EQ(dc.GetBitmapSize(), FPoint(4, 4));
    dc.SetPixel(101, 202, RGB(0, 0, 0));
    EXPECT_TRUE(dc.SelectBitmap(&other, TRUE));
    EXPECT_EQ(dc.GetBitmapSize(), FPoint(2, 2));
    dc.RestoreBitmap();
    EXPECT_EQ(dc.GetBitmapSize(), FPoint(4, 4));
  }
  FMonochromeDC reader(&mask, FPoint(0, 0), FALSE);
  EXPECT_EQ(reader.GetPixel(1, 2), RGB(0, 0, 0));
  EXPECT_EQ(reader.GetPixel(0, 0), RGB(255, 255, 255));
  // Beside a DC: none given is a logic error and no DC.
  FMonochromeDC none(static_cast<CDC *>(nullptr), &mask, TRUE);
  EXPECT_EQ(none.m_hDC, nullptr);
  EXPECT_EQ(ShownSites(), std::vector<std::string>{"E0501 MonoDC:Cstr2:E001"});
}

TEST(MonochromeDC, MasksCombine) {
  PaletteApplication started;
  FMonochromeBitmap a;
  FMonochromeBitmap b;
  ASSERT_TRUE(a.Create(2, 1));
  ASSERT_TRUE(b.Create(2, 1));
  FMonochromeDC first(&a, FPoint(0, 0), TRUE);
  FMonochromeDC second(&b, FPoint(0, 0), TRUE);
  first.SetPixel(0, 0, RGB(0, 0, 0));
  second.SetPixel(1, 0, RGB(0, 0, 0));
  ASSERT_TRUE(first.CombineAnd(&second));  // white only where both are
  EXPECT_EQ(first.GetPixel(1, 0), RGB(0, 0, 0));
  ASSERT_TRUE(first.CombineMergePaint(&second));  // this OR NOT other
  EXPECT_EQ(first.GetPixel(0, 0), RGB(0, 0, 0));
  EXPECT_EQ(first.GetPixel(1, 0), RGB(255, 255, 255));
}

TEST(MonochromeDC, ShadingPaintsTheMaskAsDotsOfTheColour) {
  PaletteApplication started;
  FMonochromeBitmap mask;
  ASSERT_TRUE(mask.Create(8, 8));
  FMonochromeDC dc(&mask, FPoint(0, 0), TRUE);
  dc.PatBlt(2, 2, 4, 4, BLACKNESS);
  ColourDC target(8, 8, RGB(255, 255, 255));
  target.dc->SetTextColor(RGB(9, 9, 9));
  ASSERT_EQ(dc.Shade(target.dc, RGB(192, 192, 192), GRAY_BRUSH), 1);
  // Half of the black square, on a checkerboard; nothing outside it.
  EXPECT_EQ(target.image.Count(RGB(192, 192, 192)), 8);
  EXPECT_EQ(target.image.Count(RGB(255, 255, 255)), 64 - 8);
  EXPECT_NE(target.image.At(2, 2), target.image.At(3, 2));
  EXPECT_NE(target.image.At(2, 2), target.image.At(2, 3));
  EXPECT_EQ(target.image.At(2, 2), target.image.At(3, 3));
  EXPECT_EQ(target.dc->GetTextColor(), RGB(9, 9, 9));
  EXPECT_EQ(target.dc->GetBkColor(), RGB(255, 255, 255));
}

// Shading works on the mask's rows and paints only the stretches that hold black: every pixel
// must still come out as the mask copied through the pattern and painted whole would leave it,
// on a mask of an odd width with black across several bands and in its last corner, for a
// destination on white and one on another background.
TEST(MonochromeDC, ShadingMatchesTheMaskCopiedThroughThePatternAndPaintedWhole) {
  PaletteApplication started;
  constexpr int kWidth = 37;
  constexpr int kHeight = 40;
  FMonochromeBitmap mask;
  ASSERT_TRUE(mask.Create(kWidth, kHeight));
  FMonochromeDC dc(&mask, FPoint(0, 0), TRUE);
  dc.SelectStockObject(BLACK_BRUSH);
  dc.SelectStockObject(BLACK_PEN);
  dc.Ellipse(3, 5, 30, 36);
  dc.SetPixel(kWidth - 1, kHeight - 1, RGB(0, 0, 0));
  for (const COLORREF background : {RGB(255, 255, 255), RGB(200, 100, 50)}) {
    ColourDC shaded(kWidth, kHeight, RGB(10, 120, 200));
    ColourDC expected(kWidth, kHeight, RGB(10, 120, 200));
    shaded.dc->SetBkColor(background);
    expected.dc->SetBkColor(background);
    ASSERT_EQ(dc.Shade(shaded.dc, RGB(192, 192, 192), GRAY_BRUSH), 1);

    FMonochromeBitmap dots;
    ASSERT_TRUE(dots.Create(kWidth, kHeight));
    FMonochromeDC copy(&dots, FPoint(0, 0), TRUE);
    ASSERT_TRUE(copy.BitBlt(0, 0, kWidth, kHeight, &dc, 0, 0, SRCCOPY));
    copy.SelectStockObject(GRAY_BRUSH);
    ASSERT_TRUE(copy.PatBlt(0, 0, kWidth, kHeight, 0xFA0089));  // pattern OR destination
    ASSERT_EQ(copy.PaintColour(expected.dc, RGB(192, 192, 192)), 1);

    int differing = 0;
    for (int y = 0; y < kHeight; ++y) {
      for (int x = 0; x < kWidth; ++x) differing += shaded.image.At(x, y) != expected.image.At(x, y);
    }
    EXPECT_EQ(differing, 0) << "background " << background;
    EXPECT_GT(shaded.image.Count(RGB(192, 192, 192)), 200);
  }
}

}  // namespace
