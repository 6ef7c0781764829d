// Rectangular images: the map document's definitions, holes cut by white rectangles, sets
// derived from another set, skipped rectangles and refused sizes.
#include "graphics/rectangular_image.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "foundation/dword_option.h"
#include "foundation/point.h"
#include "foundation/rect.h"
#include "graphics/graphics_test_support.h"
#include "graphics/image_test_support.h"
#include "graphics/symbol_test_support.h"

namespace rectangular_image_tests {

using graphics_testing::ShownSites;

// Pairs an identifier with its definition text, so that the tests can look up a set by number.
struct Definition {
  LONG identifier;
  const char* definition;
};

// The map document's sets painted on white, and the ghost cross cut out of the soft disc.
constexpr Definition kRectangularShapes[6] = {
    {21, "letterbox shape,(61,9),((500,500,1000,355,BS))"},
    {22, "column shape,(61,9),((500,500,355,1000,BS))"},
    {100, "solid cross shape,(45,9),((500,500,1000,161,BS),(500,500,161,1000,BS))"},
    {101, "thick cross shape,(45,9),((500,500,1000,161,BTX),(500,500,161,1000,BTX))"},
    {102,
     "hollow cross shape,(45,9),((500,500,1000,161,BTX),(500,500,161,1000,BTX),(500,500,1000,161,WT),(500,500,161,1000,"
     "WT))"},
    {103, "open cross shape,(61,9),((500,500,1000,161,B),(500,500,161,1000,B),(500,500,290,290,WS))"},
};

// The sizes field between the two commas is left empty, since a set derived from a base takes the
// base's sizes.
constexpr Definition kGhostCrossShape = {503, "ghost cross shape,,((500,500,1000,161,WTX),(500,500,161,1000,WTX))"};

// The alpha is the top byte of the 32-bit pixel: 255 where the shape is painted, 0 where it is
// clear.
BYTE AlphaAt(const FImage& image, int x, int y) { return graphics_testing::PixelOf(image, x, y) >> 24; }

// An identifier that is not in the table gives an empty text rather than an error, so a mistyped
// number shows up only in the checks that follow.
CString DefinitionOf(LONG identifier) {
  for (const Definition& shape : kRectangularShapes) {
    if (shape.identifier == identifier) return shape.definition;
  }
  return CString();
}

class RectangularImage : public ::testing::Test {
 protected:
  graphics_testing::CaptureProgram program;
};

TEST_F(RectangularImage, TheDocumentsDefinitionsBuildTheirSets) {
  graphics_testing::SymbolDocument symbols(program.app);
  for (const Definition& shape : kRectangularShapes) {
    symbols.document.AddSymbolShape(new FRectangularImage(shape.identifier, shape.definition));
  }
  struct Expected {
    LONG id;
    const char* name;
    int count;
  };
  // Only the first entry names its type, which is enough for the compiler to deduce the list. The
  // counts fit steps of two: 61 down to 9 gives 52 / 2 + 1 = 27 members, and 45 down to 9 gives 36
  // / 2 + 1 = 19.
  for (const Expected& e : {Expected{21, "letterbox shape", 27}, {22, "column shape", 27}, {100, "solid cross shape", 19},
                            {101, "thick cross shape", 19}, {102, "hollow cross shape", 19},
                            {103, "open cross shape", 27}}) {
    const FSilhouetteSet* set = symbols.document.GetSymbolShape(e.id);
    ASSERT_NE(set, nullptr) << e.id;
    EXPECT_EQ(set->GetNameRef(), CString(e.name));
    EXPECT_EQ(set->GetSizes().GetCount(), e.count) << e.name;
    // The strip is as high as its first member, the largest.
    EXPECT_EQ(set->GetHeight(), set->GetSizes().GetValueAt(0));
  }
  // The letterbox at 61: rows 20 to 40, columns 1 to 59 of the member.
  const FSilhouetteSet& letterbox = *symbols.document.GetSymbolShape(21);
  // The centre and two opposite corners of the bar. A height of 355 thousandths of the 59 usable
  // pixels is about 21, which are rows 20 to 40.
  for (auto [x, y] : {std::pair{30, 30}, {1, 20}, {59, 40}}) EXPECT_EQ(AlphaAt(letterbox, x, y), 255) << x << "," << y;
  // One pixel beyond each of the four sides: above, below, left and right.
  for (auto [x, y] : {std::pair{30, 19}, {30, 41}, {0, 30}, {60, 30}}) EXPECT_EQ(AlphaAt(letterbox, x, y), 0) << x << "," << y;
  // The column is the letterbox turned.
  const FSilhouetteSet& column = *symbols.document.GetSymbolShape(22);
  // The same bar with its axes exchanged: (30, 5) lies near its upper end and (19, 30) just left
  // of it.
  EXPECT_EQ(AlphaAt(column, 30, 5), 255);
  EXPECT_EQ(AlphaAt(column, 19, 30), 0);
  EXPECT_TRUE(ShownSites().empty());
}

TEST_F(RectangularImage, WhiteRectanglesCutHolesIntoTheCrosses) {
  // Hollow cross at 45: thick bars rows (columns) 15 to 29, white thin bars 19 to 25.
  const FRectangularImage hollow(102, DefinitionOf(102));
  // The points lie in the dark rims that the white bars leave, rows or columns 15 to 18 and 26 to
  // 29.
  for (auto [x, y] : {std::pair{10, 16}, {10, 28}, {16, 10}, {28, 35}}) EXPECT_EQ(AlphaAt(hollow, x, y), 255) << x << "," << y;
  // The first three points lie on the white bars' middle lines, (40, 19) on the first white row,
  // and (10, 12) outside both thick bars. The holes depend on the order in the definition: white
  // painted before the dark bars would be covered by them.
  for (auto [x, y] : {std::pair{10, 22}, {22, 22}, {22, 10}, {40, 19}, {10, 12}}) {
    EXPECT_EQ(AlphaAt(hollow, x, y), 0) << x << "," << y;
  }
  // Open cross at 61: bars 9 wide through 26 to 34, a white square over 22 to 38.
  const FRectangularImage open(103, DefinitionOf(103));
  // Points on the four arms' side of the gap; (30, 20) is just above the white square, which
  // starts at row 22.
  for (auto [x, y] : {std::pair{10, 30}, {30, 10}, {45, 30}, {30, 20}}) EXPECT_EQ(AlphaAt(open, x, y), 255) << x << "," << y;
  // The first three points lie inside the white square, with (30, 38) on its last row; (10, 10)
  // lies between the arms.
  for (auto [x, y] : {std::pair{30, 30}, {23, 30}, {30, 38}, {10, 10}}) EXPECT_EQ(AlphaAt(open, x, y), 0) << x << "," << y;
  // The solid cross has no hole.
  EXPECT_EQ(AlphaAt(FRectangularImage(100, DefinitionOf(100)), 22, 22), 255);
  EXPECT_TRUE(ShownSites().empty());
}

TEST_F(RectangularImage, ADerivedSetKeepsTheBasesSizesWithHolesWhereItsWhiteBarsLie) {
  // Two members of 21 and 11 pixels, which the derived set has to take over although its own
  // definition names no sizes.
  const graphics_testing::SquareSet base(10, {21, 11}, false);
  const FRectangularImage ghost(kGhostCrossShape.identifier, &base, kGhostCrossShape.definition);
  EXPECT_EQ(ghost.GetId(), 503);
  EXPECT_EQ(ghost.GetNameRef(), CString("ghost cross shape"));
  ASSERT_EQ(ghost.GetSizes().GetCount(), 2);
  EXPECT_EQ(ghost.GetSize(), base.GetSize());
  // Member 21: the bars, widened and clipped, cover rows and columns 7 to 13.
  for (auto [x, y] : {std::pair{3, 3}, {17, 17}, {3, 6}, {14, 3}}) EXPECT_EQ(AlphaAt(ghost, x, y), 255) << x << "," << y;
  // Rows 7 and 13 are the first and last of the bar, next to the points at row 6 and column 14
  // that stay solid. The border pixel (0, 0) is not reached by the painting, so its 0 comes from
  // the base.
  for (auto [x, y] : {std::pair{3, 10}, {10, 3}, {10, 10}, {3, 7}, {3, 13}, {0, 0}}) {
    EXPECT_EQ(AlphaAt(ghost, x, y), 0) << x << "," << y;
  }
  // Member 11 at 21: its bars cover rows and columns 4 to 6 of the member.
  EXPECT_EQ(AlphaAt(ghost, 21 + 2, 2), 255);
  // The members lie side by side in the strip, so x starts at 21 for the second one; row 5 is
  // inside its horizontal bar.
  EXPECT_EQ(AlphaAt(ghost, 21 + 2, 5), 0);
  EXPECT_EQ(AlphaAt(ghost, 21 + 5, 8), 0);
  EXPECT_TRUE(ShownSites().empty());

  // With no base nothing is copied, and the rectangles have no member to be painted into.
  const FRectangularImage nothing(503, nullptr, kGhostCrossShape.definition);
  EXPECT_EQ(nothing.GetSizes().GetCount(), 0);
  EXPECT_EQ(nothing.GetBitmap(), nullptr);
}

TEST_F(RectangularImage, RectanglesOutOfRangeOrWithoutAreaAreSkippedAndLaterOnesPainted) {
  for (const char* first : {"(5000,500,100,100,BX)", "(2000000000,500,100,100,B)"}) {
    // Each pass expects exactly one report, so what the pass before left behind has to be cleared.
    program.app.ClearLastErrorSite();
    platform::testing::ResetModalScript();
    // Equal largest and smallest sizes give a single member, so the bad rectangle is met, and
    // reported, once.
    const FRectangularImage set(7, CString("test shape,(99,99),(") + first + ",(500,500,1000,1000,B))");
    // The centre is solid only if the second rectangle was painted after the first was skipped.
    EXPECT_EQ(AlphaAt(set, 49, 49), 255) << first;
    ASSERT_EQ(ShownSites().size(), 1u) << first;
    EXPECT_NE(ShownSites()[0].find("ShpRect:Cstr:E001"), std::string::npos) << ShownSites()[0];
  }
}

TEST_F(RectangularImage, RefusedSizesPaintNothingAndTheMaskIsCaptured) {
  const FRectangularImage refused(7, "small shape,(2,1),((500,500,1000,1000,B))");
  // Refused sizes leave the set without a strip, and the single report below shows that painting
  // was not tried afterwards.
  EXPECT_EQ(refused.GetBitmap(), nullptr);
  ASSERT_EQ(ShownSites().size(), 1u);
  EXPECT_NE(ShownSites()[0].find("SlhuetSet:SetPrms:E001"), std::string::npos);

  // The options are on only while the set is built, because the capture happens inside the
  // constructor.
  FFlagOption(CString("REPORTS,Image,0,table")).Set(true);
  FFlagOption(CString("REPORTS,Image,0,alpha")).Set(true);
  const FRectangularImage letterbox(21, DefinitionOf(21));
  FFlagOption(CString("REPORTS,Image,0,table")).Set(false);
  FFlagOption(CString("REPORTS,Image,0,alpha")).Set(false);
  std::stringstream log;
  // Streams the whole log into one string, so that it can be searched across lines.
  log << std::ifstream(program.folder.File("log.txt")).rdbuf();
  // The captured file's name starts with the name from the definition.
  EXPECT_NE(log.str().find(program.folder.File("letterbox shapes-alpha.bmp")), std::string::npos);
  EXPECT_EQ(log.str().find("expanded"), std::string::npos);
}

}  // namespace rectangular_image_tests
