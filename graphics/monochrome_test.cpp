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

}  // namespace
