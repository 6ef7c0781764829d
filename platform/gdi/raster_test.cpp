// Block transfers: the raster operations act bitwise on colours, and monochrome and colour
// surfaces convert through the text and background colours as Windows does.
#include <gtest/gtest.h>

#include "platform/gdi/gdi.h"
#include "platform/gdi/gdi_test_fixture.h"

namespace {

using platform::gdi::testing::ImageDC;

constexpr COLORREF kWhite = RGB(255, 255, 255);
constexpr COLORREF kBlack = RGB(0, 0, 0);

// A memory DC holding a bitmap of its own.
struct MemoryDC {
  MemoryDC(int width, int height, int bitsPixel) {
    dc = CreateCompatibleDC(nullptr);
    // No initial bits are given. Tests that set only some pixels of a mask count on the rest
    // reading as 0, black.
    bitmap = CreateBitmap(width, height, 1, static_cast<UINT>(bitsPixel), nullptr);
    old = SelectObject(dc, bitmap);
  }
  ~MemoryDC() {
    // The first bitmap goes back before the DC is deleted, because GDI does not delete a bitmap
    // that is still selected into a DC.
    SelectObject(dc, old);
    DeleteDC(dc);
    DeleteObject(bitmap);
  }
  HDC dc;
  HBITMAP bitmap;
  HGDIOBJ old;
};

TEST(Raster, AndWithAMonochromeMaskKeepsTheMaskedPixels) {
  // The mask: white (1) keeps the destination, black (0) clears it.
  MemoryDC mask(8, 8, 1);
  const RECT all{0, 0, 8, 8};
  // Right and bottom edges are exclusive, so the hole covers 2 to 5 each way: (5, 5) is cleared,
  // and 4 * 4 = 16 pixels turn black.
  const RECT hole{2, 2, 6, 6};
  FillRect(mask.dc, &all, static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH)));
  FillRect(mask.dc, &hole, static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH)));

  // The text and background colours stay at their defaults, black and white, so a 1 bit acts as
  // 0xFFFFFF in the AND and a 0 bit as 0.
  ImageDC d(8, 8, RGB(10, 200, 30));
  EXPECT_TRUE(BitBlt(d.dc, 0, 0, 8, 8, mask.dc, 0, 0, SRCAND));
  EXPECT_EQ(d.At(0, 0), RGB(10, 200, 30));
  EXPECT_EQ(d.At(7, 7), RGB(10, 200, 30));
  EXPECT_EQ(d.At(2, 2), kBlack);
  EXPECT_EQ(d.At(5, 5), kBlack);
  EXPECT_EQ(d.Count(kBlack), 16);
}

TEST(Raster, MonochromeToColourTakesTheDestinationColours) {
  MemoryDC mask(4, 1, 1);
  SetPixel(mask.dc, 1, 0, kWhite);  // bits 0 1 0 0
  ImageDC d(4, 1);
  // Neither colour is black or white, so a copy that ignored the destination's colours would show.
  SetTextColor(d.dc, RGB(200, 0, 0));  // 0 bits
  SetBkColor(d.dc, RGB(0, 0, 200));    // 1 bits
  BitBlt(d.dc, 0, 0, 4, 1, mask.dc, 0, 0, SRCCOPY);
  EXPECT_EQ(d.At(0, 0), RGB(200, 0, 0));
  EXPECT_EQ(d.At(1, 0), RGB(0, 0, 200));
}

TEST(Raster, ColourToMonochromeMarksTheSourceBackground) {
  ImageDC source(4, 1, RGB(128, 128, 128));
  SetPixel(source.dc, 2, 0, RGB(255, 0, 0));
  SetBkColor(source.dc, RGB(128, 128, 128));  // the key colour becomes 1 (white)
  MemoryDC mask(4, 1, 1);
  // Here the deciding colour is the source DC's background, not the mask's: red at 2 differs from
  // it and becomes 0.
  BitBlt(mask.dc, 0, 0, 4, 1, source.dc, 0, 0, SRCCOPY);
  EXPECT_EQ(GetPixel(mask.dc, 0, 0), kWhite);
  EXPECT_EQ(GetPixel(mask.dc, 2, 0), kBlack);
  EXPECT_EQ(GetPixel(mask.dc, 3, 0), kWhite);
}

