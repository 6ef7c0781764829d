// The scoped device contexts: what they select is put back, a clip rectangle
// confines drawing, and a DC that could not be made is harmless.
#include "graphics/device_contexts.h"

#include <gtest/gtest.h>

#include "graphics/bitmap.h"
#include "graphics/graphics_test_support.h"
#include "graphics/monochrome.h"

namespace {

using graphics_testing::ColourDC;
using graphics_testing::PaletteApplication;
using graphics_testing::ShownSites;

// The colour of a pixel of a colour bitmap, read through its bits.
COLORREF PixelOf(FBitmap &bitmap, int x, int y) {
  std::vector<BYTE> bits(bitmap.GetByteSize());
  bitmap.GetBitmapBits(static_cast<DWORD>(bits.size()), bits.data());
  const BYTE *p = bits.data() + y * bitmap.GetHeader().bmWidthBytes + 4 * x;
  return RGB(p[2], p[1], p[0]);
}

int CountOf(FBitmap &bitmap, COLORREF colour) {
  int n = 0;
  for (int y = 0; y < bitmap.GetHeader().bmHeight; ++y)
    for (int x = 0; x < bitmap.GetHeader().bmWidth; ++x) n += PixelOf(bitmap, x, y) == colour;
  return n;
}

TEST(DeviceContexts, ColourDCsSelectTheApplicationPaletteAndPutBackTheOldOne) {
  PaletteApplication started;
  const HGDIOBJ palette = started.app.GetPalette()->GetSafeHandle();
  {
    FMemoryDC memory;
    EXPECT_EQ(GetCurrentObject(memory.m_hDC, OBJ_PAL), palette);
    FDisplayDC display;
    EXPECT_EQ(GetCurrentObject(display.m_hDC, OBJ_PAL), palette);
  }
  ColourDC target;
  {
    FMemoryDC memory(target.dc);
    EXPECT_EQ(GetCurrentObject(memory.m_hDC, OBJ_PAL), palette);
  }
  // Every DC has let the palette go again, so it can be deleted.
  EXPECT_TRUE(started.app.GetPalette()->DeleteObject());
  EXPECT_TRUE(ShownSites().empty());
}

TEST(DeviceContexts, ABitmapDCClipsToItsRectangleAndLetsTheBitmapGo) {
  PaletteApplication started;
  ColourDC screen;
  FBitmap bitmap;
  ASSERT_TRUE(bitmap.Create(screen.dc, FRect(0, 0, 10, 10)));
  {
    FBitmapDC clipped(&bitmap, FRect(2, 3, 5, 7));
    clipped.FillSolidRect(0, 0, 10, 10, RGB(255, 0, 0));
  }
  EXPECT_EQ(CountOf(bitmap, RGB(255, 0, 0)), 3 * 4);
  EXPECT_EQ(PixelOf(bitmap, 2, 3), RGB(255, 0, 0));
  EXPECT_EQ(PixelOf(bitmap, 5, 3), RGB(0, 0, 0));
  {
    // Undefined: nothing clipped. The bitmap was let go by the first DC, so it
    // can be selected.
    FBitmapDC whole(screen.dc, &bitmap, FRect());
    EXPECT_EQ(whole.GetCurrentBitmap(), &bitmap);
    whole.FillSolidRect(0, 0, 10, 10, RGB(0, 0, 255));
  }
  EXPECT_EQ(CountOf(bitmap, RGB(0, 0, 255)), 100);
  EXPECT_TRUE(ShownSites().empty());
}

TEST(DeviceContexts, AMemoryDCForNoDCIsReportedOnceAndDrawsNothing) {
  PaletteApplication started;
  FBitmap bitmap;
  ColourDC screen;
  ASSERT_TRUE(bitmap.Create(screen.dc, FRect(0, 0, 4, 4)));
  {
    FMemoryDC none(static_cast<CDC *>(nullptr));
    EXPECT_EQ(none.m_hDC, nullptr);
    FBitmapDC on(static_cast<CDC *>(nullptr), &bitmap, FRect(0, 0, 4, 4));
    EXPECT_EQ(on.m_hDC, nullptr);
    EXPECT_EQ(on.GetSavedObject(), nullptr);
    on.FillSolidRect(0, 0, 4, 4, RGB(255, 0, 0));
    FMemoryDC noWindow(static_cast<CWnd *>(nullptr));
  }
  EXPECT_EQ(ShownSites(), (std::vector<std::string>{"E0501 MemDC:Cstr2:E001", "E0501 MemDC:Cstr3:E001"}));
  EXPECT_EQ(CountOf(bitmap, RGB(255, 0, 0)), 0);
  EXPECT_FALSE(DCRectVisible(screen.dc, nullptr));
  const RECT inside{1, 1, 2, 2};
  EXPECT_TRUE(DCRectVisible(screen.dc, &inside));
}

TEST(MonochromeDC, HatchLinesLieWhereTheirTypeSays) {
  PaletteApplication started;
  FMonochromeBitmap mask;
  ASSERT_TRUE(mask.Create(10, 10));
  const struct {
    int type;
    std::vector<std::string> picture;
  } cases[] = {
      {1,
       {"#....#....", "#....#....", "#....#....", "#....#....", "#....#....", "#....#....", "#....#....", "#....#....",
        "#....#....", "#....#...."}},
      // x + y = 5, 10, 15; the line d = 20 is not drawn and d = 0 is a single
      // point left out.
      {2,
       {"..........", "....#....#", "...#....#.", "..#....#..", ".#....#...", "#....#....", "....#....#", "...#....#.",
        "..#....#..", ".#....#..."}},
  };
  for (const auto &c : cases) {
    FMonochromeDC dc(&mask, FPoint(0, 0), TRUE);
    dc.DrawHatch(c.type, 1, 5, RGB(0, 0, 0));
    std::vector<std::string> rows;
    for (int y = 0; y < 10; ++y) {
      std::string row;
      for (int x = 0; x < 10; ++x) row += dc.GetPixel(x, y) == RGB(0, 0, 0) ? '#' : '.';
      rows.push_back(row);
    }
    EXPECT_EQ(rows, c.picture) << c.type;
  }
  // Nothing for a spacing or width below 1 or an unknown type.
  FMonochromeDC dc(&mask, FPoint(0, 0), TRUE);
  dc.DrawHatch(2, 1, 0, RGB(0, 0, 0));
  dc.DrawHatch(2, 0, 5, RGB(0, 0, 0));
  dc.DrawHatch(4, 1, 5, RGB(0, 0, 0));
  for (int y = 0; y < 10; ++y)
    for (int x = 0; x < 10; ++x) EXPECT_EQ(dc.GetPixel(x, y), RGB(255, 255, 255)) << x << "," << y;
}

TEST(MonochromeDC, PaintColourPaintsTheBlackPixelsOnlyAndKeepsTheColours) {
  PaletteApplication started;
  ColourDC target(8, 8, RGB(10, 20, 30));
  FMonochromeBitmap mask;
  ASSERT_TRUE(mask.Create(8, 8));
  FMonochromeDC dc(&mask, FPoint(0, 0), TRUE);
  target.dc->SetTextColor(RGB(1, 2, 3));
  target.dc->SetBkColor(RGB(255, 255, 255));
  EXPECT_EQ(dc.PaintColour(target.dc, RGB(255, 0, 0)),
            1);  // all white: nothing changes
  EXPECT_EQ(target.image.Count(RGB(10, 20, 30)), 64);
  dc.SetPixel(3, 4, RGB(0, 0, 0));
  EXPECT_EQ(dc.PaintColour(target.dc, RGB(255, 0, 0)), 1);
  EXPECT_EQ(target.image.At(3, 4), RGB(255, 0, 0));
  EXPECT_EQ(target.image.Count(RGB(10, 20, 30)), 63);
  EXPECT_EQ(target.dc->GetTextColor(), RGB(1, 2, 3));
  EXPECT_EQ(target.dc->GetBkColor(), RGB(255, 255, 255));
}

}  // namespace
