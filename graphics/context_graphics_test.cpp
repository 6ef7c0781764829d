// The graphics of a map drawing context, and lines drawn into images.
#include "graphics/context_graphics.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "foundation/rect.h"
#include "graphics/gdiplus_graphics.h"
#include "graphics/graphics_test_support.h"
#include "graphics/image.h"
#include "graphics/image_test_support.h"
#include "graphics/oro_context.h"
#include "graphics/plus_context.h"
#include "graphics/rect_plus_drawing.h"

namespace {

using graphics_testing::ColourDC;
using graphics_testing::GdiPlusApplication;
using graphics_testing::PixelOf;
using graphics_testing::ShownSites;

constexpr COLORREF kContextBack = RGB(0, 0, 255);

}  // namespace

TEST(ContextGraphics, TheTargetImageComesBeforeTheDeviceContext) {
  GdiPlusApplication started;
  ColourDC screen(8, 8, kContextBack);
  FImage image(8, 8, RGB(0, 0, 0), 0);
  ROroContext context(screen.dc);
  context.SetTargetImage(&image);
  {
    // The inner scope ends the graphics before the pixels are read back.
    FGraphics both(&context);
    ASSERT_NE(both.GetGraphics(), nullptr);
    EXPECT_EQ(both.GetGraphics()->Clear(0xFFFF0000u), Ok);
  }
  EXPECT_EQ(PixelOf(image, 4, 4), 0xFFFF0000u);
  // All 64 pixels of the 8 by 8 screen keep their colour, so the clear went to the image alone.
  EXPECT_EQ(screen.image.Count(kContextBack), 64);
  // Without an image the same context falls back to its DC, so the next clear must land on the
  // screen.
  context.SetTargetImage(nullptr);
  {
    FGraphics onScreen(&context);
    ASSERT_NE(onScreen.GetGraphics(), nullptr);
    EXPECT_EQ(onScreen.GetGraphics()->Clear(0xFF00FF00u), Ok);
  }
  EXPECT_EQ(screen.image.At(4, 4), RGB(0, 255, 0));
  EXPECT_TRUE(ShownSites().empty());

  const FGraphics none(nullptr);
  EXPECT_EQ(none.GetGraphics(), nullptr);
  EXPECT_TRUE(ShownSites().empty());
  // Unlike the null context above, a context with neither target must be reported.
  ROroContext neither;
  const FGraphics nothing(&neither);
  EXPECT_EQ(nothing.GetGraphics(), nullptr);
  EXPECT_EQ(ShownSites(), std::vector<std::string>{"E0505 FGphcs:Cstr:E001"});
}

TEST(ContextGraphics, LinesAreDrawnIntoImages) {
  GdiPlusApplication started;
  FImage image(10, 10, RGB(0, 0, 0), 0);
  FPlusContext context;
  context.PushPenColour(RGB(255, 0, 0));
  context.PushFlags(0);  // aliased
  // The rectangle carries the line's two ends, (2, 5) and (8, 5), so (4, 5) lies on the line and
  // (4, 3), two rows away, stays clear.
  DrawLinePlus(FRect(2, 5, 8, 5), &image, &context);
  EXPECT_EQ(PixelOf(image, 4, 5), 0xFFFF0000u);
  EXPECT_EQ(PixelOf(image, 4, 3), 0u);
  // The cast gives the null pointer its image type; the call must return without a report.
  DrawLinePlus(FRect(2, 2, 8, 2), static_cast<FImage*>(nullptr), &context);
  EXPECT_TRUE(ShownSites().empty());
  // A graphics needs an image with a bitmap.
  const FImage empty;
  // The object itself exists, but without a native graphics, and its constructor reports once.
  const GGraphics onEmpty(&empty);
  EXPECT_EQ(onEmpty.GetNative(), nullptr);
  EXPECT_EQ(ShownSites(), std::vector<std::string>{"E0505 GGphcs:Cstr4:E001"});
}