TEST(Raster, OperationsActBitwise) {
  // In the red byte, 0xF0 against 0xCC pairs source and destination bits in all four ways: AND
  // gives 0xC0, OR 0xFC and XOR 0x3C.
  const COLORREF s = RGB(0xF0, 0x0F, 0x55);
  const COLORREF d0 = RGB(0xCC, 0x33, 0xAA);
  const COLORREF p = RGB(0x12, 0x34, 0x56);
  // Inverting a colour also sets its top byte, which RGB leaves 0, so expected values are cut to
  // the low 24 bits.
  auto bits = [](COLORREF c) { return c & 0xFFFFFF; };
  struct Case {
    DWORD rop;
    COLORREF expected;
  };
  const Case cases[] = {
      {SRCCOPY, s},
      {SRCAND, bits(s & d0)},
      {SRCPAINT, bits(s | d0)},
      {SRCINVERT, bits(s ^ d0)},
      {MERGEPAINT, bits(~s | d0)},
      {NOTSRCCOPY, bits(~s)},
      {SRCERASE, bits(s & ~d0)},
      {PATCOPY, p},
      {PATINVERT, bits(p ^ d0)},
      {DSTINVERT, bits(~d0)},
      {BLACKNESS, kBlack},
      {WHITENESS, kWhite},
      {0x00FA0089, bits(p | d0)},
      {0x00B8074A, bits((d0 & s) | (p & ~s))},  // PSDPxax: pattern where the source is 0
  };
  ImageDC source(1, 1, s);
  HBRUSH brush = CreateSolidBrush(p);
  for (const Case& c : cases) {
    // Each operation needs a new destination, since the one before has overwritten its pixel.
    ImageDC d(1, 1, d0);
    SelectObject(d.dc, brush);
    EXPECT_TRUE(BitBlt(d.dc, 0, 0, 1, 1, source.dc, 0, 0, c.rop));
    EXPECT_EQ(d.At(0, 0), c.expected) << std::hex << c.rop;
    // The brush is shared by all the cases and deleted after the loop, so no DC may still hold it.
    SelectObject(d.dc, GetStockObject(WHITE_BRUSH));
  }
  DeleteObject(brush);
  ImageDC d(1, 1, d0);
  EXPECT_FALSE(BitBlt(d.dc, 0, 0, 1, 1, nullptr, 0, 0, SRCCOPY));  // needs a source
  EXPECT_TRUE(PatBlt(d.dc, 0, 0, 1, 1, WHITENESS));
  EXPECT_EQ(d.At(0, 0), kWhite);
}

TEST(Raster, MaskRunsTakeOnlyTheSourcePixelsThatExist) {
  // Mask bits 0 1 0 0 1 1 0 1 laid from destination x 2: outside the mask nothing changes.
  MemoryDC mask(8, 1, 1);
  for (int x : {1, 4, 5, 7}) SetPixel(mask.dc, x, 0, kWhite);
  const COLORREF before = RGB(10, 20, 30);
  const COLORREF colour = RGB(200, 100, 0);
  for (const DWORD rop : {SRCAND, DWORD{0x00B8074A}}) {
    ImageDC d(12, 1, before);
    HBRUSH brush = CreateSolidBrush(colour);
    HGDIOBJ old = SelectObject(d.dc, brush);
    SetTextColor(d.dc, kBlack);
    SetBkColor(d.dc, kWhite);
    // Destination x reads mask x - 2, so only 2 to 9 have a source pixel. The 0 bits at 0, 2, 3
    // and 6 paint 2, 4, 5 and 8.
    EXPECT_TRUE(BitBlt(d.dc, 0, 0, 12, 1, mask.dc, -2, 0, rop));
    SelectObject(d.dc, old);
    DeleteObject(brush);
    const COLORREF painted = rop == SRCAND ? kBlack : colour;
    const COLORREF expected[12] = {before, before, painted, before, painted, painted,
                                   before, before, painted, before, before, before};
    for (int x = 0; x < 12; ++x) EXPECT_EQ(d.At(x, 0), expected[x]) << std::hex << rop << " at " << std::dec << x;
  }
}

