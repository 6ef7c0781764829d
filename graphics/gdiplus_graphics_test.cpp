// Graphics on device contexts and bitmaps, the turning matrix and the rounded paths.
#include "graphics/gdiplus_graphics.h"

#include <gtest/gtest.h>

#include <string>

#include "foundation/colour.h"
#include "foundation/point.h"
#include "foundation/rect.h"
#include "foundation/test_lists.h"
#include "geo/angle.h"
#include "graphics/gdiplus_bitmap.h"
#include "graphics/gdiplus_matrix.h"
#include "graphics/graphics_path.h"
#include "graphics/graphics_test_support.h"
#include "graphics/application.h"
#include "platform/gdi/cdc.h"

using foundation_testing::LastBoxText;

namespace {

std::string SystemBox(const std::string& site) { return "E0505  System error detected at: '" + site + "'"; }

}  // namespace

// Takes one working graphics through clip, clear and interpolation before the failing ones, so
// that the empty box text proves the valid calls raised no report.
TEST(GdiplusGraphics, MadeOnDeviceContextsAndBitmaps) {
  FApplication app;
  graphics_testing::ColourDC image(20, 10);
  GGraphics onDc(image.dc);
  EXPECT_EQ(onDc.GetLastStatus(), Ok);
  const FRect clip = onDc.GetVisibleClipRect();
  EXPECT_EQ(clip.right, 20);
  EXPECT_EQ(clip.bottom, 10);
  EXPECT_EQ(StrDescribeGGraphicsOrNull(&onDc), "(0,0 - 20,10)");
  EXPECT_EQ(onDc.Clear(0xFF0000FFu), Ok);
  // The pixel in the far corner of the 20 x 10 image shows that the clear covered it all and
  // reached the device context.
  EXPECT_EQ(image.dc->GetPixel(19, 9), RGB(0, 0, 255));
  onDc.SetSmoothShrink();
  GpInterpolationMode mode = InterpolationModeDefault;
  GdipGetInterpolationMode(onDc.GetNative(), &mode);
  EXPECT_EQ(mode, InterpolationModeHighQualityBicubic);
  EXPECT_TRUE(LastBoxText().empty());

  // The cast picks the constructor, as a bare nullptr would fit several pointer overloads.
  GGraphics noDc(static_cast<const CDC*>(nullptr));
  EXPECT_EQ(LastBoxText(), SystemBox("GGphcs:Cstr2:E001"));
  const FRect none = noDc.GetVisibleClipRect();
  EXPECT_EQ(LastBoxText(), SystemBox("GGphcs:GetVisClipRect:E001"));
  // The failed query gives the undefined rectangle, which differs from an empty one in that it
  // lies outside the coordinate limits.
  EXPECT_FALSE(RectWithinCoordinateLimits(none));
  GGraphics noBitmap(static_cast<const GBitmap*>(nullptr));
  EXPECT_EQ(LastBoxText(), SystemBox("GGphcs:Cstr3:E001"));
  EXPECT_EQ(noBitmap.GetNative(), nullptr);
  EXPECT_EQ(StrDescribeGGraphicsOrNull(nullptr), "<null>");
}

TEST(GdiplusGraphics, MatricesTurnAboutTheCentre) {
  // Sends a single point through a matrix made for the rectangle and angle, so the expectations
  // can be stated as plain coordinates.
  auto mapped = [](const FRect& rect, double radians, GpPointF p) {
    GMatrix matrix(rect, FAngle(radians));
    GdipTransformMatrixPoints(matrix.GetNative(), &p, 1);
    return p;
  };
  const GpPointF same = mapped(FRect(0, 0, 20, 20), 0, GpPointF{7, 3});
  EXPECT_FLOAT_EQ(same.X, 7);
  EXPECT_FLOAT_EQ(same.Y, 3);
  // A quarter turn about the centre (10, 10): the point 10 to its right ends 10 above it, at (10,
  // 0). With y growing downwards this is anticlockwise on the screen.
  const GpPointF turned = mapped(FRect(0, 0, 20, 20), 1.5707963268, GpPointF{20, 10});
  EXPECT_NEAR(turned.X, 10, 1e-3);
  EXPECT_NEAR(turned.Y, 0, 1e-3);
}

TEST(GdiplusGraphics, RoundRectanglesUseTheCornerSize) {
  FApplication app;
  // The outline measures 100 x 50 for a rectangle of 101 x 51, one less each way, so it runs along
  // the last pixels inside.
  GGraphicsPath path(FRect(0, 0, 101, 51), 2);
  ASSERT_EQ(path.GetLastStatus(), Ok);
  GpRectF bounds{};
  GdipGetPathWorldBounds(path.GetNative(), &bounds, nullptr, nullptr);
  EXPECT_NEAR(bounds.X, 0, 1e-3);
  EXPECT_NEAR(bounds.Width, 100, 1e-3);
  EXPECT_NEAR(bounds.Height, 50, 1e-3);
  // The corner's arc lies in (72, 0, 28, 28): the outline passes (86, 0) and (100, 14), not the corner.
  BOOL inside = FALSE;
  // The corner's circle has its centre at (86, 14) and radius 14. The point (99, 1) is about 18.4
  // away and falls outside the rounding, while (90, 5) is about 9.8 away and lies inside.
  GdipIsVisiblePathPointI(path.GetNative(), 99, 1, nullptr, &inside);
  EXPECT_FALSE(inside);
  GdipIsVisiblePathPointI(path.GetNative(), 90, 5, nullptr, &inside);
  EXPECT_TRUE(inside);
  // With 0 the corners stay square, so a point right beside the corner counts as inside.
  GGraphicsPath plain(FRect(0, 0, 101, 51), 0);
  GdipIsVisiblePathPointI(plain.GetNative(), 100, 1, nullptr, &inside);
  EXPECT_TRUE(inside);
}

TEST(GdiplusGraphics, OutsideBandsLieAroundThePath) {
  FApplication app;
  graphics_testing::ColourDC image(40, 40);
  GGraphicsPath path(FRect(10, 10, 30, 30), 0);
  // A band 3 wide is drawn outside the left edge at x = 10. The pixel at 8 is therefore black,
  // while 12 and 20, inside the path, and 4, beyond the band, keep the white background.
  path.DrawOutside(image.dc, FColour(RGB(0, 0, 0), 255), 3);
  EXPECT_TRUE(LastBoxText().empty());
  EXPECT_EQ(image.dc->GetPixel(20, 20), RGB(255, 255, 255));
  EXPECT_EQ(image.dc->GetPixel(12, 20), RGB(255, 255, 255));
  EXPECT_EQ(image.dc->GetPixel(8, 20), RGB(0, 0, 0));
  EXPECT_EQ(image.dc->GetPixel(4, 20), RGB(255, 255, 255));
}
