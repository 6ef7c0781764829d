// Alpha images: masks made of a size or reduced from a drawing, converted, softened, painted
// into, drawn tinted, and captured as grey pictures.
#include "graphics/alpha_image.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "foundation/point.h"
#include "foundation/rect.h"
#include "graphics/gdiplus_bitmap.h"
#include "graphics/gdiplus_colour.h"
#include "graphics/gdiplus_graphics.h"
#include "graphics/graphics_test_support.h"
#include "graphics/image_test_support.h"
#include "graphics/plus_context.h"
#include "platform/testing/harness.h"

namespace {

using graphics_testing::ColourDC;
using graphics_testing::FileBytes;
using graphics_testing::GdiPlusApplication;
using graphics_testing::Near;
using graphics_testing::PixelOf;
using graphics_testing::SetPixelOf;
using graphics_testing::ShownSites;

// A white drawing with a black disc in the box.
std::unique_ptr<GBitmap> DiscDrawing(int side, const FRect& box) {
  auto drawing = std::make_unique<GBitmap>(side, side, PixelFormat32bppARGB, RGB(255, 255, 255), 255);
  GGraphics graphics(drawing.get());
  GpSolidFill* brush = nullptr;
  GdipCreateSolidFill(0xFF000000u, &brush);
  GdipSetSmoothingMode(graphics.GetNative(), SmoothingModeAntiAlias);
  GdipFillEllipseI(graphics.GetNative(), reinterpret_cast<GpBrush*>(brush), box.left, box.top, box.right - box.left,
                   box.bottom - box.top);
  GdipDeleteBrush(reinterpret_cast<GpBrush*>(brush));
  return drawing;
}

bool SiteShown(const char* site) {
  for (const std::string& shown : ShownSites()) {
    if (shown.find(site) != std::string::npos) return true;
  }
  return false;
}

class AlphaImage : public ::testing::Test {
 protected:
  void Fresh() {
    platform::testing::ResetModalScript();
    started.app.ClearLastErrorSite();
  }
  GdiPlusApplication started;
};

TEST_F(AlphaImage, MadeOfASizeOrReducedFromADrawing) {
  const FAlphaImage sized(5, 3);
  EXPECT_EQ(sized.GetSize(), FPoint(5, 3));
  EXPECT_EQ(PixelOf(sized, 4, 2), 0u);
  for (auto [width, height, site] : {std::tuple{0, 3, "AlphaImg:Cstr1:E001A"}, {5, 0, "AlphaImg:Cstr1:E001B"}}) {
    Fresh();
    const FAlphaImage none(width, height);
    EXPECT_FALSE(none.HasPixels());
    EXPECT_EQ(ShownSites().size(), 1u);
    EXPECT_TRUE(SiteShown(site)) << site;
  }

  // 91 / 9 truncated: a 10 x 10 mask, opaque in the disc and transparent outside it.
  Fresh();
  const auto drawing = DiscDrawing(91, FRect(9, 9, 82, 82));
  const FAlphaImage reduced(drawing.get(), 9);
  ASSERT_EQ(reduced.GetSize(), FPoint(10, 10));
  EXPECT_EQ(PixelOf(reduced, 5, 5), 0xFF000000u);
  EXPECT_EQ(PixelOf(reduced, 0, 0), 0u);
  EXPECT_GT(reduced.GetOpacity(1, 5), 0);
  EXPECT_TRUE(ShownSites().empty());
  // A factor of 1 only converts.
  const FAlphaImage converted(drawing.get(), 1);
  EXPECT_EQ(converted.GetSize(), FPoint(91, 91));
  EXPECT_EQ(PixelOf(converted, 45, 45), 0xFF000000u);
  EXPECT_EQ(PixelOf(converted, 1, 1), 0u);
  for (LONG factor : {0L, -3L}) {
    Fresh();
    const FAlphaImage refused(drawing.get(), factor);
    EXPECT_FALSE(refused.HasPixels());
    EXPECT_TRUE(SiteShown("AlphaImg:Cstr2:E001C"));
  }
}

TEST_F(AlphaImage, ConversionsReadOnlyBlueAndInvertOpacityToGrey) {
  FAlphaImage image(5, 1);
  const ARGB drawn[] = {0xFFFFFFFFu, 0xFF0000FFu, 0xFF000000u, 0xFF123437u, 0x00FFFF00u};
  for (int x = 0; x < 5; ++x) SetPixelOf(image, x, 0, drawn[x]);
  ASSERT_EQ(image.ConvertToAlpha(), 1);
  // White and pure blue are transparent; black opaque; opacity 255 - blue, black channels.
  const ARGB mask[] = {0u, 0u, 0xFF000000u, 0xC8000000u, 0xFF000000u};
  for (int x = 0; x < 5; ++x) EXPECT_EQ(PixelOf(image, x, 0), mask[x]) << x;
  ASSERT_EQ(image.ConvertToGray(), 1);
  const ARGB grey[] = {0xFFFFFFFFu, 0xFFFFFFFFu, 0xFF000000u, 0xFF373737u, 0xFF000000u};
  for (int x = 0; x < 5; ++x) EXPECT_EQ(PixelOf(image, x, 0), grey[x]) << x;
  FAlphaImage none;
  EXPECT_EQ(none.ConvertToAlpha(), 0);
  EXPECT_EQ(none.ConvertToGray(), 0);
  EXPECT_TRUE(ShownSites().empty());

  // A bitmap locked elsewhere: the conversion is refused and the pixels stay.
  GBitmapData held;
  ASSERT_EQ(image.GetBitmap()->LockBits(GRect(FRect(0, 0, 5, 1)), ImageLockModeRead, PixelFormat32bppARGB, &held), Ok);
  EXPECT_EQ(image.ConvertToAlpha(), 0);
  image.GetBitmap()->UnlockBits(&held);
  EXPECT_TRUE(SiteShown("AlphaImg:CnvrtToAlpha:E001A"));
  EXPECT_EQ(PixelOf(image, 3, 0), 0xFF373737u);
}

TEST_F(AlphaImage, SofteningShrinksEdgesAndNeverSpreads) {
  FAlphaImage image(9, 5);
  // A 3 x 3 opaque block missing its top-left corner, a lone opaque pixel, and a transparent
  // pixel with colour.
  for (int y = 1; y <= 3; ++y) {
    for (int x = 1; x <= 3; ++x) SetPixelOf(image, x, y, 0xFF000000u);
  }
  SetPixelOf(image, 1, 1, 0u);
  SetPixelOf(image, 7, 2, 0xFF102030u);
  SetPixelOf(image, 5, 4, 0x00ABCDEFu);
  ASSERT_EQ(image.Soften(FRect(-5, -5, 50, 50)), 1);
  // The centre has exactly one transparent neighbour: S = 2040, S' = 1870, 207.
  EXPECT_EQ(PixelOf(image, 2, 2), 0xCF000000u);
  // A lone 255: S = 255, S' = 233, 25; its colour is kept.
  EXPECT_EQ(PixelOf(image, 7, 2), 0x19102030u);
  EXPECT_EQ(PixelOf(image, 5, 4), 0x00ABCDEFu);
  EXPECT_EQ(PixelOf(image, 1, 1), 0u);
  EXPECT_EQ(PixelOf(image, 0, 0), 0u);
  EXPECT_EQ(PixelOf(image, 6, 2), 0u);

  // A fully opaque neighbourhood keeps 255; the area's border counts as transparent.
  FAlphaImage solid(5, 5);
  ASSERT_EQ(solid.ClearGBitmap(RGB(0, 0, 0), 255), 1);
  ASSERT_EQ(solid.Soften(FRect(1, 1, 5, 5)), 1);
  EXPECT_EQ(PixelOf(solid, 3, 3), 0xFF000000u);
  EXPECT_EQ(PixelOf(solid, 0, 0), 0xFF000000u);  // outside the area
  // (1, 1) is the area's corner: 4 opaque of 9, 1020 × 11 / 12 / 9 = 103.
  EXPECT_EQ(solid.GetOpacity(1, 1), 103);

  // An area that misses the image: nothing, no report.
  EXPECT_EQ(solid.Soften(FRect(10, 10, 20, 20)), 0);
  EXPECT_EQ(solid.Soften(FRect(2, 2, 2, 4)), 0);
  EXPECT_EQ(FAlphaImage().Soften(FRect(0, 0, 5, 5)), 0);
  EXPECT_TRUE(ShownSites().empty());
}

// Softening agrees pixel for pixel with the colour's neighbour rule, read from the pixels before
// the pass, on a mottled image and an area that cuts it on every side.
TEST_F(AlphaImage, SofteningFollowsTheNeighbourRuleOfTheColour) {
  constexpr int kSide = 13;
  FAlphaImage image(kSide, kSide);
  unsigned seed = 7;
  for (int y = 0; y < kSide; ++y) {
    for (int x = 0; x < kSide; ++x) {
      seed = seed * 1103515245u + 12345u;
      const ARGB alpha = (seed >> 16) % 3 == 0 ? 0u : (seed >> 8) & 0xFFu;
      SetPixelOf(image, x, y, alpha << 24 | (seed & 0x00FFFFFFu));
    }
  }
  const FRect area(2, 1, 11, 12);
  for (int pass = 0; pass < 2; ++pass) {
    std::vector<ARGB> before(kSide * kSide);
    for (int y = 0; y < kSide; ++y)
      for (int x = 0; x < kSide; ++x) before[y * kSide + x] = PixelOf(image, x, y);
    // The area's pixels alone, packed as the pass sees them.
    const int width = area.right - area.left;
    std::vector<ARGB> inside;
    for (int y = area.top; y < area.bottom; ++y)
      for (int x = area.left; x < area.right; ++x) inside.push_back(before[y * kSide + x]);
    ASSERT_EQ(image.Soften(area), 1);
    for (int y = 0; y < kSide; ++y) {
      for (int x = 0; x < kSide; ++x) {
        GColour expected(before[y * kSide + x]);
        if (area.Contains(FPoint(x, y)) && expected.GetAlpha() != 0)
          expected.SetAlphaFromNeighbours(reinterpret_cast<const BYTE*>(inside.data()),
                                          FRect(0, 0, width, area.bottom - area.top), 4 * width,
                                          FPoint(x - area.left, y - area.top));
        ASSERT_EQ(PixelOf(image, x, y), expected.GetValue()) << pass << " " << x << "," << y;
      }
    }
  }
}

TEST_F(AlphaImage, PaintedIntoScaledOrInPart) {
  GBitmap red(2, 2, PixelFormat32bppARGB, RGB(255, 0, 0), 255);
  FAlphaImage image(8, 8);
  ASSERT_EQ(image.PaintBitmapAt(&red, FRect(4, 4, 8, 8), FRect(0, 0, 2, 2)), 1);
  EXPECT_EQ(PixelOf(image, 6, 6), 0xFFFF0000u);
  EXPECT_EQ(PixelOf(image, 1, 1), 0u);
  ASSERT_EQ(image.PaintBitmapScaled(&red), 1);
  EXPECT_EQ(PixelOf(image, 1, 1), 0xFFFF0000u);
  EXPECT_EQ(FAlphaImage().PaintBitmapScaled(&red), 0);
  EXPECT_TRUE(ShownSites().empty());
}

TEST_F(AlphaImage, TintedDrawsPaintTheColourAtEachPixelsOpacity) {
  FAlphaImage mask(3, 2);
  SetPixelOf(mask, 0, 0, 0xFF000000u);
  SetPixelOf(mask, 1, 0, 0x80000000u);
  ColourDC target(8, 8);
  constexpr COLORREF kInk = RGB(200, 30, 40);
  ASSERT_EQ(mask.DrawTinted(target.dc, FPoint(2, 3), FRect(0, 0, 3, 2), kInk), 1);
  EXPECT_EQ(target.image.At(2, 3), kInk);
  const COLORREF half = target.image.At(3, 3);
  EXPECT_NEAR(GetRValue(half), 227, 2);
  EXPECT_NEAR(GetGValue(half), 142, 2);
  EXPECT_NEAR(GetBValue(half), 147, 2);
  EXPECT_EQ(target.image.At(4, 3), RGB(255, 255, 255));
  EXPECT_EQ(target.image.At(2, 4), RGB(255, 255, 255));
  EXPECT_EQ(target.image.At(1, 3), RGB(255, 255, 255));
  // Part of the mask: its top-left pixel at the point.
  ASSERT_EQ(mask.DrawTintedWhole(target.dc, FPoint(5, 0), RGB(0, 0, 255)), 1);
  EXPECT_EQ(target.image.At(5, 0), RGB(0, 0, 255));

  // The context's pen colour, scaled by its opacity.
  FPlusContext context;
  context.PushPenColour(RGB(0, 0, 255));
  context.PushAlpha(128);
  ColourDC scaled(8, 8);
  ASSERT_EQ(mask.DrawTintedAlpha(scaled.dc, FPoint(0, 0), FRect(0, 0, 1, 1), &context), 1);
  const COLORREF blended = scaled.image.At(0, 0);
  EXPECT_NEAR(GetRValue(blended), 127, 2);
  EXPECT_EQ(GetBValue(blended), 255);
  EXPECT_EQ(scaled.image.At(1, 0), RGB(255, 255, 255));
  EXPECT_EQ(mask.DrawTintedAlpha(scaled.dc, FPoint(0, 0), FRect(0, 0, 1, 1), nullptr), 0);
  EXPECT_EQ(FAlphaImage().DrawTinted(target.dc, FPoint(0, 0), FRect(0, 0, 1, 1), kInk), 0);
  EXPECT_TRUE(ShownSites().empty());

  EXPECT_EQ(mask.DrawTinted(nullptr, FPoint(0, 0), FRect(0, 0, 1, 1), kInk), 0);
  EXPECT_EQ(mask.DrawTintedAlpha(nullptr, FPoint(0, 0), FRect(0, 0, 1, 1), &context), 0);
  EXPECT_EQ(ShownSites().size(), 2u);
  EXPECT_TRUE(SiteShown("AlphaImg:Draw2:E001"));
  EXPECT_TRUE(SiteShown("AlphaImg:Draw3:E001"));
}

// A reduced disc softened twice and drawn tinted: the edge is graded, the inside exact.
TEST_F(AlphaImage, ASoftenedTintedDiscIsExactInsideAndGradedAtItsEdge) {
  const auto drawing = DiscDrawing(240, FRect(24, 24, 216, 216));
  FAlphaImage disc(drawing.get(), 8);
  ASSERT_EQ(disc.GetSize(), FPoint(30, 30));
  ASSERT_EQ(disc.Soften(disc.GetRect()), 1);
  ASSERT_EQ(disc.Soften(disc.GetRect()), 1);
  ColourDC target(40, 40);
  constexpr COLORREF kInk = RGB(20, 90, 200);
  ASSERT_EQ(disc.DrawTintedWhole(target.dc, FPoint(5, 5), kInk), 1);
  if (const char* folder = std::getenv("SKORVELAN_SAVE_PNG")) {
    target.image.SavePng(std::string(folder) + "/alpha_disc_tinted.png");
  }
  EXPECT_EQ(target.image.At(20, 20), kInk);
  EXPECT_EQ(target.image.At(6, 6), RGB(255, 255, 255));
  // At the rim, between the ink and white.
  const COLORREF rim = target.image.At(5 + 3, 20);
  EXPECT_GT(GetRValue(rim), 20);
  EXPECT_LT(GetRValue(rim), 255);
  EXPECT_TRUE(ShownSites().empty());
}

TEST(AlphaImageCapture, TheMaskIsWrittenAsAGreyPicture) {
  graphics_testing::CaptureProgram program;
  ASSERT_TRUE(program.started);
  FAlphaImage mask(2, 2);
  for (int i = 0; i < 4; ++i) SetPixelOf(mask, i % 2, i / 2, 0xC8000000u);
  const CString path = mask.ReportImage("Mask");
  EXPECT_EQ(path, program.folder.File("Mask.bmp").c_str());
  const std::vector<BYTE> bytes = FileBytes(program.folder.File("Mask.bmp"));
  ASSERT_EQ(bytes.size(), 14u + 40 + 2 * 2 * 4);
  // Opaque grey 55 in every pixel (blue, green, red, opacity); the mask itself unchanged.
  EXPECT_EQ(std::vector<BYTE>(bytes.begin() + 54, bytes.begin() + 58), (std::vector<BYTE>{55, 55, 55, 255}));
  EXPECT_EQ(PixelOf(mask, 1, 1), 0xC8000000u);
  EXPECT_EQ(FAlphaImage().ReportImage("None"), "");
  EXPECT_TRUE(platform::testing::ShownMessageBoxes().empty());
}

}  // namespace