TEST(Raster, MaskedColourRunsOfAnyLengthMixEveryPixel) {
  // The brush where the mask is 0 and the destination where it is 1, over runs that end on
  // and off whole groups of pixels, from destinations that were not yet opaque; mask colours
  // other than black and white mix bitwise.
  const COLORREF colour = RGB(200, 100, 0);
  // This is a raw ARGB pixel, red 0x10 in the higher bytes, whereas a COLORREF holds red lowest;
  // the same colour is RGB(0x10, 0x20, 0x30) below.
  const std::uint32_t before = 0x00102030;  // no alpha yet
  struct Colours {
    COLORREF text;
    COLORREF background;
  };
  for (const Colours colours : {Colours{kBlack, kWhite}, Colours{RGB(0, 0, 255), RGB(0x0F, 0xF0, 0x3C)}}) {
    for (int width : {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 16, 19, 32, 36, 45}) {
      // Pixels 16 to 31 all white: a whole group the mask leaves alone but for the alpha.
      MemoryDC mask(width, 1, 1);
      for (int x = 0; x < width; ++x) {
        // Outside 16 to 31, a pixel is black where x + width divides by 3, so the pattern shifts
        // with the width: width 4 has black at 2 only, width 5 at 1 and 4.
        SetPixel(mask.dc, x, 0, (x >= 16 && x < 32) || (x * 7 + width) % 3 ? kWhite : kBlack);
      }
      ImageDC d(48, 1);
      // Filling the image directly, not through the DC, leaves the alpha at 0.
      d.image.fill(before);
      HBRUSH brush = CreateSolidBrush(colour);
      HGDIOBJ old = SelectObject(d.dc, brush);
      SetTextColor(d.dc, colours.text);
      SetBkColor(d.dc, colours.background);
      // Starting at 3 leaves untouched pixels on the left to check, and the widest run, 45, ends
      // exactly at the image's edge, 48.
      EXPECT_TRUE(BitBlt(d.dc, 3, 0, width, 1, mask.dc, 0, 0, 0x00B8074A));
      SelectObject(d.dc, old);
      DeleteObject(brush);
      for (int x = 0; x < 48; ++x) {
        // The raw pixel is read because a COLORREF carries no alpha: outside the run it must still
        // be 0, inside it must be 0xFF even where the mask keeps the colour.
        const std::uint32_t at = reinterpret_cast<const std::uint32_t*>(d.image.constScanLine(0))[x];
        if (x < 3 || x >= 3 + width) {
          EXPECT_EQ(at, before) << width << " at " << x;
          continue;
        }
        const COLORREF s = GetPixel(mask.dc, x - 3, 0) == kWhite ? colours.background : colours.text;
        const COLORREF d0 = RGB(0x10, 0x20, 0x30);
        // With the second colours and a 1 bit, red is (0x10 & 0x0F) | (0xC8 & 0xF0) = 0xC0, a mix
        // of destination and brush.
        EXPECT_EQ(d.At(x, 0), ((d0 & s) | (colour & ~s)) & 0xFFFFFF) << width << " at " << x;
        EXPECT_EQ(at >> 24, 0xFFu) << width << " at " << x;
      }
    }
  }
}

TEST(Raster, GreyOnAMonochromeSurfaceIsACheckerboard) {
  MemoryDC mono(8, 8, 1);
  SelectObject(mono.dc, GetStockObject(GRAY_BRUSH));
  PatBlt(mono.dc, 0, 0, 8, 8, PATCOPY);
  for (int y = 0; y < 8; ++y) {
    for (int x = 0; x < 8; ++x) ASSERT_EQ(GetPixel(mono.dc, x, y), (x + y) % 2 == 0 ? kWhite : kBlack) << x << "," << y;
  }
  SelectObject(mono.dc, GetStockObject(WHITE_BRUSH));
}

TEST(Raster, BlitsAreClippedAndOverlapSafely) {
  ImageDC d(10, 1);
  for (int x = 0; x < 10; ++x) SetPixel(d.dc, x, 0, RGB(x, 0, 0));
  // Copy onto itself, moved right by two.
  BitBlt(d.dc, 2, 0, 8, 1, d.dc, 0, 0, SRCCOPY);
  // Pixel 4 must hold 2. Copying in place from left to right would read pixel 2 after it had
  // become 0.
  for (int x = 2; x < 10; ++x) EXPECT_EQ(d.At(x, 0), RGB(x - 2, 0, 0));
  ImageDC clipped(10, 1);
  IntersectClipRect(clipped.dc, 0, 0, 5, 1);
  BitBlt(clipped.dc, 0, 0, 10, 1, d.dc, 0, 0, SRCCOPY);
  // The first copy left 0 1 0 1 2 in pixels 0 to 4, hence 2 here. The clip's right edge is
  // exclusive, so pixel 5 keeps its white.
  EXPECT_EQ(clipped.At(4, 0), RGB(2, 0, 0));
  EXPECT_EQ(clipped.At(5, 0), kWhite);
}

