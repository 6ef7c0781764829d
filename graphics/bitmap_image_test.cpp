// Images of GDI bitmaps: copies drawn and printed pixel for pixel, and monochrome bitmaps
// drawn as shadings.
#include "graphics/bitmap_image.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "foundation/point.h"
#include "foundation/rect.h"
#include "graphics/bitmap.h"
#include "graphics/device_contexts.h"
#include "graphics/di_bitmap.h"
#include "graphics/graphics_test_support.h"
#include "graphics/mono_image.h"
#include "platform/gdi/image_dc.h"

namespace {

using graphics_testing::ColourDC;
using graphics_testing::GdiPlusApplication;
using graphics_testing::ShownSites;

// None of the inks is this blue, so counting it gives exactly the pixels that a drawing left
// alone.
constexpr COLORREF kPaper = RGB(0, 0, 255);
constexpr COLORREF kInkRed = RGB(255, 0, 0);
constexpr COLORREF kInkGreen = RGB(0, 255, 0);
// The same value as FBitmap::kKeyColour, so the tests also show that these images do not treat the
// key colour as transparent.
constexpr COLORREF kInkGrey = RGB(128, 128, 128);
constexpr COLORREF kInkBlack = RGB(0, 0, 0);
constexpr COLORREF kInkWhite = RGB(255, 255, 255);
constexpr LONG kNoCoordinate = -147483648;

using BitmapRows = std::vector<std::vector<COLORREF>>;

// A GDI bitmap of the rows, made on the screen-like DC.
void Paint(FBitmap& bitmap, CDC* dc, const BitmapRows& rows) {
  // The first row sets the width, so there must be at least one row and none may be shorter than
  // the first.
  const LONG height = static_cast<LONG>(rows.size());
  const LONG width = static_cast<LONG>(rows[0].size());
  // A failed ASSERT leaves only this helper, not the test that called it.
  ASSERT_TRUE(bitmap.Create(dc, FRect(0, 0, width, height)));
  FBitmapDC painter(&bitmap, FRect());
  for (LONG y = 0; y < height; ++y) {
    for (LONG x = 0; x < width; ++x) painter.SetPixel(x, y, rows[y][x]);
  }
}

}  // namespace

TEST(BitmapImage, CopiesABitmapAndDrawsItPixelForPixel) {
  GdiPlusApplication started;
  // The image passes the application's heap to its DIB, so the heap has to exist before the image
  // is made.
  ASSERT_TRUE(started.app.CreateHeap());
  ColourDC screen;
  FBitmap bitmap;
  // Two different rows, so an image drawn upside down or with its colour channels swapped would
  // fail.
  const BitmapRows rows{{kInkRed, kInkGreen, kInkGrey}, {kInkWhite, kInkBlack, kInkRed}};
  Paint(bitmap, screen.dc, rows);
  FBitmapImage image(&bitmap);
  ASSERT_NE(image.GetBitmap(), nullptr);
  ASSERT_NE(image.GetDIB(), nullptr);
  EXPECT_TRUE(image.GetDIB()->IsLocked());
  EXPECT_EQ(image.GetNameRef(), "bitmap image");
  EXPECT_EQ(image.GetSize(), FPoint(3, 2));
  ColourDC target(8, 8, kPaper);
  // From 1,1 to 4,3 is 3 by 2, the size of the image, so nothing is scaled and each colour can be
  // compared exactly.
  ASSERT_EQ(image.Draw(target.dc, FRect(1, 1, 4, 3)), 1);
  for (int y = 0; y < 2; ++y) {
    for (int x = 0; x < 3; ++x) EXPECT_EQ(target.image.At(x + 1, y + 1), rows[y][x]) << x << "," << y;
  }
  EXPECT_EQ(target.image.Count(kPaper), 64 - 6);
  EXPECT_TRUE(ShownSites().empty());

  // With no source the object is still made, but without a GDI+ bitmap; the extraction step
  // reports it.
  FBitmapImage none(nullptr);
  EXPECT_EQ(none.GetBitmap(), nullptr);
  EXPECT_EQ(ShownSites().back(), "E0505 BmpImg:MkeBmp:E001B");
}

