// Symbol images: layers composed from the document's symbol shapes, the cells they take, the
// stop at a missing shape, the capture, drawing.
#include "graphics/symbol_image.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "foundation/colour_list.h"
#include "foundation/dword_list.h"
#include "foundation/dword_option.h"
#include "foundation/integer_list.h"
#include "foundation/point.h"
#include "foundation/ularge_list.h"
#include "geo/angle.h"
#include "graphics/graphics_test_support.h"
#include "graphics/image_test_support.h"
#include "graphics/symbol_test_support.h"

namespace symbol_image_tests {

using graphics_testing::ColourDC;
using graphics_testing::PixelOf;
using graphics_testing::ShownSites;
namespace ink = graphics_testing::ink;

constexpr ARGB kRedLayer = 0xFFFF0000u;

// A file that cannot be opened gives an empty text.
std::string FileText(const std::string& path) {
  std::stringstream text;
  text << std::ifstream(path).rdbuf();
  return text.str();
}

// Full opacity for each colour leaves a layer's opacity to the shape's cell alone.
FColourList Colours(std::initializer_list<COLORREF> colours) {
  FColourList list;
  for (COLORREF colour : colours) list.AddColour(colour, 255);
  return list;
}

void SetCaptures(bool symbols, bool alpha) {
  FFlagOption(CString("REPORTS,Image,0,sym")).Set(symbols);
  FFlagOption(CString("REPORTS,Image,0,alpha")).Set(alpha);
}

class SymbolImage : public ::testing::Test {
 protected:
  SymbolImage() {
    // Graded cells have opacity 5 * side, so a pixel's alpha tells which cell was taken: 115 for
    // 23, 95 for 19. The document owns the set from here on.
    symbols.document.AddSymbolShape(new graphics_testing::SquareSet(10, {45, 37, 31, 27, 23, 19, 15, 11, 9}, true));
  }
  // The switches are cleared for the next test while the program member still exists, as members
  // are destroyed after this body.
  ~SymbolImage() override { SetCaptures(false, false); }
  graphics_testing::CaptureProgram program;
  // Declared after program, whose application it needs both when built and when destroyed.
  graphics_testing::SymbolDocument symbols{program.app};
  const FItem identity{7, "sym"};
};

TEST_F(SymbolImage, WithoutShapeIdsItIsTransparentAtItsSize) {
  const FSymbolImage image(identity, 20, FDWORDList(), FIntegerList(), FColourList(), FULargeList());
  ASSERT_EQ(image.GetSize(), FPoint(20, 20));
  for (int y = 0; y < 20; ++y) {
    for (int x = 0; x < 20; ++x) ASSERT_EQ(PixelOf(image, x, y) >> 24, 0u) << x << "," << y;
  }
  EXPECT_TRUE(ShownSites().empty());
}

TEST_F(SymbolImage, EachLayerTakesTheCellOfItsSizeCentredAndCut) {
  const FSymbolImage image(identity, 20, FDWORDList::OfValues(10, 10), FIntegerList::FromValues(0, 4),
                           Colours({ink::kRed, ink::kBlue}), FULargeList());
  // The 23 cell (opacity 115) at -1: its ring falls outside, so every pixel is covered.
  for (auto [x, y] : {std::pair{0, 0}, {19, 19}, {0, 19}, {1, 1}, {19, 10}}) {
    // The points lie outside the second cell or on its transparent ring, so they show the red
    // layer alone.
    EXPECT_EQ(PixelOf(image, x, y), (115u << 24) | 0xFF0000u) << x << "," << y;
  }
  // The 19 cell (opacity 95) at 1, its ring on rows and columns 1 and 19: blue over red.
  const ARGB inner = PixelOf(image, 10, 10);
  // Blue at 95 lets through 160/255 of the red layer's 115, which is 72, so the result is about
  // 167. The tolerance allows for rounding in the blend.
  EXPECT_NEAR(static_cast<int>(inner >> 24), 95 + 115 * 160 / 255, 2);
  // Blue contributes 95 of that opacity and red only 72.
  EXPECT_GT(inner & 0xFF, (inner >> 16) & 0xFF);
  // (2,2) is the first pixel inside the ring, so the cell's interior is uniform up to its edge.
  EXPECT_EQ(PixelOf(image, 2, 2), inner);
  EXPECT_TRUE(ShownSites().empty());
}

TEST_F(SymbolImage, LayersBeyondTheColoursAreInvisibleAndOffsetsShiftLayers) {
  const FSymbolImage two(identity, 20, FDWORDList::OfValues(10, 10), FIntegerList::FromValues(0, 4),
                         Colours({ink::kRed, ink::kBlue}), FULargeList());
  // The third layer has an inset but no colour left. It must leave each pixel as the two layers
  // made it.
  const FSymbolImage three(identity, 20, FDWORDList::OfValues(10, 10, 10), FIntegerList::FromValues(0, 4, 8),
                           Colours({ink::kRed, ink::kBlue}), FULargeList());
  for (int y = 0; y < 20; ++y) {
    for (int x = 0; x < 20; ++x) ASSERT_EQ(PixelOf(two, x, y), PixelOf(three, x, y)) << x << "," << y;
  }
  // One offset per layer: the red one stays and the blue one moves 3 right and 2 up.
  FULargeList offsets;
  offsets.AddNew(0, 0);
  offsets.AddNew(3, -2);
  const FSymbolImage shifted(identity, 20, FDWORDList::OfValues(10, 10), FIntegerList::FromValues(0, 4),
                             Colours({ink::kRed, ink::kBlue}), offsets);
  // (5,1) less the offset (3,-2) is (2,3) in the unshifted picture.
  EXPECT_EQ(PixelOf(shifted, 5, 1), PixelOf(two, 2, 3));
  // The ring's left column moves from 1 to 4 and lets the red through.
  EXPECT_EQ(PixelOf(shifted, 4, 10), (115u << 24) | 0xFF0000u);  // the shifted ring
}

TEST_F(SymbolImage, AMissingShapeStopsTheLayersAndTheCapture) {
  SetCaptures(true, true);
  // 88 names no shape in the document. The layer after it is valid and has a colour, so only the
  // stop keeps it out.
  const FSymbolImage image(identity, 20, FDWORDList::OfValues(10, 88, 10), FIntegerList(),
                           Colours({ink::kRed, ink::kBlue, ink::kGreen}), FULargeList());
  // Opacity 115 and pure red mean that just the first layer was drawn.
  EXPECT_EQ(PixelOf(image, 10, 10), (115u << 24) | 0xFF0000u);
  ASSERT_EQ(ShownSites().size(), 1u);
  EXPECT_NE(ShownSites()[0].find("SymbImg:Cstr:E001"), std::string::npos);
  // Both switches are on, yet an incomplete image is not captured.
  EXPECT_EQ(FileText(program.folder.File("log.txt")).find("sym - "), std::string::npos);

  // The same switches with a complete image give a file named after the identity and the size.
  const FSymbolImage complete(identity, 20, FDWORDList::OfValues(10), FIntegerList(), Colours({ink::kRed}),
                              FULargeList());
  const std::string capture = program.folder.File("sym - [20].bmp");
  EXPECT_NE(FileText(program.folder.File("log.txt")).find(capture), std::string::npos);
  // Captured over opaque white.
  const auto bytes = graphics_testing::FileBytes(capture);
  // A file header of 14 bytes, an info header of 40 and 20 * 20 pixels of 4 bytes make 1654.
  ASSERT_EQ(bytes.size(), 14u + 40 + 4u * 20 * 20);
  // The fourth byte of the first pixel is its alpha.
  EXPECT_EQ(bytes[14 + 40 + 3], 0xFF);

  // One switch without the other captures nothing. The new name keeps the "sym - " entry already
  // in the log from matching.
  SetCaptures(true, false);
  const FSymbolImage quiet({8, "quiet"}, 20, FDWORDList::OfValues(10), FIntegerList(), Colours({ink::kRed}),
                           FULargeList());
  EXPECT_EQ(FileText(program.folder.File("log.txt")).find("quiet - "), std::string::npos);
}

TEST_F(SymbolImage, DrawsCentredOnDefinedPointsOnly) {
  const FSymbolImage image(identity, 20, FDWORDList::OfValues(10), FIntegerList(), Colours({ink::kRed}),
                           FULargeList());
  ColourDC target(40, 40);
  EXPECT_EQ(image.Draw(target.dc, FPoint(-147483648, 5)), 0);
  // All 1600 pixels are still white, so the refused call painted nothing.
  EXPECT_EQ(target.image.Count(ink::kWhite), 40 * 40);
  EXPECT_TRUE(ShownSites().empty());
  EXPECT_EQ(image.Draw(target.dc, FPoint(20, 20)), 1);
  const RECT box = target.image.InkBox(ink::kWhite);
  // A side of 20 centred on 20 runs from 10 to 30. The first cell's ring falls outside the image,
  // so the ink reaches its edges.
  EXPECT_EQ(FRect(box), FRect(10, 10, 30, 30));
  EXPECT_EQ(image.Draw(nullptr, FPoint(20, 20)), 0);
  ASSERT_EQ(ShownSites().size(), 1u);
  EXPECT_NE(ShownSites()[0].find("SymbImg:Draw:E001"), std::string::npos);

  // Clears the report of the Draw call above, so that the checks below see only those of
  // DrawRotated.
  program.app.ClearLastErrorSite();
  platform::testing::ResetModalScript();
  EXPECT_EQ(image.DrawRotated(target.dc, FPoint(-147483648, 5), FAngle(1.0)), 0);
  EXPECT_TRUE(ShownSites().empty());
  EXPECT_EQ(image.DrawRotated(nullptr, FPoint(20, 20), FAngle(1.0)), 0);
  ASSERT_EQ(ShownSites().size(), 1u);
  EXPECT_NE(ShownSites()[0].find("SymbImg:Draw2:E001"), std::string::npos);
  ColourDC turned(40, 40);
  // An eighth of a turn: the corners move out to 10 * 1.414, about 14 from the centre, along the
  // axes.
  EXPECT_EQ(image.DrawRotated(turned.dc, FPoint(20, 20), FAngle(0.7853981634)), 1);
  EXPECT_NE(turned.image.At(20, 20), ink::kWhite);
  // 13 above the centre, which the unturned square, ending at 10, would not reach.
  EXPECT_NE(turned.image.At(20, 7), ink::kWhite);  // a corner turned up
  // The unturned square's corner is now outside the shape.
  EXPECT_EQ(turned.image.At(10, 10), ink::kWhite);

  // Size 0 yields no bitmap, so drawing returns 0 and the capture has no path.
  FSymbolImage empty(identity, 0, FDWORDList(), FIntegerList(), FColourList(), FULargeList());
  EXPECT_EQ(empty.Draw(target.dc, FPoint(20, 20)), 0);
  EXPECT_EQ(empty.Report("x"), CString());
}

}  // namespace symbol_image_tests
