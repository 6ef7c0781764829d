// Shape rectangles: placement in thousandths of the cell, the letter flags and the definition
// errors.
#include "graphics/shape_rect.h"

#include <gtest/gtest.h>

#include "graphics/graphics_test_support.h"

namespace shape_rect_tests {

using graphics_testing::ShownSites;

struct ShapeRectTest : ::testing::Test {
  graphics_testing::PaletteApplication program;
};

TEST_F(ShapeRectTest, TheWorkedExamplesPlaceTheBarsInTheCell) {
  // Member 45 at the strip's left edge: cell (1, 1, 44, 44).
  const FRect cell(1, 1, 44, 44);
  const FShapeRect bar("500,500,1000,161,BS", cell);
  EXPECT_EQ(FRect(bar), FRect(1, 19, 44, 26));  // 43 x 7, rows 18 to 24 of the cell
  EXPECT_EQ(bar.GetColour(), RGB(0, 0, 0));
  EXPECT_EQ(FRect(FShapeRect("500,500,1000,161,BTX", cell)), FRect(1, 15, 44, 30));  // 43 x 15
  // The letterbox at side 61: cell 59 x 59, bar 59 x 21 with its top at 19 in the cell.
  EXPECT_EQ(FRect(FShapeRect("500,500,1000,355,BS", FRect(1, 1, 60, 60))), FRect(1, 20, 60, 41));
  EXPECT_TRUE(ShownSites().empty());
}

TEST_F(ShapeRectTest, FlagsMakeSizesOddAndWidenThinRectangles) {
  const FRect cell(0, 0, 100, 100);
  struct Case {
    const char* text;
    FRect expected;
  };
  for (const Case& c : {
           Case{"500,500,0,5,B", FRect(49, 49, 51, 51)},          // 0 and 1 raised to 2
           Case{"500,500,100,200,BS", FRect(45, 40, 56, 61)},     // even: right and bottom out
           Case{"500,500,100,200,BT", FRect(46, 41, 55, 60)},     // even: left and top in
           Case{"500,500,110,210,BST", FRect(45, 40, 56, 61)},    // odd: unchanged
           Case{"500,500,20,300,BTX", FRect(49, 35, 52, 66)},     // smaller side 1: by 1
           Case{"500,500,20,300,BX", FRect(48, 34, 52, 66)},      // 2: by 1
           Case{"500,500,30,300,BX", FRect(47, 33, 54, 67)},      // 3: by 2
           Case{"500,500,40,300,BX", FRect(46, 33, 54, 67)},      // 4: by 2
           Case{"0,0,1000,1000,BX", FRect(0, 0, 100, 100)},       // clipped to the cell
       }) {
    EXPECT_EQ(FRect(FShapeRect(c.text, cell)), c.expected) << c.text;
  }
  EXPECT_EQ(FShapeRect("500,500,10,10,W", cell).GetColour(), RGB(255, 255, 255));
  EXPECT_EQ(FShapeRect("500,500,10,10,WB", cell).GetColour(), RGB(0, 0, 0));
  EXPECT_TRUE(ShownSites().empty());
}

TEST_F(ShapeRectTest, DefinitionErrorsAreReportedAndOnlyAreaAndRangeStopThePainting) {
  const FRect cell(0, 0, 100, 100);
  struct Case {
    const char* text;
    const char* site;
    BOOL paintable;
  };
  for (const Case& c : {Case{"500,500,10,10,S", "ShpRect:Cstr:E002", TRUE},
                        Case{"2000000000,500,10,10,B", "ShpRect:Cstr:E001A", FALSE},
                        Case{"5000,500,100,100,BX", "ShpRect:Cstr:E001B", FALSE}}) {
    program.app.ClearLastErrorSite();
    platform::testing::ResetModalScript();
    const FShapeRect rectangle(c.text, cell);
    EXPECT_EQ(rectangle.IsPaintable(), c.paintable) << c.text;
    ASSERT_EQ(ShownSites().size(), 1u) << c.text;
    EXPECT_NE(ShownSites()[0].find(c.site), std::string::npos) << ShownSites()[0];
  }
  EXPECT_EQ(FShapeRect("500,500,10,10,S", cell).GetColour(), static_cast<COLORREF>(-1));
}

}  // namespace shape_rect_tests