TEST(BitmapImage, PrintsInDevicePixels) {
  GdiPlusApplication started;
  ASSERT_TRUE(started.app.CreateHeap());
  ColourDC screen;
  FBitmap bitmap;
  Paint(bitmap, screen.dc, {{kInkRed, kInkGreen}, {kInkGrey, kInkWhite}});
  const FBitmapImage image(&bitmap);
  ColourDC page(40, 40, kPaper);
  platform::gdi::DeviceCaps printer;
  printer.technology = DT_RASPRINTER;
  // A resolution unlike a screen's would show up as a wrong size if the destination were not taken
  // in device pixels.
  printer.dpiX = printer.dpiY = 600;
  ASSERT_TRUE(platform::gdi::SetDeviceCaps(page.dc->GetSafeHdc(), printer));
  ASSERT_TRUE(page.dc->IsPrinting());
  // Each source pixel becomes a block of 10 device pixels.
  ASSERT_EQ(image.Print(page.dc, FRect(0, 0, 2, 2), FRect(10, 10, 30, 30)), 1);
  // The blocks cover 10 to 19 and 20 to 29. The samples at 12 and 27 keep away from the border
  // between them, where scaling may blend neighbours.
  EXPECT_EQ(page.image.At(12, 12), kInkRed);
  EXPECT_EQ(page.image.At(27, 12), kInkGreen);
  EXPECT_EQ(page.image.At(12, 27), kInkGrey);
  EXPECT_EQ(page.image.At(27, 27), kInkWhite);
  // 9 and 30 lie just outside the destination, whose right and bottom edges are exclusive.
  EXPECT_EQ(page.image.At(9, 9), kPaper);
  EXPECT_EQ(page.image.At(30, 30), kPaper);

  ColourDC untouched(8, 8, kPaper);
  // Refused arguments give 0, leave the page untouched and, as the last line checks, report
  // nothing.
  EXPECT_EQ(image.Print(untouched.dc, FRect(0, 0, 2, kNoCoordinate), FRect(0, 0, 2, 2)), 0);
  EXPECT_EQ(image.Print(untouched.dc, FRect(0, 0, 2, 2), FRect(kNoCoordinate, 0, 2, 2)), 0);
  EXPECT_EQ(image.Print(nullptr, FRect(0, 0, 2, 2), FRect(0, 0, 2, 2)), 0);
  EXPECT_EQ(untouched.image.Count(kPaper), 64);
  EXPECT_TRUE(ShownSites().empty());
}

TEST(MonoImage, ShadesExactBlackAndWhiteOnly) {
  GdiPlusApplication started;
  ColourDC screen;
  FBitmap bitmap;
  Paint(bitmap, screen.dc, {{kInkBlack, kInkWhite, kInkGrey}});
  const FMonoImage image(&bitmap);
  EXPECT_EQ(image.GetNameRef(), "unknown");
  ASSERT_EQ(image.GetSize(), FPoint(3, 1));
  ColourDC target(6, 3, kPaper);
  ASSERT_EQ(image.Shade(target.dc, FPoint(1, 1), kInkRed, 255), 1);
  // Black takes the shading colour, white lets the paper through and grey is drawn as it is, so 2
  // of the 18 pixels change.
  EXPECT_EQ(target.image.At(1, 1), kInkRed);
  EXPECT_EQ(target.image.At(2, 1), kPaper);
  EXPECT_EQ(target.image.At(3, 1), kInkGrey);
  EXPECT_EQ(target.image.Count(kPaper), 18 - 2);
  // At half opacity the colour blends over what is there.
  ColourDC faint(3, 1, kInkWhite);
  ASSERT_EQ(image.Shade(faint.dc, FPoint(0, 0), kInkRed, 128), 1);
  EXPECT_EQ(GetRValue(faint.image.At(0, 0)), 255);
  // Opacity 128 of 255 leaves 127 of the white's 255 in the green channel, as the red adds none;
  // the tolerance of 2 allows for rounding.
  EXPECT_NEAR(GetGValue(faint.image.At(0, 0)), 127, 2);
  EXPECT_EQ(faint.image.At(1, 0), kInkWhite);
  EXPECT_TRUE(ShownSites().empty());

  // A monochrome bitmap: 0 bits black, 1 bits white.
  FBitmap mono;
  // The highest bit is the leftmost pixel, so 0x0F makes pixels 0 to 3 black and 4 to 7 white. The
  // second byte fills the row up to the 16 bits that CreateBitmap expects.
  const BYTE bits[2] = {0x0F, 0};
  ASSERT_TRUE(mono.CreateBitmap(8, 1, 1, 1, bits));
  const FMonoImage masked(&mono);
  ColourDC strip(8, 1, kPaper);
  ASSERT_EQ(masked.Shade(strip.dc, FPoint(0, 0), kInkGreen, 255), 1);
  EXPECT_EQ(strip.image.At(3, 0), kInkGreen);
  EXPECT_EQ(strip.image.At(4, 0), kPaper);
  EXPECT_EQ(strip.image.Count(kInkGreen), 4);

  EXPECT_EQ(image.Shade(nullptr, FPoint(0, 0), kInkRed, 255), 0);
  // Comparing the whole list also shows that the null DC caused one report and the shadings before
  // it none.
  EXPECT_EQ(ShownSites(), std::vector<std::string>{"E0501 MonoImg:Shade:E001"});
}

TEST(MonoImage, ANullBitmapMakesAnImageThatShadesNothing) {
  GdiPlusApplication started;
  const FMonoImage image(nullptr);
  EXPECT_EQ(image.GetBitmap(), nullptr);
  ColourDC target(4, 4, kPaper);
  EXPECT_EQ(image.Shade(target.dc, FPoint(0, 0), kInkRed, 255), 0);
  EXPECT_EQ(target.image.Count(kPaper), 16);
  // The one report comes from the constructor; shading the empty image returns 0 and adds no
  // second one.
  EXPECT_EQ(ShownSites(), std::vector<std::string>{"E0501 MonoImg:Cstr:E001"});
}