TEST(Raster, WhitenessAndBlacknessFillOnlyTheClippedArea) {
  for (const QImage::Format format : {QImage::Format_ARGB32_Premultiplied, QImage::Format_Grayscale8}) {
    ImageDC d(8, 3, kBlack, format);
    ExcludeClipRect(d.dc, 3, 1, 5, 2);  // a hole in the middle row
    EXPECT_TRUE(PatBlt(d.dc, 1, 0, 6, 3, WHITENESS));
    EXPECT_EQ(d.Picture(0, 0, 8, 3, kWhite), (std::vector<std::string>{".######.", ".##..##.", ".######."}))
        << format;
    // Only the 32-bit format can be read as one word per pixel; the grey one has a byte each.
    if (format != QImage::Format_Grayscale8) {
      const auto* row = reinterpret_cast<const std::uint32_t*>(d.image.constScanLine(1));
      EXPECT_EQ(row[1], 0xFFFFFFFFu);  // the surface stays opaque
    }
    EXPECT_TRUE(PatBlt(d.dc, 2, 0, 4, 3, BLACKNESS));
    EXPECT_EQ(d.Picture(0, 0, 8, 3, kWhite), (std::vector<std::string>{".#....#.", ".#....#.", ".#....#."}))
        << format;
    // Each fill reports one rectangle, even with the hole in the clip. The assertion stops the
    // test before a missing second entry is read.
    ASSERT_EQ(d.dirty.size(), 2u);
    EXPECT_EQ(d.dirty[1].left, 2);
    EXPECT_EQ(d.dirty[1].right, 6);
  }
}

TEST(Raster, WhitenessAndBlacknessOverWholeRowsOfAMonochromeBitmap) {
  // Five pixels a row leave the image's rows padded: whole rows filled at once stay within the
  // pixels asked for.
  MemoryDC mono(5, 4, 1);
  EXPECT_TRUE(PatBlt(mono.dc, 0, 0, 5, 4, WHITENESS));
  EXPECT_TRUE(PatBlt(mono.dc, 0, 1, 5, 2, BLACKNESS));
  EXPECT_TRUE(PatBlt(mono.dc, 1, 0, 3, 4, BLACKNESS));
  EXPECT_TRUE(PatBlt(mono.dc, -2, 2, 9, 1, WHITENESS));  // beyond both sides
  // Row 1 stays black from the second fill, rows 0 and 3 lose columns 1 to 3 to the third, and the
  // last turns all of row 2 white again.
  const char* const expected[] = {"#...#", ".....", "#####", "#...#"};
  for (int y = 0; y < 4; ++y) {
    for (int x = 0; x < 5; ++x) {
      EXPECT_EQ(GetPixel(mono.dc, x, y), expected[y][x] == '#' ? kWhite : kBlack) << x << "," << y;
    }
  }
}

TEST(Raster, StretchBltTakesTheNearestSourcePixel) {
  ImageDC source(2, 2);
  SetPixel(source.dc, 0, 0, RGB(255, 0, 0));
  SetPixel(source.dc, 1, 1, RGB(0, 0, 255));
  ImageDC d(6, 6);
  SetStretchBltMode(d.dc, COLORONCOLOR);
  // Each source pixel covers 3 by 3: destination 0 to 2 reads source 0, and 3 to 5 reads 1. So (2,
  // 2) is still red, (3, 3) already blue, and (5, 0) shows the unset source pixel (1, 0).
  EXPECT_TRUE(StretchBlt(d.dc, 0, 0, 6, 6, source.dc, 0, 0, 2, 2, SRCCOPY));
  EXPECT_EQ(d.At(0, 0), RGB(255, 0, 0));
  EXPECT_EQ(d.At(2, 2), RGB(255, 0, 0));
  EXPECT_EQ(d.At(3, 3), RGB(0, 0, 255));
  EXPECT_EQ(d.At(5, 0), kWhite);
}

}  // namespace
