// Colour tables copied from DIBs, and the names of DIB compressions.
#include "graphics/colour_table.h"

#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "foundation/heap.h"
#include "graphics/di_bitmap.h"
#include "graphics/dib_compressions.h"
#include "graphics/graphics_test_support.h"
#include "graphics/test_application.h"
#include "platform/gdi/dib_test_support.h"

namespace {

using graphics_testing::PaletteApplication;
using platform::gdi::testing::HeaderOf;
using platform::gdi::testing::MakeDibBlock;

// A DIB whose block, locked once, holds the given bytes.
struct HeldDib {
  // The DIB is made from the block's header alone; the bytes are copied in once AttachBuffer has
  // given it memory, and the lock is left in place for the tests.
  explicit HeldDib(std::vector<BYTE> block) {
    heap.Create(FALSE);
    dib = std::make_unique<FDIBitmap>(&heap, 0, &HeaderOf(block));
    if (BYTE* memory = dib->AttachBuffer()) std::memcpy(memory, block.data(), block.size());
  }
  // Declared before the DIB, so it is destroyed after the DIB that was made on it.
  FHeap heap{"table"};
  std::unique_ptr<FDIBitmap> dib;
};

TEST(ColourTable, CopiesTheEntriesTheDibHas) {
  PaletteApplication started;
  std::vector<COLORREF> colours;
  for (int i = 0; i < 17; ++i) colours.push_back(RGB(10 + i, 20 + i, 30 + i));
  HeldDib held(MakeDibBlock({{0, 16}}, 8, colours));
  FColourTable table(held.dib.get());
  EXPECT_EQ(table.GetEntry(0), 0x000A141Eu);  // blue, green, red as stored
  // Index 16 is the last of the 17 colours: 10 + 16, 20 + 16 and 30 + 16.
  EXPECT_EQ(table.GetRed(16), 26);
  EXPECT_EQ(table.GetGreen(16), 36);
  EXPECT_EQ(table.GetBlue(16), 46);
  EXPECT_EQ(table.GetColour(16), 0x02000000u + 46 * 65536u + 36 * 256u + 26);
  EXPECT_EQ(table.GetEntry(17), 0u);  // beyond the DIB's 17
  // Outside the table, as unsigned: entry 0.
  EXPECT_EQ(table.GetEntry(256), table.GetEntry(0));
  EXPECT_EQ(table.GetEntry(-1), table.GetEntry(0));
  EXPECT_EQ(table.SumOfChannels(1), 11 + 21 + 31);
  // (60 + 63) / 2 rounds half away from zero.
  EXPECT_EQ(table.GetAverageBrightness(2), 62);
  EXPECT_EQ(table.GetAverageBrightness(0), 0);
  EXPECT_EQ(table.GetAverageBrightness(-3), 0);
  EXPECT_FALSE(table.IsBlack());
  // The channel sums run from 60 to 108 in steps of 3 and add up to 1428; 1428 / 256 is about
  // 5.58, rounded to 6.
  EXPECT_EQ(table.GetSummary(), "256 (6)");  // 17 entries of about 100 over 256
  // Longer than the table and filled with ones, so a write past entry 255 would show.
  std::vector<DWORD> copied(300, 0xFFFFFFFF);
  // Asks for 1000 entries, which would overrun both blocks if the count were not cut to 256.
  table.CopyEntries(copied.data(), 1000);
  EXPECT_EQ(copied[16], table.GetEntry(16));
  EXPECT_EQ(copied[255], 0u);
  EXPECT_EQ(copied[256], 0xFFFFFFFFu);
  // The table's constructor locked and unlocked the DIB once more; that pair must not use up the
  // lock HeldDib took.
  EXPECT_FALSE(held.dib->GetBits() == nullptr);  // the owner's lock is kept
}

TEST(ColourTable, DibsWithoutATableLeaveItBlack) {
  PaletteApplication started;
  // 24-bit pixels hold their colours themselves, so there is no table to copy.
  HeldDib rgb(MakeDibBlock({{RGB(1, 2, 3)}}, 24));
  std::vector<BYTE> jpegBlock(64, 0xFF);
  // The bit count is 0, as BI_JPEG has it: the depth is in the JPEG data, and no palette size can
  // be derived from it.
  HeaderOf(jpegBlock) = BITMAPINFOHEADER{40, 8, 8, 1, 0, BI_JPEG, 64, 0, 0, 0, 0};
  HeldDib jpeg(jpegBlock);
  // The cast gives all three items one type, without which the braced list could not be deduced.
  for (FDIBitmap* dib : {rgb.dib.get(), jpeg.dib.get(), static_cast<FDIBitmap*>(nullptr)}) {
    const FColourTable table(dib);
    EXPECT_TRUE(table.IsBlack());
    EXPECT_EQ(table.GetSummary(), "256 (0) - black");
  }
}

TEST(ColourTable, TraceWritesTheCountThenEveryEntry) {
  messages_testing::LoggedApplication logged;
  FColourTable table;
  EXPECT_EQ(table.Dump("x"), "x");
  const std::vector<std::string> lines = logged.LogLines();
  // One line for the count and 256 for the entries. The log may hold earlier lines, so positions
  // are counted from its end, and this check keeps size() - 257 from wrapping below zero.
  ASSERT_GE(lines.size(), 257u);
  EXPECT_NE(lines[lines.size() - 257].find("Colour table: 256"), std::string::npos);
  EXPECT_NE(lines[lines.size() - 256].find("0 - (0,0,0)"), std::string::npos);
  EXPECT_NE(lines.back().find("255 - (0,0,0)"), std::string::npos);
}

TEST(DIBCompressions, HoldTheCodesInOrder) {
  const FDIBCompressions compressions;
  std::vector<std::pair<LONG, std::string>> items;
  for (int i = 0; i < compressions.GetCount(); ++i) {
    items.emplace_back(compressions.GetIdAt(i), compressions.GetItemAt(i)->GetNameRef().GetString());
  }
  // The order matters as well as the content; code 3 keeps its place with an empty name.
  EXPECT_EQ(items, (std::vector<std::pair<LONG, std::string>>{
                       {0, "RGB"}, {1, "RLE8"}, {2, "RLE4"}, {3, ""}, {4, "JPEG"}, {5, "PNG"}, {999, "IMAGE"}}));
  EXPECT_EQ(compressions.LookUpName(4, 1), "");
}

}  // namespace
