// Text images: labels drawn large, slanted or turned, reduced into masks, and their extents,
// which must equal the images' sizes.
#include "graphics/text_image.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <thread>
#include <vector>

#include "foundation/point.h"
#include "foundation/rect.h"
#include "foundation/string_list.h"
#include "geo/angle.h"
#include "geo/geometry_constants.h"
#include "graphics/draw_font.h"
#include "graphics/gdiplus_bitmap.h"
#include "graphics/graphics_test_support.h"
#include "graphics/mono_image.h"
#include "platform/gdiplus/gdiplus.h"

namespace {

using graphics_testing::ColourDC;
using graphics_testing::GdiPlusApplication;
using graphics_testing::ShownSites;

constexpr ARGB kTextBlack = 0xFF000000u;
constexpr ARGB kTextWhite = 0xFFFFFFFFu;

ARGB WidePixel(const GBitmap& bitmap, int x, int y) {
  // Starts at 0, which is neither of the two constants above, so a read that leaves it untouched
  // cannot pass an exact comparison.
  ARGB pixel = 0;
  GdipBitmapGetPixel(bitmap.GetNative(), x, y, &pixel);
  return pixel;
}

// One channel is enough, since these drawings hold black, white and the greys between; 128 splits
// them halfway.
bool IsWideBlack(const GBitmap& bitmap, int x, int y) { return (WidePixel(bitmap, x, y) & 0xFFu) < 128; }

// The first black pixel of a row, or -1.
int FirstBlackOfRow(const GBitmap& bitmap, int y) {
  for (int x = 0; x < bitmap.GetSize().x; ++x) {
    if (IsWideBlack(bitmap, x, y)) return x;
  }
  return -1;
}

// A drawing at eight times: white, black in the columns from left to right.
FImage ExpandedBlock(int width, int height, int blackLeft, int blackRight) {
  FImage image(width, height, RGB(255, 255, 255), 255);
  for (int y = 0; y < height; ++y) {
    // The right bound is exclusive: 39 to 40 blackens column 39 alone.
    for (int x = blackLeft; x < blackRight; ++x) GdipBitmapSetPixel(image.GetBitmap()->GetNative(), x, y, kTextBlack);
  }
  return image;
}

class TextImage : public ::testing::Test {
 protected:
  // Declared before the font, so the application exists when the font is built and is still there
  // when the font goes.
  GdiPlusApplication started;
  // Height 12: 96 pixels at eight times; zoom ratio 3 / 2.
  FDrawFont font{812, "Label 12,Arial,12,400,,,(3,2)"};
};

// An empty list, a null list and a null font are each tried on the constructors and the extents.
// The empty list of reports at the end shows that the guards are silent.
TEST_F(TextImage, WithoutLinesOrFontThereIsNoImageAndTheExtentIsUndefined) {
  const FStringList none;
  const FStringList lines = FStringList::Of("Soaring");
  const FTextImage noLines(&none, &font, FPoint(0, 0), -0.2f, FALSE, 0);
  const FTextImage nullLines(nullptr, &font, FPoint(0, 0), FAngle(0.5), FALSE, 0);
  const FTextImage noFont(&lines, nullptr, FPoint(0, 0), -0.2f, FALSE, 0);
  EXPECT_EQ(noLines.GetBitmap(), nullptr);
  EXPECT_EQ(nullLines.GetBitmap(), nullptr);
  EXPECT_EQ(noFont.GetBitmap(), nullptr);
  EXPECT_TRUE(FTextImage::GetShearedExtent(&none, &font, FPoint(0, 0), 0, FALSE).IsUndefined());
  EXPECT_TRUE(FTextImage::GetTurnedExtent(&lines, nullptr, FPoint(0, 0), FAngle(1), FALSE).IsUndefined());
  EXPECT_TRUE(FTextImage::GetTurnedExtent(nullptr, &font, FPoint(0, 0), FAngle(1), FALSE).IsUndefined());
  EXPECT_EQ(FTextImage::MakeExpanded(&none, &font, FPoint(0, 0), 0), nullptr);
  EXPECT_TRUE(ShownSites().empty());
}

TEST_F(TextImage, AnEmptyTextIsReportedByTheMaskAndTheExpansion) {
  // One blank line is still a line, so the list passes the guard and the failure shows up later,
  // when the bitmap is created. The creation reports first and MakeExpanded second, which is the
  // order expected below.
  const FStringList blank = FStringList::Of("");
  const FTextImage label(&blank, &font, FPoint(0, 0), -0.2f, FALSE, 0);
  EXPECT_EQ(label.GetBitmap(), nullptr);
  EXPECT_EQ(ShownSites(), (std::vector<std::string>{"E0501 MonoBmp:Crte1:E001A", "E0505 TxtImg:MkeXpnd:E001"}));
}

TEST_F(TextImage, WithoutGdiPlusNothingIsMadeOrReported) {
  const FStringList lines = FStringList::Of("Soaring");
  started.app.ShutdownGdiPlus();
  const FTextImage slanted(&lines, &font, FPoint(0, 0), -0.2f, FALSE, 0);
  const FTextImage turned(&lines, &font, FPoint(0, 0), FAngle(1), FALSE, 0);
  // Started again before the checks, so the fixture is taken down with GDI+ running even if one of
  // them fails.
  started.app.StartGdiPlus();
  EXPECT_EQ(slanted.GetBitmap(), nullptr);
  EXPECT_EQ(turned.GetBitmap(), nullptr);
  // Extents need only the font and arithmetic, so they stay defined while GDI+ is down.
  EXPECT_FALSE(FTextImage::GetShearedExtent(&lines, &font, FPoint(0, 0), -0.2f, FALSE).IsUndefined());
  EXPECT_TRUE(ShownSites().empty());
}

TEST_F(TextImage, ReducedSizesRoundHalfAwayAndZoomByTheFontsRatio) {
  struct Case {
    FPoint wide;
    BOOL zoom;
    FPoint reduced;
  };
  // 803 / 8 is 100.375 and gives 100, while 804 / 8 is 100.5 and gives 101. In the same way 100 /
  // 8 = 12.5 gives 13, 3 / 8 gives 0 and 4 / 8 gives 1. Zoomed, 100 by 12 becomes 150 by 18.
  const Case cases[] = {{FPoint(800, 96), FALSE, FPoint(100, 12)}, {FPoint(803, 96), FALSE, FPoint(100, 12)},
                        {FPoint(804, 100), FALSE, FPoint(101, 13)}, {FPoint(3, 4), FALSE, FPoint(0, 1)},
                        {FPoint(800, 96), TRUE, FPoint(150, 18)}};
  for (const Case& c : cases) {
    EXPECT_EQ(FTextImage::GetReducedSize(c.wide, &font, c.zoom), c.reduced) << c.wide.x << " " << c.zoom;
  }
}

TEST_F(TextImage, TurnedBoundsHoldTheTurnedRectangleAtAnyAngle) {
  const FRect text(0, 0, 100, 20);
  struct Case {
    double angle;
    FRect bounds;
  };
  // The top-left corner is the fixed point, so the bounds move to negative coordinates. At a
  // quarter turn the far end (100, 0) goes to (0, -100), which makes the top -100 and the width
  // 20. A half turn gives the same bounds in both directions.
  const Case cases[] = {{0, text},
                        {kPi / 2, FRect(0, -100, 20, 0)},
                        {-kPi / 2, FRect(-20, 0, 0, 100)},
                        {kPi, FRect(-100, -20, 0, 0)},
                        {-kPi, FRect(-100, -20, 0, 0)},
                        {3 * kPi / 4, FRect(-71, -85, 14, 0)}};
  for (const Case& c : cases) EXPECT_EQ(FTextImage::GetTurnedBounds(text, FAngle(c.angle)), c.bounds) << c.angle;
  // Within a quarter turn they are the geometry's turned rectangle.
  for (const double angle : {0.3, -1.1, 1.5}) {
    // RotateRect serves as an independent result to compare with, here for angles below a quarter
    // turn in size.
    EXPECT_EQ(FTextImage::GetTurnedBounds(text, FAngle(angle)), FAngle(angle).RotateRect(text)) << angle;
  }
}

TEST_F(TextImage, SlantedBandsStartAtOneAndMoveLeftDownTheRows) {
  // Black across its full width, so the first black pixel of a row marks the text's left edge
  // there.
  const FImage block = ExpandedBlock(40, 96, 0, 40);
  // Negative factor: 19 (19.2) columns more, the first row from x = 20, 0.2 pixel left a row.
  const auto slanted = FTextImage::MakeSlanted(block, -0.2f, 96, nullptr);
  ASSERT_NE(slanted, nullptr);
  EXPECT_EQ(slanted->GetSize(), FPoint(59, 96));
  EXPECT_EQ(FirstBlackOfRow(*slanted, 0), 20);
  // Row 50 lies 50 × 0.2 = 10 columns left of row 0, so 20 - 10 = 10. The tolerance of one pixel
  // allows for interpolation at the edge.
  EXPECT_NEAR(FirstBlackOfRow(*slanted, 50), 10, 1);
  EXPECT_NEAR(FirstBlackOfRow(*slanted, 95), 1, 1);
  // Column 58 is the last one, so the text fills the top row up to the right border.
  EXPECT_EQ(WidePixel(*slanted, 58, 0), kTextBlack);
  // Two bands of half the height slant as one: the shear is about the whole image's corner.
  const auto banded = FTextImage::MakeSlanted(block, -0.2f, 48, nullptr);
  ASSERT_NE(banded, nullptr);
  EXPECT_EQ(banded->GetSize(), FPoint(50, 96));
  EXPECT_EQ(FirstBlackOfRow(*banded, 0), 11);
  EXPECT_NEAR(FirstBlackOfRow(*banded, 40), 3, 1);
  // Positive factor: the left edge stays, rows move right.
  const auto forward = FTextImage::MakeSlanted(block, 0.2f, 96, nullptr);
  ASSERT_NE(forward, nullptr);
  EXPECT_EQ(forward->GetSize(), FPoint(59, 96));
  EXPECT_EQ(FirstBlackOfRow(*forward, 0), 1);
  // Row 95 has moved right by 19 from its start at 1.
  EXPECT_NEAR(FirstBlackOfRow(*forward, 95), 20, 1);
  // Upright: the text's own size from x = 1, so its last column is cut off.
  const FImage lastColumn = ExpandedBlock(40, 96, 39, 40);
  const auto upright = FTextImage::MakeSlanted(lastColumn, 0, 96, nullptr);
  ASSERT_NE(upright, nullptr);
  EXPECT_EQ(upright->GetSize(), FPoint(40, 96));
  EXPECT_EQ(FirstBlackOfRow(*upright, 10), -1);
  // With no slant the text still starts at x = 1, which leaves column 0 white.
  EXPECT_EQ(WidePixel(*FTextImage::MakeSlanted(block, 0, 96, nullptr), 0, 10), kTextWhite);
  // A line pitch below one pixel draws one band instead of never ending.
  const auto negativePitch = FTextImage::MakeSlanted(block, 0, -5, nullptr);
  ASSERT_NE(negativePitch, nullptr);
  // Black in row 95 shows that the single band reaches the bottom of the block.
  EXPECT_EQ(WidePixel(*negativePitch, 1, 95), kTextBlack);
  EXPECT_TRUE(ShownSites().empty());
}

TEST_F(TextImage, TurnedDrawingsStartAtTheCornerAndTurnCounterClockwise) {
  // Only the left quarter is black, so its place after the turn tells which way the text went.
  const FImage leftEnd = ExpandedBlock(40, 20, 0, 10);
  const auto level = FTextImage::MakeTurned(leftEnd, FAngle(0), nullptr);
  ASSERT_NE(level, nullptr);
  EXPECT_EQ(level->GetSize(), FPoint(40, 20));
  EXPECT_EQ(WidePixel(*level, 0, 5), kTextBlack);
  // Column 10 is the first white one, so at angle 0 the block is drawn without any shift.
  EXPECT_EQ(WidePixel(*level, 10, 5), kTextWhite);
  // A quarter turn: the text reads upwards, its left end at the bottom.
  const auto up = FTextImage::MakeTurned(leftEnd, FAngle(kPi / 2), nullptr);
  ASSERT_NE(up, nullptr);
  EXPECT_EQ(up->GetSize(), FPoint(20, 40));
  // The block's point (5, 10) goes to (10, -5) from the corner at (0, 40), which is (10, 35) in
  // the drawing.
  EXPECT_EQ(WidePixel(*up, 10, 35), kTextBlack);
  EXPECT_EQ(WidePixel(*up, 10, 5), kTextWhite);
  const auto down = FTextImage::MakeTurned(leftEnd, FAngle(-kPi / 2), nullptr);
  ASSERT_NE(down, nullptr);
  // Here the corner is at (20, 0), and the same point lands at (20 - 10, 5), near the top.
  EXPECT_EQ(WidePixel(*down, 10, 5), kTextBlack);
  EXPECT_EQ(WidePixel(*down, 10, 35), kTextWhite);
  EXPECT_TRUE(ShownSites().empty());
}

// Runs 3 texts, 3 spacings and 2 zoom settings with 3 slants and 6 angles each, 162 images in all.
// A change to either the drawing steps or the extent steps alone shows up here as a difference in
// size.
TEST_F(TextImage, ExtentsEqualTheSizesOfTheImages) {
  FStringList twoLines = FStringList::Of("Lake Constance");
  twoLines.AddTail("1234 m");
  // A usual name, a single narrow letter and two lines of different length, so the rounding is
  // tried on small and large blocks.
  const FStringList texts[] = {FStringList::Of("Wasserkuppe"), FStringList::Of("i"), twoLines};
  // The second and third pairs enlarge and shrink the gap between characters, and both add a line
  // gap, which enters the pitch and so the slant.
  const FPoint spacings[] = {FPoint(0, 0), FPoint(1, 2), FPoint(-1, 3)};
  const float shears[] = {0, 0.2f, -0.2f};
  const double angles[] = {0, 0.3, -1.1, kPi / 2, 2.5, -kPi};
  for (const FStringList& text : texts) {
    for (const FPoint& spacing : spacings) {
      for (const BOOL zoom : {FALSE, TRUE}) {
        // Names the combination in a failure message, since the loops would not show it otherwise.
        const std::string what = std::string(text.GetHead().GetString()) + " " + std::to_string(spacing.x) + "," +
                                 std::to_string(spacing.y) + " zoom " + std::to_string(zoom);
        for (const float shear : shears) {
          const FTextImage image(&text, &font, spacing, shear, zoom, 0);
          // Stops the test when no image was made, as there would be no size to compare.
          ASSERT_NE(image.GetBitmap(), nullptr) << what;
          EXPECT_EQ(FTextImage::GetShearedExtent(&text, &font, spacing, shear, zoom).Size(), image.GetSize())
              << what << " shear " << shear;
        }
        for (const double angle : angles) {
          const FTextImage image(&text, &font, spacing, FAngle(angle), zoom, 0);
          ASSERT_NE(image.GetBitmap(), nullptr) << what;
          EXPECT_EQ(FTextImage::GetTurnedExtent(&text, &font, spacing, FAngle(angle), zoom).Size(), image.GetSize())
              << what << " angle " << angle;
        }
      }
    }
  }
  EXPECT_TRUE(ShownSites().empty());
}

TEST_F(TextImage, LabelSizesFollowTheTextBlock) {
  const FStringList text = FStringList::Of("Wasserkuppe");
  const SIZE block = FTextImage::GetExpandedExtent(&text, &font, FPoint(0, 0));
  ASSERT_GT(block.cx, 0);
  EXPECT_EQ(FTextImage::GetLinePitch(&font, FPoint(0, 2)), FDrawFont::GetMetrics(&font, FALSE).tmHeight + 16);
  const FRect upright = FTextImage::GetShearedExtent(&text, &font, FPoint(0, 0), 0, FALSE);
  // For positive sizes, adding 4 before the whole-number division rounds half upwards: 100 gives
  // 104 / 8 = 13.
  EXPECT_EQ(upright, FRect(0, 0, (block.cx + 4) / 8, (block.cy + 4) / 8));
  // The widening depends on the size of the factor and not on its sign; the sign only decides on
  // which side the room is added.
  EXPECT_EQ(FTextImage::GetShearedExtent(&text, &font, FPoint(0, 0), 0.2f, FALSE),
            FTextImage::GetShearedExtent(&text, &font, FPoint(0, 0), -0.2f, FALSE));
  EXPECT_EQ(FTextImage::GetTurnedExtent(&text, &font, FPoint(0, 0), FAngle(0), FALSE), upright);

  const FTextImage level(&text, &font, FPoint(0, 0), FAngle(0), FALSE, 0);
  const FTextImage quarter(&text, &font, FPoint(0, 0), FAngle(kPi / 2), FALSE, 0);
  // A quarter turn swaps the sides, compared with the same label at angle 0.
  EXPECT_EQ(quarter.GetSize(), FPoint(level.GetSize().y, level.GetSize().x));
  // Black text, transparent around it, graded edges.
  const FTextImage slanted(&text, &font, FPoint(0, 0), -0.2f, FALSE, 0);
  ASSERT_NE(slanted.GetBitmap(), nullptr);
  int opaque = 0;
  int graded = 0;
  for (int y = 0; y < slanted.GetHeight(); ++y) {
    for (int x = 0; x < slanted.GetWidth(); ++x) {
      const BYTE a = slanted.GetOpacity(x, y);
      // Values above 200 count as solid ink and 1 to 199 as edges. Finding both shows that the
      // reduction kept full strokes and smoothed their borders.
      opaque += a > 200;
      graded += a > 0 && a < 200;
    }
  }
  EXPECT_GT(opaque, 10);
  EXPECT_GT(graded, 10);
  // With a negative factor the upper rows lie to the right and the lower ones to the left, so the
  // top-left and bottom-right corners stay free of ink.
  EXPECT_EQ(slanted.GetOpacity(0, 0), 0);
  EXPECT_EQ(slanted.GetOpacity(slanted.GetWidth() - 1, slanted.GetHeight() - 1), 0);
}

TEST_F(TextImage, ALabelMadeOnAWorkerThreadEqualsOneMadeHere) {
  FStringList text = FStringList::Of("Hahnweide");
  text.AddTail("EDST");
  // Finished before the thread starts, so the two labels do not use the shared font at the same
  // time.
  const FTextImage here(&text, &font, FPoint(1, 1), FAngle(0.4), FALSE, 0);
  std::unique_ptr<FTextImage> there;
  // The lambda works on this function's locals by reference. The join below must therefore come
  // before they are read and before they go out of scope.
  std::thread worker([&] { there = std::make_unique<FTextImage>(&text, &font, FPoint(1, 1), FAngle(0.4), FALSE, 0); });
  worker.join();
  ASSERT_NE(here.GetBitmap(), nullptr);
  // Equal sizes come first, because the loops below use the bounds of one mask to read both.
  ASSERT_EQ(there->GetSize(), here.GetSize());
  int differing = 0;
  for (int y = 0; y < here.GetHeight(); ++y) {
    for (int x = 0; x < here.GetWidth(); ++x) differing += here.GetOpacity(x, y) != there->GetOpacity(x, y);
  }
  EXPECT_EQ(differing, 0);
}

TEST_F(TextImage, SlantedAndTurnedLabelsDrawInColour) {
  FStringList text = FStringList::Of("Wasserkuppe");
  text.AddTail("950 m");
  const FTextImage slanted(&text, &font, FPoint(0, 0), -0.2f, FALSE, 0);
  const FTextImage turned(&text, &font, FPoint(0, 0), FAngle(0.6), FALSE, 0);
  ColourDC map(200, 140);
  constexpr COLORREF kInk = RGB(20, 60, 160);
  // The two labels go to opposite halves of the map, and the test ends here if either drawing does
  // not return 1.
  ASSERT_EQ(slanted.DrawTintedWhole(map.dc, FPoint(10, 10), kInk), 1);
  ASSERT_EQ(turned.DrawTintedWhole(map.dc, FPoint(110, 20), kInk), 1);
  // Saves the drawing for viewing when the variable names a folder; the checks below do not depend
  // on it.
  if (const char* folder = std::getenv("SKORVELAN_SAVE_PNG")) {
    map.image.SavePng(std::string(folder) + "/text_images.png");
  }
  int inked = 0;
  for (int y = 0; y < 140; ++y) {
    for (int x = 0; x < 200; ++x) {
      const COLORREF pixel = map.image.At(x, y);
      // Over white, a pixel of opacity a has red 255 - 235a, which drops below 120 once a exceeds
      // about 0.57. Blue stays at 160 or more for any mix of ink and white, so the second test
      // turns away darker colours such as black.
      inked += GetRValue(pixel) < 120 && GetBValue(pixel) > 140;
    }
  }
  EXPECT_GT(inked, 20);
  // This point lies above and to the left of both labels, so it must still have the map's white.
  EXPECT_EQ(map.image.At(5, 5), RGB(255, 255, 255));
}

}  // namespace
