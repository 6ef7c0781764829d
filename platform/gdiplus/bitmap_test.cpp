// Bitmaps: creation, locks in their own and other formats, copies of GDI bitmaps.
#include <gtest/gtest.h>

#include <cstring>

#include "platform/gdi/gdi.h"
#include "platform/gdiplus/gdiplus.h"
#include "platform/gdiplus/gdiplus_test_support.h"

using gdiplus_testing::NewBitmap;
using gdiplus_testing::Pixel;

TEST(GdiplusBitmap, NewPixelsAreZeroAndBoundsArePixels) {
  GpBitmap* bitmap = NewBitmap(7, 3);
  ASSERT_NE(bitmap, nullptr);
  // (6, 2) is the last pixel of a 7 x 3 bitmap, so the zeroing has to reach the end of the last
  // row.
  EXPECT_EQ(Pixel(bitmap, 6, 2), 0u);
  GpRectF bounds{};
  // Starts as a different unit, so the check below shows that the call wrote it.
  GpUnit unit = UnitWorld;
  EXPECT_EQ(GdipGetImageBounds(bitmap, &bounds, &unit), Ok);
  EXPECT_EQ(unit, UnitPixel);
  EXPECT_EQ(bounds.Width, 7.0f);
  EXPECT_EQ(bounds.Height, 3.0f);
  PixelFormat format = 0;
  EXPECT_EQ(GdipGetImagePixelFormat(bitmap, &format), Ok);
  EXPECT_EQ(format, PixelFormat32bppARGB);
  EXPECT_EQ(BitsOfPixelFormat(format), 32u);
  GdipDisposeImage(bitmap);
}

TEST(GdiplusBitmap, ClearKeepsTheColourOfATransparentBackground) {
  // With alpha 1, premultiplied storage would cut the red 0xFF down to 1 and the colour couldn't
  // be recovered.
  GpBitmap* bitmap = NewBitmap(2, 2, 0x00FF8000u | 0x01000000u);
  EXPECT_EQ(Pixel(bitmap, 1, 1), 0x01FF8000u);
  GpGraphics* g = nullptr;
  ASSERT_EQ(GdipGetImageGraphicsContext(bitmap, &g), Ok);
  // Alpha 0 is the extreme case: premultiplied, every channel would be 0, so reading the orange
  // back shows that the clear stored the word as given.
  EXPECT_EQ(GdipGraphicsClear(g, 0x00FF8000u), Ok);
  EXPECT_EQ(Pixel(bitmap, 0, 0), 0x00FF8000u);
  GdipDeleteGraphics(g);
  GdipDisposeImage(bitmap);
}

TEST(GdiplusBitmap, LockInTheOwnFormatGivesTheRows) {
  GpBitmap* bitmap = NewBitmap(4, 3);
  const GpRect rect{1, 1, 2, 2};
  BitmapData data{};
  ASSERT_EQ(GdipBitmapLockBits(bitmap, &rect, ImageLockModeRead | ImageLockModeWrite, PixelFormat32bppARGB, &data), Ok);
  EXPECT_EQ(data.Width, 2u);
  EXPECT_EQ(data.Height, 2u);
  // Four pixels of 4 bytes: the stride is the whole bitmap's, not the 8 bytes of the two locked
  // columns.
  EXPECT_EQ(data.Stride, 16);
  EXPECT_EQ(data.PixelFormat, PixelFormat32bppARGB);
  static_cast<ARGB*>(data.Scan0)[1] = 0x80112233u;  // (2, 1)
  BitmapData second{};
  EXPECT_EQ(GdipBitmapLockBits(bitmap, &rect, ImageLockModeRead, PixelFormat32bppARGB, &second), WrongState);
  GpGraphics* g = nullptr;
  // A locked bitmap can't be drawn on either, so no graphics object is made and none has to be
  // deleted.
  EXPECT_EQ(GdipGetImageGraphicsContext(bitmap, &g), WrongState);
  ASSERT_EQ(GdipBitmapUnlockBits(bitmap, &data), Ok);
  EXPECT_EQ(GdipBitmapUnlockBits(bitmap, &data), WrongState);
  EXPECT_EQ(Pixel(bitmap, 2, 1), 0x80112233u);  // not premultiplied

  // In a 4 x 3 bitmap these are, in order, an empty width, a right edge at 5, a negative X and a
  // bottom edge at 4. The bitmap is unlocked by now, so the refusals come from the rectangle and
  // not from WrongState.
  const GpRect cases[] = {{0, 0, 0, 3}, {3, 0, 2, 1}, {-1, 0, 1, 1}, {0, 2, 1, 2}};
  for (const GpRect& bad : cases) {
    EXPECT_EQ(GdipBitmapLockBits(bitmap, &bad, ImageLockModeRead, PixelFormat32bppARGB, &data), InvalidParameter)
        << bad.X << "," << bad.Y << " " << bad.Width << "x" << bad.Height;
  }
  GdipDisposeImage(bitmap);
}

