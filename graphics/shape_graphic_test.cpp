// Shape graphics: layers drawn from the document's symbol shapes, their sizes, colours and
// offsets; the shadow offsets.
#include "graphics/shape_graphic.h"

#include <gtest/gtest.h>

#include "foundation/point.h"
#include "geo/angle.h"
#include "graphics/graphics_test_support.h"
#include "graphics/image_test_support.h"
#include "graphics/plus_context.h"
#include "graphics/symbol_test_support.h"

namespace shape_graphic_tests {

using graphics_testing::ColourDC;
using graphics_testing::ShownSites;
namespace ink = graphics_testing::ink;

// The document holds one shape, identifier 10, and the target starts white. The document is built
// from the application, so program must stay declared before symbols.
class ShapeGraphic : public ::testing::Test {
 protected:
  ShapeGraphic() {
    // Sides 21 and 11, opaque inside a transparent ring.
    symbols.document.AddSymbolShape(new graphics_testing::SquareSet(10, {21, 11}, false));
  }
  graphics_testing::CaptureProgram program;
  graphics_testing::SymbolDocument symbols{program.app};
  ColourDC target{40, 40};
};

TEST_F(ShapeGraphic, EmptyListsDrawNothingAndGiveTheSizeBack) {
  const FShapeGraphic graphic{FDWORDList(), FIntegerList(), FColourList(), FSizeList()};
  // With no identifiers the loop never runs, so the size of 17 comes back untouched.
  EXPECT_EQ(graphic.DrawAtAngle(target.dc, FPoint(20, 20), 17, FAngle()), 17);
  EXPECT_EQ(target.image.Count(ink::kWhite), 40 * 40);
  // A null DC and an undefined point return before the lists are read, hence 0 instead of 17, and
  // neither is reported.
  EXPECT_EQ(graphic.DrawAtAngle(nullptr, FPoint(20, 20), 17, FAngle()), 0);
  EXPECT_EQ(graphic.DrawAtAngle(target.dc, FPoint(), 17, FAngle()), 0);
  EXPECT_TRUE(ShownSites().empty());
}

TEST_F(ShapeGraphic, LayersBeyondTheColoursAndOffsetsHaveNoColourAndNoOffset) {
  FColourList colours;
  colours.AddColour(ink::kRed, 255);
  FSizeList offsets;
  offsets.AddNew(5, 0);
  const FShapeGraphic graphic{FDWORDList::OfValues(10, 10), FIntegerList::FromValues(0, 10), colours, offsets};
  // The red 21 square centred on (25, 20); the 11 square centred on (20, 20) in the white of
  // no colour, its ring at x = 15 and 25.
  EXPECT_EQ(graphic.DrawAtAngle(target.dc, FPoint(20, 20), 21, FAngle()), 11);
  // The first layer asks for 21 - 0 and draws the 21 member; the second asks for 21 - 10 = 11 and
  // draws the 11 member over it.
  EXPECT_EQ(target.image.At(20, 20), ink::kWhite);
  // The small square's transparent ring lies here, so the red below shows through.
  EXPECT_EQ(target.image.At(25, 20), ink::kRed);
  EXPECT_EQ(target.image.At(33, 20), ink::kRed);
  // The large square spans x = 15 to 35, and its own transparent ring leaves the last column
  // white.
  EXPECT_EQ(target.image.At(35, 20), ink::kWhite);
  EXPECT_EQ(target.image.At(16, 12), ink::kRed);
  EXPECT_TRUE(ShownSites().empty());
}

TEST_F(ShapeGraphic, AMissingShapeIsReportedAndEndsTheLayersAtTheReducedSize) {
  FColourList colours;
  for (COLORREF colour : {ink::kRed, ink::kBlue, ink::kGreen}) colours.AddColour(colour, 255);
  const FShapeGraphic graphic{FDWORDList::OfValues(10, 77, 10), FIntegerList::FromValues(2, 3), colours, FSizeList()};
  // 21 - 2 asks for 19 and draws the member of 21, which is returned; 21 - 3 = 18 is then the size
  // when shape 77 is not found.
  EXPECT_EQ(graphic.DrawAtAngle(target.dc, FPoint(20, 20), 21, FAngle()), 18);
  EXPECT_EQ(target.image.At(20, 20), ink::kRed);
  // The third layer has a valid shape, but the loop has already ended, so its green is not drawn.
  EXPECT_EQ(target.image.Count(ink::kGreen), 0);
  ASSERT_EQ(ShownSites().size(), 1u);
  EXPECT_NE(ShownSites()[0].find("ShpGrphc:Draw2:E001"), std::string::npos);
}

TEST(ShadowOffsets, AreOnePixelOrTwoWhenTheContextZooms) {
  auto pairs = [](const FSizeList& list) {
    std::vector<std::pair<LONG, LONG>> values;
    // The low half of each entry is the horizontal displacement and the high half the vertical
    // one.
    for (int i = 0; i < list.GetCount(); ++i) values.emplace_back(list.GetPairAt(i)->GetLowInt(), list.GetPairAt(i)->GetHighInt());
    return values;
  };
  using Pairs = std::vector<std::pair<LONG, LONG>>;
  EXPECT_EQ(pairs(FShadowOffsets()), (Pairs{{1, 0}, {1, 1}, {0, 1}, {0, 0}}));
  FPlusContext context;
  // A context without the zoom flag must give the same list as no context at all.
  EXPECT_EQ(pairs(FShadowOffsets(&context)), (Pairs{{1, 0}, {1, 1}, {0, 1}, {0, 0}}));
  context.PushFlags(kPlusZoom);
  EXPECT_EQ(pairs(FShadowOffsets(&context)), (Pairs{{2, 0}, {2, 2}, {0, 2}, {0, 0}}));
}

}  // namespace shape_graphic_tests
