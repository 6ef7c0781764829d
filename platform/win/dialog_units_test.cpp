#include "platform/win/dialog_units.h"

#include <gtest/gtest.h>

#include "platform/gdi/gdi.h"

namespace {

using platform::DialogBaseUnits;

// The base units measured here by hand: the letters' average width and the cell height of the
// face the dialog font stands for.
SIZE Measured(int height, const char* face) {
  HDC dc = CreateCompatibleDC(nullptr);
  HFONT font = CreateFont(height, 0, 0, 0, FW_NORMAL, 0, 0, 0, 0, 0, 0, 0, 0, face);
  SelectObject(dc, font);
  TEXTMETRIC tm;
  GetTextMetrics(dc, &tm);
  SIZE letters;
  GetTextExtentPoint32(dc, "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz", 52, &letters);
  DeleteDC(dc);
  DeleteObject(font);
  return SIZE{static_cast<LONG>((letters.cx / 26 + 1) / 2), tm.tmHeight};
}

TEST(DialogUnits, BaseUnitsComeFromTheMappedDialogFont) {
  // 8 points at 96 DPI is an em of 11 pixels; the shell faces stand for Liberation Sans.
  SIZE arial = Measured(-11, "Liberation Sans");
  for (const char* face : {"MS Sans Serif", "MS Shell Dlg", "Arial"}) {
    SIZE base = DialogBaseUnits(8, face);
    EXPECT_EQ(base.cx, arial.cx) << face;
    EXPECT_EQ(base.cy, arial.cy) << face;
  }
  EXPECT_GE(arial.cx, 5);
  EXPECT_LE(arial.cx, 8);
  EXPECT_GE(arial.cy, 12);
  EXPECT_LE(arial.cy, 14);

  // "Trebuchet MS" 10 points: DejaVu Sans at an em of 13 pixels.
  SIZE trebuchet = DialogBaseUnits(10, "Trebuchet MS");
  SIZE dejavu = Measured(-13, "DejaVu Sans");
  EXPECT_EQ(trebuchet.cx, dejavu.cx);
  EXPECT_EQ(trebuchet.cy, dejavu.cy);
  EXPECT_GT(trebuchet.cx, arial.cx);
}

TEST(DialogUnits, ConversionRoundsHalvesAwayFromZero) {
  const SIZE base{6, 13};
  struct Case {
    int units, x, y;
  };
  // x = units * 6 / 4, y = units * 13 / 8.
  const Case cases[] = {{0, 0, 0}, {1, 2, 2}, {2, 3, 3}, {3, 5, 5}, {4, 6, 7}, {7, 11, 11}, {-1, -2, -2},
                        {-3, -5, -5}, {186, 279, 302}};
  for (const Case& c : cases) {
    EXPECT_EQ(platform::DialogUnitsToPixelsX(c.units, base), c.x) << c.units;
    EXPECT_EQ(platform::DialogUnitsToPixelsY(c.units, base), c.y) << c.units;
  }
  RECT r = platform::DialogUnitsToPixels(RECT{7, 7, 179, 15}, base);
  EXPECT_EQ(r.left, 11);
  EXPECT_EQ(r.top, 11);
  EXPECT_EQ(r.right, 269);
  EXPECT_EQ(r.bottom, 24);
}

}  // namespace