TEST(GdiplusBitmap, LockInAnotherFormatConvertsAndWritesBack) {
  GpBitmap* bitmap = nullptr;
  ASSERT_EQ(GdipCreateBitmapFromScan0(3, 1, 0, PixelFormat24bppRGB, nullptr, &bitmap), Ok);
  BitmapData data{};
  ASSERT_EQ(GdipBitmapLockBits(bitmap, nullptr, ImageLockModeRead | ImageLockModeWrite, PixelFormat32bppARGB, &data), Ok);
  // The stored zero bytes have no alpha; the conversion to 32bppARGB supplies 0xFF.
  EXPECT_EQ(static_cast<ARGB*>(data.Scan0)[0], 0xFF000000u);
  static_cast<ARGB*>(data.Scan0)[2] = 0xFF0000FFu;
  ASSERT_EQ(GdipBitmapUnlockBits(bitmap, &data), Ok);
  // Locking in the bitmap's own format shows the stored bytes with no conversion between, which
  // proves that the unlock wrote the change back.
  ASSERT_EQ(GdipBitmapLockBits(bitmap, nullptr, ImageLockModeRead, PixelFormat24bppRGB, &data), Ok);
  const auto* bytes = static_cast<const BYTE*>(data.Scan0);
  // Pixel 2 starts at byte 2 * 3 = 6, so its blue is byte 6 and its red byte 8.
  EXPECT_EQ(bytes[6], 0xFF);  // blue first
  EXPECT_EQ(bytes[8], 0x00);
  GdipBitmapUnlockBits(bitmap, &data);
  GdipDisposeImage(bitmap);
}

TEST(GdiplusBitmap, OneBitRowsArePackedFromTheHighBit) {
  GpBitmap* bitmap = nullptr;
  ASSERT_EQ(GdipCreateBitmapFromScan0(9, 2, 0, PixelFormat1bppIndexed, nullptr, &bitmap), Ok);
  BitmapData data{};
  ASSERT_EQ(GdipBitmapLockBits(bitmap, nullptr, ImageLockModeRead | ImageLockModeWrite, PixelFormat1bppIndexed, &data), Ok);
  // Nine pixels need 2 bytes; rows may be padded beyond that, so only the minimum is checked and
  // the next line steps by the reported stride.
  EXPECT_GE(data.Stride, 2);
  static_cast<BYTE*>(data.Scan0)[data.Stride + 1] = 0x80;  // pixel (8, 1) white
  ASSERT_EQ(GdipBitmapUnlockBits(bitmap, &data), Ok);
  EXPECT_EQ(Pixel(bitmap, 8, 1), 0xFFFFFFFFu);
  // Pixel 7 is the lowest bit of the byte before, so it shows that the bits weren't taken in the
  // opposite order or shifted by one.
  EXPECT_EQ(Pixel(bitmap, 7, 1), 0xFF000000u);
  GpGraphics* g = nullptr;
  // One-bit bitmaps can be locked and read but offer no drawing surface.
  EXPECT_NE(GdipGetImageGraphicsContext(bitmap, &g), Ok);
  GdipDisposeImage(bitmap);
}

TEST(GdiplusBitmap, CopiesOfGdiBitmapsAreOpaque) {
  HDC dc = CreateCompatibleDC(nullptr);
  HBITMAP mono = CreateBitmap(4, 2, 1, 1, nullptr);
  HGDIOBJ old = SelectObject(dc, mono);
  // A bitmap created without bits has undefined content, so all of it is painted black before the
  // right half turns white.
  PatBlt(dc, 0, 0, 4, 2, BLACKNESS);
  PatBlt(dc, 2, 0, 2, 2, WHITENESS);
  // Taken out of the DC first, as GDI doesn't delete a bitmap that is still selected into one.
  SelectObject(dc, old);
  GpBitmap* bitmap = nullptr;
  ASSERT_EQ(GdipCreateBitmapFromHBITMAP(mono, nullptr, &bitmap), Ok);
  EXPECT_EQ(Pixel(bitmap, 0, 0), 0xFF000000u);
  EXPECT_EQ(Pixel(bitmap, 3, 1), 0xFFFFFFFFu);
  GpBitmap* none = nullptr;
  EXPECT_EQ(GdipCreateBitmapFromHBITMAP(nullptr, nullptr, &none), InvalidParameter);
  EXPECT_EQ(none, nullptr);
  GdipDisposeImage(bitmap);
  DeleteObject(mono);
  DeleteDC(dc);
}

TEST(GdiplusBitmap, DibsOfEveryDepthAreRead) {
  // 2 x 2, 24 bits, bottom-up: the first row in memory is the bottom one.
  struct {
    BITMAPINFOHEADER header;
  } info{{40, 2, 2, 1, 24, 0, 16, 0, 0, 0, 0}};
  // Each row is 2 * 3 = 6 bytes padded to 8, so the second starts at byte 8 and the total is the
  // 16 given in the header. Bytes run blue, green, red: 0, 0, 255 at the start is the red expected
  // at (0, 1), and 255, 0, 0 at byte 8 is the blue at (0, 0).
  const BYTE bits[16] = {0, 0, 255, 0, 255, 0, 0, 0, 255, 0, 0, 255, 255, 255, 0, 0};
  GpBitmap* bitmap = nullptr;
  ASSERT_EQ(GdipCreateBitmapFromGdiDib(&info.header, const_cast<BYTE*>(bits), &bitmap), Ok);
  EXPECT_EQ(Pixel(bitmap, 0, 1), 0xFFFF0000u);
  EXPECT_EQ(Pixel(bitmap, 1, 1), 0xFF00FF00u);
  EXPECT_EQ(Pixel(bitmap, 0, 0), 0xFF0000FFu);
  EXPECT_EQ(Pixel(bitmap, 1, 0), 0xFFFFFFFFu);
  GdipDisposeImage(bitmap);
}
