// Symbol strips: the cell of each pixel-size level, colour rows, wrapping, the colour lists, and
// the strips 1070 and 1076 drawn masked with substituted colours.
#include "map/symbols_bitmap.h"

#include <gtest/gtest.h>

#include <cstdlib>

#include "foundation/colour_pair_list.h"
#include "graphics/graphics_test_support.h"
#include "graphics/oro_context.h"
#include "graphics/test_application.h"
#include "platform/gdi/cdc.h"

namespace {

using graphics_testing::ShownSites;

// This is the strip colour to be replaced; the strips test pairs it with the substitute, first
// colour to second.
constexpr COLORREF kYellow = RGB(255, 255, 0);
constexpr COLORREF kField = RGB(60, 140, 70);
constexpr COLORREF kSubstitute = RGB(230, 30, 30);

const FGridRect kStripView(FGridPoint(0, 100000), FGridPoint(100000, 0));

// A view at the metres per pixel.
ROroTransform ViewAt(double metresPerPixel) { return ROroTransform(kStripView, FScale(metresPerPixel), -1); }

class SymbolStrips : public ::testing::Test {
 protected:
  // The application member is built before this body runs, so the script is reset with the
  // application already in place.
  SymbolStrips() { platform::testing::ResetModalScript(); }
  FApplication app_;
};

TEST_F(SymbolStrips, EachLevelSelectsItsCell) {
  FSymbolsBitmap strip(1070);
  ASSERT_EQ(strip.GetSize(), FPoint(174, 39));
  // No cell is chosen until SelectSymbolSize has run.
  EXPECT_TRUE(strip.GetSourceRect().IsUndefined());
  // The five scales reach levels 0, 2, 3, 5 and 7; at level 2, for example, x = 39 + 31 = 70 and
  // the right edge is 70 + 27 = 97.
  const struct {
    double metres;
    FRect cell;
  } cases[] = {{10, FRect(0, 0, 39, 39)}, {20, FRect(70, 0, 97, 27)}, {50, FRect(97, 0, 120, 23)},
               {300, FRect(139, 0, 154, 15)}, {2000, FRect(165, 0, 174, 9)}};
  for (const auto& c : cases) {
    const ROroTransform view = ViewAt(c.metres);
    // Selecting a size reads just the pixel-size level, so the context needs no DC.
    const ROroContext context(nullptr, &view);
    strip.SelectSymbolSize(&context);
    EXPECT_EQ(strip.GetSourceRect(), c.cell) << c.metres;
  }
  const FSymbolSizes& sizes = strip.GetSizes();
  EXPECT_EQ(sizes.GetSize(8), FPoint(0, 0));
  EXPECT_EQ(sizes.GetSize(-1), FPoint(0, 0));
  // A count past the table stops at its end: all eight widths make 174, the strip's full width.
  EXPECT_EQ(sizes.SumWidths(20), 174);
  EXPECT_EQ(sizes.GetOffset(3, TRUE), FPoint(97, 39));
  EXPECT_EQ(sizes.GetOffset(7, FALSE), FPoint(165, 0));
}

TEST_F(SymbolStrips, ANarrowBitmapWrapsTheCell) {
  graphics_testing::ColourDC canvas;
  FSymbolsBitmap strip(0);
  // Resource 0 loads nothing, so the bitmap gets its size here; without one, SelectSymbolSize
  // would leave the source undefined.
  ASSERT_TRUE(strip.Create(canvas.dc, FRect(0, 0, 100, 39)));
  const ROroTransform view = ViewAt(150);  // level 4: the widths before it sum to 120
  const ROroContext context(nullptr, &view);
  strip.SelectSymbolSize(&context);
  // 120 % 100 = 20, and the level's 19 pixels end at 39.
  EXPECT_EQ(strip.GetSourceRect(), FRect(20, 0, 39, 19));
}

TEST_F(SymbolStrips, ColourListsTakeBothColoursOfEachPair) {
  FSymbolsBitmap strip(0);
  FColourPairList pairs;
  pairs.AddPair(RGB(1, 0, 0), RGB(2, 0, 0));
  pairs.AddPair(RGB(3, 0, 0), RGB(4, 0, 0));
  pairs.AddPair(RGB(5, 0, 0), RGB(6, 0, 0));
  // This pair must be gone afterwards, because SetNormalColours empties the list before it fills
  // it.
  strip.AddNormalPair(RGB(9, 9, 9), RGB(8, 8, 8));
  strip.SetNormalColours(pairs);
  // A copy, since taking colours off the head uses the list up and the strip hands out a const
  // reference.
  FColourList normal(strip.GetNormalColours());
  ASSERT_EQ(normal.GetCount(), 6);
  for (BYTE red = 1; red <= 6; ++red) EXPECT_EQ(normal.RemoveHeadRGB(), RGB(red, 0, 0));
  strip.AddSelectedPair(RGB(7, 0, 0), RGB(8, 0, 0));
  strip.AddThirdPair(RGB(7, 0, 0), RGB(8, 0, 0));
  EXPECT_EQ(strip.GetSelectedColours().GetCount(), 2);
  EXPECT_EQ(strip.GetThirdColours().GetCount(), 2);
}

TEST(SymbolStripTrace, SizesSourceAndTheThreeColourLists) {
  messages_testing::LoggedApplication logged;
  FSymbolsBitmap strip(0);
  strip.AddNormalPair(RGB(255, 255, 0), RGB(255, 0, 0));
  EXPECT_EQ(strip.Trace("kept"), "kept");
  const auto lines = logged.LogLines();
  // The strip's lines are counted back from the end, as the log may hold earlier ones; with fewer
  // than four, the unsigned subtraction below would wrap.
  ASSERT_GE(lines.size(), 4u);
  const std::string sizes = lines[lines.size() - 4];
  EXPECT_NE(sizes.find("symbol sizes [39] [31] [27] [23] [19] [15] [11] [9]"), std::string::npos) << sizes;
  // The bytes run opacity, blue, green, red, so RGB(255, 0, 0) reads xFF0000FF.
  EXPECT_NE(lines[lines.size() - 3].find("normal [xFF00FFFF] [xFF0000FF]"), std::string::npos)
      << lines[lines.size() - 3];
  EXPECT_NE(lines[lines.size() - 2].find("selected"), std::string::npos);
  EXPECT_NE(lines.back().find("third"), std::string::npos);
}

TEST_F(SymbolStrips, ColourRowsLieACellHeightApartAndOutsideIsADefinitionError) {
  graphics_testing::ColourDC canvas(120, 120, kField);
  FSymbolsBitmap strip(0);
  // Three rows of 39 pixels make the height 117, so rows 0 to 2 exist and row 3 does not.
  ASSERT_TRUE(strip.Create(canvas.dc, FRect(0, 0, 174, 117)));
  {
    // Row 2 of the level-0 cell in red, the rest grey.
    CDC memory;
    memory.CreateCompatibleDC(canvas.dc);
    CBitmap* previous = memory.SelectObject(&strip);
    memory.FillSolidRect(0, 0, 174, 117, FBitmap::kKeyColour);
    // Row 2 spans y 78 to 117, so the red square from (5, 83) to (34, 112) leaves a grey margin of
    // five pixels around it.
    memory.FillSolidRect(5, 83, 29, 29, kSubstitute);
    // The strip has to leave this DC before it is drawn, because GDI lets a bitmap be selected
    // into one DC at a time.
    memory.SelectObject(previous);
  }
  const ROroTransform view = ViewAt(10);
  ROroContext context(canvas.dc, &view);
  strip.SelectSymbolSize(&context);
  strip.Draw(&context, FRect(40, 40, 80, 80), FALSE, FALSE, 2);
  EXPECT_EQ(canvas.image.At(60, 60), kSubstitute) << "row 2 (0, 78, 39, 117) centred on (60, 60)";
  // This point lies in the cell's grey margin, outside the red square.
  EXPECT_EQ(canvas.image.At(41, 41), kField) << "the key grey leaves the background";
  EXPECT_TRUE(strip.HasMasks()) << "kept for the pass";
  EXPECT_EQ(ShownSites(), std::vector<std::string>{});

  // Row 3 would start at y = 117, just below the bitmap; Draw reports it and returns before the
  // release that was asked for.
  strip.Draw(&context, FRect(40, 40, 80, 80), FALSE, TRUE, 3);
  EXPECT_EQ(ShownSites(), std::vector<std::string>{"E0508 SymBmp:Drw:E001"});
  EXPECT_TRUE(strip.HasMasks()) << "an error keeps the masks";
  // Row 0 lies inside the bitmap, so this draw reaches the release.
  strip.Draw(&context, FRect(40, 40, 80, 80), FALSE, TRUE, 0);
  EXPECT_FALSE(strip.HasMasks()) << "released after the draw";
}

TEST_F(SymbolStrips, TheStripsDrawMaskedWithTheLayersColours) {
  graphics_testing::ColourDC canvas(440, 100, kField);
  const ROroTransform view = ViewAt(10);
  ROroContext context(canvas.dc, &view);
  FColourPairList pairs;
  pairs.AddPair(kYellow, kSubstitute);
  const int resources[] = {1070, 1076};
  for (int s = 0; s < 2; ++s) {
    FSymbolsBitmap strip(resources[s]);
    // The colours go in before the first draw, which builds the masks from them.
    strip.SetNormalColours(pairs);
    // Every level's cell in a row, the largest first.
    LONG x = 10;
    // Level 1 is left out, and the 0 in its place in the table of scales is never used.
    for (int level : {0, 2, 3, 4, 5, 6, 7}) {
      const double metres[] = {10, 0, 20, 50, 150, 300, 600, 2000};
      const ROroTransform levelView = ViewAt(metres[level]);
      const ROroContext levelContext(nullptr, &levelView);
      // The level comes from this context alone; the drawing context stays at 10 metres per pixel,
      // as Draw takes the cell already selected.
      strip.SelectSymbolSize(&levelContext);
      const LONG size = strip.GetSourceRect().Size().x;
      // The second strip starts 45 pixels lower, which clears the first one's tallest cell of 39.
      const FRect pixels(x, 10 + 45 * s, x + size, 10 + 45 * s + size);
      // Without release, the masks built for the first cell serve all seven, since they cover the
      // whole strip and not one size.
      strip.Draw(&context, pixels, FALSE, FALSE, 0);
      const FPoint centre = pixels.Centre();
      // The centre must carry the replacement colour, while the two corners checked next are key
      // grey in the cell and so keep the background.
      EXPECT_EQ(canvas.image.At(centre.x, centre.y), kSubstitute) << resources[s] << " " << level;
      EXPECT_EQ(canvas.image.At(pixels.left, pixels.top), kField) << resources[s] << " " << level;
      EXPECT_EQ(canvas.image.At(pixels.right - 1, pixels.bottom - 1), kField) << resources[s] << " " << level;
      x += size + 12;
    }
    strip.ReleaseMasks();
  }
  // The picture is written only when the environment variable names a folder; the checks do not
  // depend on it.
  if (const char* folder = std::getenv("SKORVELAN_SAVE_PNG")) {
    canvas.image.SavePng(std::string(folder) + "/symbol_strips.png", 3);
  }
  // These counts cover the whole canvas, so they also catch stray pixels that the centre and
  // corner samples miss.
  EXPECT_EQ(canvas.image.Count(FBitmap::kKeyColour), 0) << "no grey of the cells shows";
  EXPECT_EQ(canvas.image.Count(kYellow), 0) << "every yellow substituted";
  EXPECT_EQ(ShownSites(), std::vector<std::string>{});
}

}  // namespace
