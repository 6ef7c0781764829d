/*
 * Checks bitmap creation, rectangle copies and the describers against real GDI+ pixels. Failures
 * are observed through the text of the last message box, so the tests first do the valid work and
 * expect no box, then provoke a report. Pixels are read and written by direct GDI+ calls on the
 * native handle, independently of the class's own locking code.
 */
#include "graphics/gdiplus_bitmap.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "foundation/colour.h"
#include "foundation/point.h"
#include "foundation/rect.h"
#include "foundation/test_lists.h"
#include "graphics/gdiplus_colour.h"
#include "graphics/application.h"
#include "platform/gdiplus/gdiplus.h"
#include "platform/testing/modal_script.h"

using foundation_testing::LastBoxText;
using foundation_testing::LogicBox;

namespace {

std::string SystemBox(const std::string& site) { return "E0505  System error detected at: '" + site + "'"; }

ARGB PixelOf(const GBitmap& bitmap, int x, int y) {
  // Starts at 0, so a pixel that could not be read compares as fully transparent black.
  ARGB colour = 0;
  GdipBitmapGetPixel(bitmap.GetNative(), x, y, &colour);
  return colour;
}

}  // namespace

TEST(GdiplusBitmap, MadeOfASizeAndCleared) {
  FApplication app;
  GBitmap plain(10, 10, PixelFormat32bppARGB, kNoColour, 255);
  EXPECT_EQ(PixelOf(plain, 3, 3), 0u);
  EXPECT_EQ(plain.GetSize().x, 10);
  GBitmap clear(2, 2, PixelFormat32bppARGB, RGB(255, 0, 0), 0);
  EXPECT_EQ(PixelOf(clear, 1, 1), 0x00FF0000u);  // the colour at opacity 0
  GBitmap grey(2, 2, PixelFormat32bppARGB, RGB(9, 9, 9), 255);
  EXPECT_EQ(PixelOf(grey, 0, 0), 0xFF090909u);
  EXPECT_TRUE(LastBoxText().empty());

  GBitmap none(0, 5, PixelFormat32bppARGB, RGB(0, 0, 0), 255);
  EXPECT_EQ(LastBoxText(), LogicBox("Bmpp:Cstr:E001"));
  EXPECT_EQ(none.GetLastStatus(), InvalidParameter);
  // A failed bitmap reports its size once and measures (0, 0).
  app.ClearLastErrorSite();
  // The box count is taken first, to prove that describing the failed bitmap inside the report
  // does not measure it again and raise a second box.
  const auto before = platform::testing::ShownMessageBoxes().size();
  const FPoint size = none.GetSize();
  EXPECT_EQ(size.x, 0);
  EXPECT_EQ(size.y, 0);
  EXPECT_EQ(LastBoxText(), SystemBox("Bmpp:Size:E001B"));
  EXPECT_EQ(platform::testing::ShownMessageBoxes().size(), before + 1);
}

TEST(GdiplusBitmap, ClonesCopyTheOverlapRowByRow) {
  FApplication app;
  GBitmap source(5, 4, PixelFormat32bppARGB, kNoColour, 255);
  for (int y = 0; y < 4; ++y) {
    // Each pixel carries its own position, row in the green byte and column in the blue: (4, 3)
    // holds 0xFF000304. A misplaced row or column therefore shows in the value.
    for (int x = 0; x < 5; ++x) GdipBitmapSetPixel(source.GetNative(), x, y, 0xFF000000u | (y << 8) | x);
  }
  std::unique_ptr<GBitmap> whole(source.Clone(FRect()));
  ASSERT_TRUE(whole);
  EXPECT_EQ(whole->GetSize().x, 5);
  EXPECT_EQ(PixelOf(*whole, 4, 3), 0xFF000304u);
  // Cut to (3,2 - 5,4), so the copy's (0, 0) is the source's (3, 2) and its (1, 1) is (4, 3).
  std::unique_ptr<GBitmap> part(source.Clone(FRect(3, 2, 9, 9)));
  ASSERT_TRUE(part);
  EXPECT_EQ(part->GetSize().x, 2);
  EXPECT_EQ(part->GetSize().y, 2);
  EXPECT_EQ(PixelOf(*part, 0, 0), 0xFF000203u);
  EXPECT_EQ(PixelOf(*part, 1, 1), 0xFF000304u);
  EXPECT_TRUE(LastBoxText().empty());

  // No overlap: the empty copy is reported by its constructor, then the lock of the empty
  // rectangle fails.
  EXPECT_EQ(source.Clone(FRect(20, 20, 30, 30)), nullptr);
  EXPECT_EQ(LastBoxText(), SystemBox("Bmpp:Clone:E004A"));
  const auto boxes = platform::testing::ShownMessageBoxes();
  // Stops the test here if there are fewer boxes, since the unsigned size minus 2 would wrap
  // round.
  ASSERT_GE(boxes.size(), 2u);
  EXPECT_EQ(boxes[boxes.size() - 2].text, LogicBox("Bmpp:Cstr:E001"));
}

TEST(GdiplusBitmap, OneBitClonesCopyWholeBytes) {
  FApplication app;
  GBitmap mono(9, 2, PixelFormat1bppIndexed, kNoColour, 255);
  GBitmapData data;
  ASSERT_EQ(mono.LockBits(GRect(FRect(0, 0, 9, 2)), ImageLockModeRead | ImageLockModeWrite, PixelFormat1bppIndexed, &data), Ok);
  // Fills the second row: 0xFF sets pixels 0 to 7, and the top bit of the next byte sets pixel 8.
  // Nine pixels need two bytes, so a copy that rounded down would lose that last one.
  static_cast<BYTE*>(data.Scan0)[data.Stride] = 0xFF;
  static_cast<BYTE*>(data.Scan0)[data.Stride + 1] = 0x80;
  ASSERT_EQ(mono.UnlockBits(&data), Ok);
  std::unique_ptr<GBitmap> copy(mono.Clone(FRect()));
  ASSERT_TRUE(copy);
  PixelFormat format = 0;
  GdipGetImagePixelFormat(copy->GetNative(), &format);
  EXPECT_EQ(format, PixelFormat1bppIndexed);
  EXPECT_EQ(PixelOf(*copy, 8, 1), 0xFFFFFFFFu);
  EXPECT_EQ(PixelOf(*copy, 8, 0), 0xFF000000u);
}

TEST(GdiplusBitmap, DescribersShowTheLockRecord) {
  FApplication app;
  GBitmapData fresh;
  EXPECT_EQ(fresh.Width, 0xFFFFFFFFu);
  EXPECT_EQ(fresh.Scan0, nullptr);
  EXPECT_EQ(fresh.Stride, 0);
  EXPECT_EQ(StrDescribeGBitmapOrNull(nullptr), "<null>");
  GBitmap bitmap(3, 2, PixelFormat32bppARGB, kNoColour, 255);
  const CString text = StrDescribeGBitmap(bitmap);
  // The stride of 12 is 3 pixels of 4 bytes. The comparison stops after 28 characters, before the
  // address, which varies from run to run.
  EXPECT_EQ(text.Left(28), "<(0,0 - 3,2) [3] [2] [12] '0");
  EXPECT_NE(text.Find("'0026200A'"), -1);
}
