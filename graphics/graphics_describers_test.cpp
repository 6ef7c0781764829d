#include "graphics/graphics_describers.h"

#include <gtest/gtest.h>

#include "foundation/colour_list.h"
#include "graphics/bitmap.h"
#include "graphics/graphics_test_support.h"

using graphics_testing::ColourDC;
using graphics_testing::PaletteApplication;

TEST(GraphicsDescribers, ColourListsShowEachEntryOpaque) {
  EXPECT_EQ(StrDescribeColourList(FColourList()), "<empty>");
  // Green, no colour, blue: the no-colour entry in the middle stays; brightness 150 and 28.
  const FColourList colours(RGB(0, 255, 0), kNoColour, RGB(0, 0, 255), kNoColour, kNoColour);
  EXPECT_EQ(StrDescribeColourList(colours), "<[FF00 (255,0,255,0) 150] [empty] [FF0000 (255,0,0,255) 28]>");
  // A translucent entry is shown with opacity 255, an entry of opacity 0 as no colour.
  FColourList stack;
  stack.AddColour(RGB(0, 255, 0), 0x40);
  stack.AddColour(RGB(0, 0, 255), 0);
  EXPECT_EQ(StrDescribeColourList(stack), "<[FF00 (255,0,255,0) 150] [empty]>");
}

TEST(GraphicsDescribers, DeviceContextsShowMappingAndClipping) {
  PaletteApplication started;
  EXPECT_EQ(StrDescribeDC(nullptr), "<>");
  CDC unattached;
  EXPECT_EQ(StrDescribeDC(&unattached), "<>");

  // A raster DC blits, stretches, fills and takes device-independent bitmaps:
  // RC_BITBLT 0x1, RC_BITMAP64 0x8, RC_GDI20_OUTPUT 0x10, RC_DI_BITMAP 0x80, RC_DIBTODEV 0x200,
  // RC_BIGFONT 0x400, RC_STRETCHBLT 0x800, RC_FLOODFILL 0x1000, RC_STRETCHDIB 0x2000.
  ColourDC screen(20, 10);
  EXPECT_EQ(StrDescribeDC(screen.dc), "<[1] [x00003E99] (0 0) (1 1) [2] (0,0 - 20,10)>");
  // The origin moved and the clip cut to a rectangle: the clip box in logical units.
  screen.dc->SetWindowOrg(5, 5);
  screen.dc->IntersectClipRect(5, 5, 15, 12);
  EXPECT_EQ(StrDescribeDCFields(*screen.dc), "<[1] [x00003E99] (5 5) (1 1) [2] (5,5 - 15,12)>");
  // A hole makes a complex region whose box is still the rectangle.
  screen.dc->ExcludeClipRect(8, 8, 9, 9);
  EXPECT_EQ(StrDescribeDCFields(*screen.dc), "<[1] [x00003E99] (5 5) (1 1) [3] (5,5 - 15,12)>");
  // Everything clipped away: a null region, whose box is empty.
  screen.dc->IntersectClipRect(0, 0, 1, 1);
  EXPECT_EQ(StrDescribeDCFields(*screen.dc), "<[1] [x00003E99] (5 5) (1 1) [1] (0,0 - 0,0)>");
}

TEST(GraphicsDescribers, BitmapsShowNameSizeDepthAndHandle) {
  PaletteApplication started;
  EXPECT_EQ(StrDescribeBitmap(nullptr), "<null>");
  FBitmap bitmap;
  EXPECT_EQ(StrDescribeBitmap(&bitmap), "<'' [0] [0] [0] [0]>");
  ColourDC screen;
  ASSERT_TRUE(bitmap.Create(screen.dc, FRect(5, 6, 15, 10)));
  bitmap.GetIdentity().SetName("Wind rose");
  EXPECT_EQ(StrDescribeBitmapFields(bitmap), "<'Wind rose' [10] [4] [32] [1]>");
  // The bitmap's own description is the same text.
  EXPECT_EQ(bitmap.Describe(), "<'Wind rose' [10] [4] [32] [1]>");
}
