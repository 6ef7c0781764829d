// Logical palettes: what is given is kept and given back, and selecting one
// into a DC swaps it with the one before without changing how colours are
// drawn.
#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "platform/gdi/cdc.h"
#include "platform/gdi/gdi_test_fixture.h"

namespace {

using platform::gdi::testing::ImageDC;

// A LOGPALETTE with its entries following the header, as a caller lays one out
// in memory.
std::vector<BYTE> LogPalette(WORD version, const std::vector<PALETTEENTRY> &entries) {
  std::vector<BYTE> bytes(4 + 4 * std::max<std::size_t>(entries.size(), 1));
  const WORD count = static_cast<WORD>(entries.size());
  std::memcpy(bytes.data(), &version, 2);
  std::memcpy(bytes.data() + 2, &count, 2);
  if (!entries.empty()) std::memcpy(bytes.data() + 4, entries.data(), 4 * entries.size());
  return bytes;
}

const LOGPALETTE *AsLog(const std::vector<BYTE> &bytes) { return reinterpret_cast<const LOGPALETTE *>(bytes.data()); }

TEST(Palette, KeepsEveryEntryGiven) {
  const std::vector<PALETTEENTRY> given{{10, 20, 30, 0}, {255, 0, 0, PC_NOCOLLAPSE}, {0, 0, 0, 0}};
  auto bytes = LogPalette(0x300, given);
  HPALETTE palette = CreatePalette(AsLog(bytes));
  ASSERT_NE(palette, nullptr);
  EXPECT_EQ(GetObjectType(palette), OBJ_PAL);
  WORD count = 0;
  EXPECT_EQ(GetObject(palette, sizeof count, &count), 2);
  EXPECT_EQ(count, 3);
  EXPECT_EQ(GetPaletteEntries(palette, 0, 0, nullptr), 3u);
  PALETTEENTRY out[4] = {};
  ASSERT_EQ(GetPaletteEntries(palette, 1, 4, out),
            2u);  // only what there is from the start
  EXPECT_EQ(out[0].peRed, 255);
  EXPECT_EQ(out[0].peFlags, PC_NOCOLLAPSE);
  ASSERT_EQ(GetPaletteEntries(palette, 0, 1, out), 1u);
  EXPECT_EQ(out[0].peGreen, 20);
  EXPECT_EQ(GetPaletteEntries(palette, 3, 1, out), 0u);
  EXPECT_TRUE(DeleteObject(palette));
}

TEST(Palette, RefusesAnEmptyOrUnknownLayout) {
  EXPECT_EQ(CreatePalette(nullptr), nullptr);
  auto empty = LogPalette(0x300, {});
  EXPECT_EQ(CreatePalette(AsLog(empty)), nullptr);
  auto other = LogPalette(0x200, {{1, 2, 3, 0}});
  EXPECT_EQ(CreatePalette(AsLog(other)), nullptr);
}

TEST(Palette, SelectionSwapsWithThePreviousPalette) {
  ImageDC d(4, 4);
  HGDIOBJ standard = GetStockObject(DEFAULT_PALETTE);
  ASSERT_EQ(GetObjectType(standard), OBJ_PAL);
  EXPECT_EQ(GetCurrentObject(d.dc, OBJ_PAL), standard);
  auto bytes = LogPalette(0x300, {{0, 0, 0, 0}});
  HPALETTE palette = CreatePalette(AsLog(bytes));
  EXPECT_EQ(SelectPalette(d.dc, palette, FALSE), standard);
  EXPECT_EQ(RealizePalette(d.dc), 0u);
  EXPECT_FALSE(DeleteObject(palette));  // still selected
  // Colours are drawn as they are, whatever the palette holds.
  SetPixel(d.dc, 1, 1, RGB(12, 34, 56));
  EXPECT_EQ(d.At(1, 1), RGB(12, 34, 56));
  // Only palettes are taken; a pen is refused and changes nothing.
  EXPECT_EQ(SelectPalette(d.dc, reinterpret_cast<HPALETTE>(GetStockObject(BLACK_PEN)), FALSE), nullptr);
  EXPECT_EQ(SelectPalette(d.dc, static_cast<HPALETTE>(standard), FALSE), palette);
  EXPECT_TRUE(DeleteObject(palette));
  EXPECT_EQ(RealizePalette(nullptr), GDI_ERROR);
}

TEST(Palette, FrameworkPaletteOwnsItsHandle) {
  ImageDC d(4, 4);
  CDC *dc = CDC::FromHandle(d.dc);
  auto bytes = LogPalette(0x300, {{1, 2, 3, 0}, {4, 5, 6, 0}});
  HPALETTE handle;
  {
    CPalette palette;
    ASSERT_TRUE(palette.CreatePalette(AsLog(bytes)));
    handle = palette;
    EXPECT_EQ(palette.GetEntryCount(), 2);
    CPalette *before = dc->SelectPalette(&palette, FALSE);
    ASSERT_NE(before, nullptr);
    EXPECT_EQ(static_cast<HPALETTE>(*before), GetStockObject(DEFAULT_PALETTE));
    EXPECT_EQ(dc->SelectPalette(before, FALSE), &palette);
  }
  EXPECT_EQ(GetObjectType(handle), 0u);
}

}  // namespace
