// The anti-aliased grid: where its lines fall, its colour and opacity, spacings that draw
// nothing and refused lines.
#include <gtest/gtest.h>

#include "foundation/rect.h"
#include "graphics/graphics_test_support.h"
#include "graphics/image_test_support.h"
#include "graphics/plus_context.h"
#include "graphics/rect_plus_drawing.h"

namespace rect_grid_plus_tests {

using graphics_testing::ColourDC;
using graphics_testing::ShownSites;
namespace ink = graphics_testing::ink;

FPlusContext GridContext(LONG width, LONG spacing, int alpha) {
  FPlusContext context;
  context.PushStyle(width, spacing);
  context.PushPenColour(ink::kRed);
  context.PushAlpha(alpha);
  return context;
}

struct GridPlus : ::testing::Test {
  graphics_testing::GdiPlusApplication program;
  ColourDC target{120, 70};
};

TEST_F(GridPlus, LinesAreCentredWithTheLeftoverSplitOnBothSides) {
  const FPlusContext context = GridContext(1, 30, 255);
  ::GridPlus(FRect(10, 10, 110, 60), target.dc, &context);
  for (int x : {5, 35, 65, 95}) {
    EXPECT_EQ(target.image.At(10 + x, 10 + 25), ink::kRed) << x;
    EXPECT_EQ(target.image.At(10 + x + 1, 10 + 25), ink::kWhite) << x;
    EXPECT_EQ(target.image.At(10 + x - 1, 10 + 25), ink::kWhite) << x;
  }
  for (int y : {10, 40}) {
    EXPECT_EQ(target.image.At(10 + 20, 10 + y), ink::kRed) << y;
    EXPECT_EQ(target.image.At(10 + 20, 10 + y + 1), ink::kWhite) << y;
  }
  EXPECT_EQ(target.image.At(10 + 20, 10 + 25), ink::kWhite);
  // Nothing outside the rectangle: 4 columns of 50 and 2 rows of 100, crossing 8 times.
  EXPECT_EQ(target.image.Count(ink::kRed), 4 * 50 + 2 * 100 - 8);
  EXPECT_TRUE(ShownSites().empty());
}

TEST_F(GridPlus, TheContextsOpacityShowsTheBackgroundThrough) {
  const FPlusContext context = GridContext(1, 30, 128);
  ::GridPlus(FRect(10, 10, 110, 60), target.dc, &context);
  const COLORREF pixel = target.image.At(15, 35);
  EXPECT_EQ(GetRValue(pixel), 255);
  EXPECT_NEAR(GetGValue(pixel), 127, 2);
  EXPECT_NEAR(GetBValue(pixel), 127, 2);
}

TEST_F(GridPlus, SpacingsBelowOneDrawNothingAndRefusedLinesPaintNothing) {
  for (LONG spacing : {0, -1, -30}) {
    const FPlusContext context = GridContext(1, spacing, 255);
    ::GridPlus(FRect(10, 10, 110, 60), target.dc, &context);
  }
  EXPECT_EQ(target.image.Count(ink::kWhite), 120 * 70);
  EXPECT_TRUE(ShownSites().empty());

  struct Case {
    FRect rect;
    LONG width;
    const char* site;
  };
  // A pen the system refuses fails the first line; a rectangle narrower than the first
  // column's place (and the negative width) has no vertical line, so a horizontal one fails.
  for (const Case& c : {Case{FRect(10, 10, 110, 60), -1, "Rect:GridPlus:E001"},
                        Case{FRect(10, 10, 20, 60), -6, "Rect:GridPlus:E002"}}) {
    program.app.ClearLastErrorSite();
    platform::testing::ResetModalScript();
    const FPlusContext context = GridContext(c.width, 30, 255);
    ::GridPlus(c.rect, target.dc, &context);
    ASSERT_FALSE(ShownSites().empty());
    EXPECT_NE(ShownSites().back().find(c.site), std::string::npos) << ShownSites().back();
    EXPECT_EQ(target.image.Count(ink::kWhite), 120 * 70);
  }
}

}  // namespace rect_grid_plus_tests
