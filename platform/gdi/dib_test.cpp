// DIB calls: bitmaps read out as padded bottom-up rows, and DIB rows drawn upright, in place and
// stretched to the nearest pixel.
#include "platform/gdi/dib.h"

#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "platform/gdi/dib_test_support.h"
#include "platform/gdi/gdi.h"
#include "platform/gdi/gdi_test_fixture.h"

namespace {

using platform::gdi::testing::HeaderOf;
using platform::gdi::testing::ImageDC;
using platform::gdi::testing::MakeDibBlock;

constexpr COLORREF kWhite = RGB(255, 255, 255);
constexpr COLORREF kRed = RGB(255, 0, 0);
constexpr COLORREF kGreen = RGB(0, 255, 0);
constexpr COLORREF kBlue = RGB(0, 0, 255);
constexpr COLORREF kGrey = RGB(90, 80, 70);

// Begins like BITMAPINFO, so the tests pass it by a cast, but has room for the 256 entries of a
// full 8-bit table.
struct InfoWithTable {
  BITMAPINFOHEADER header;
  RGBQUAD colours[256];
};

const BITMAPINFO* Info(const std::vector<BYTE>& block) { return reinterpret_cast<const BITMAPINFO*>(block.data()); }
// The rows follow the 40-byte header and the table. This relies on biClrUsed being the real table
// length, as MakeDibBlock stores it: 5 entries put the rows at byte 60, none at byte 40.
const BYTE* Bits(const std::vector<BYTE>& block) { return block.data() + 40 + 4 * Info(block)->bmiHeader.biClrUsed; }

TEST(Dib, GetDIBitsSizesFirstThenCopiesPaddedBottomUpRows) {
  ImageDC screen(4, 4);
  HBITMAP bitmap = CreateBitmap(3, 2, 1, 32, nullptr);
  HDC memory = CreateCompatibleDC(screen.dc);
  HGDIOBJ old = SelectObject(memory, bitmap);
  SetPixel(memory, 0, 0, kRed);
  SetPixel(memory, 2, 0, kGreen);
  SetPixel(memory, 1, 1, kBlue);
  // The bitmap is taken out of the memory DC before the DC goes, and is then read through the
  // screen DC alone.
  SelectObject(memory, old);
  DeleteDC(memory);

  InfoWithTable info{};
  // biSizeImage starts at 0, so the 24 expected below can only come from the call.
  info.header = BITMAPINFOHEADER{40, 3, 2, 1, 24, BI_RGB, 0, 0, 0, 0, 0};
  auto* asInfo = reinterpret_cast<BITMAPINFO*>(&info);
  EXPECT_EQ(GetDIBits(screen.dc, bitmap, 0, 2, nullptr, asInfo, DIB_RGB_COLORS), 2);
  EXPECT_EQ(info.header.biSizeImage, 24u);  // 9 bytes padded to 12, two rows

  // Filled with 0xEE so that a padding byte or black pixel the call failed to write would show.
  std::vector<BYTE> bits(24, 0xEE);
  ASSERT_EQ(GetDIBits(screen.dc, bitmap, 0, 2, bits.data(), asInfo, DIB_RGB_COLORS), 2);
  // The bottom row comes first: black, blue, black; then the top row: red, black, green.
  const std::vector<BYTE> expected{0, 0, 0,   255, 0, 0, 0, 0,   0, 0, 0, 0,  //
                                   0, 0, 255, 0,   0, 0, 0, 255, 0, 0, 0, 0};
  EXPECT_EQ(bits, expected);

  // Top-down rows, 32 bits, one line from the second.
  info.header.biHeight = -2;
  // At 32 bits the copy goes through the pixel loop, whereas the 24-bit call above converts whole
  // rows.
  info.header.biBitCount = 32;
  std::vector<BYTE> line(12, 0xEE);
  ASSERT_EQ(GetDIBits(screen.dc, bitmap, 1, 5, line.data(), asInfo, DIB_RGB_COLORS), 1);
  EXPECT_EQ(line, (std::vector<BYTE>{0, 0, 0, 0, 255, 0, 0, 0, 0, 0, 0, 0}));
  // Two rows of 12 bytes: the size is that of the whole DIB, although one line was copied.
  EXPECT_EQ(info.header.biSizeImage, 24u);

  // An unknown bitmap or an empty header copies nothing.
  EXPECT_EQ(GetDIBits(screen.dc, nullptr, 0, 2, bits.data(), asInfo, DIB_RGB_COLORS), 0);
  // With the width at 0 the bitmap is valid and the header alone causes the refusal.
  info.header.biWidth = 0;
  EXPECT_EQ(GetDIBits(screen.dc, bitmap, 0, 2, bits.data(), asInfo, DIB_RGB_COLORS), 0);
  DeleteObject(bitmap);
}

TEST(Dib, GetDIBitsOfAMonochromeBitmapGivesBlackAndWhite) {
  ImageDC screen(4, 4);
  // Each row of the pattern takes two bytes, with the leftmost pixel in the highest bit of the
  // first.
  const BYTE pattern[4] = {0x80, 0, 0x40, 0};  // row 0: white, black; row 1: black, white
  HBITMAP bitmap = CreateBitmap(2, 2, 1, 1, pattern);
  InfoWithTable info{};
  info.header = BITMAPINFOHEADER{40, 2, 2, 1, 24, BI_RGB, 0, 0, 0, 0, 0};
  std::vector<BYTE> bits(16);
  ASSERT_EQ(GetDIBits(screen.dc, bitmap, 0, 2, bits.data(), reinterpret_cast<BITMAPINFO*>(&info), DIB_RGB_COLORS), 2);
  // Two pixels take 6 bytes, padded to 8. Row 1 (black, white) comes first because the height is
  // positive.
  EXPECT_EQ(bits, (std::vector<BYTE>{0, 0, 0, 255, 255, 255, 0, 0, 255, 255, 255, 0, 0, 0, 0, 0}));
  DeleteObject(bitmap);
}

// One picture in several depths and both row orders must give the same pixels on the surface, so a
// fault in one decoding path is told apart by the case name.
TEST(Dib, StretchDIBitsDrawsEachDepthUprightInPlace) {
  const auto& picture = platform::gdi::testing::SamplePicture();
  auto cases = platform::gdi::testing::SampleBlocks();
  cases.push_back({"24 bits top-down", MakeDibBlock(picture, 24, {}, true)});
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // The background colour does not occur in the picture, so pixels left alone can be counted.
    ImageDC d(8, 8, RGB(1, 2, 3));
    SetStretchBltMode(d.dc, COLORONCOLOR);
    EXPECT_EQ(StretchDIBits(d.dc, 2, 3, 3, 2, 0, 0, 3, 2, Bits(c.block), Info(c.block), DIB_RGB_COLORS, SRCCOPY), 2);
    for (int y = 0; y < 2; ++y) {
      for (int x = 0; x < 3; ++x) EXPECT_EQ(d.At(2 + x, 3 + y), picture[y][x]) << x << "," << y;
    }
    EXPECT_EQ(d.InkBox(RGB(1, 2, 3)).left, 2);
    // The surface has 64 pixels and the picture covers 3 × 2 of them, so 58 must keep the
    // background.
    EXPECT_EQ(d.Count(RGB(1, 2, 3)), 64 - 6);
  }
}

TEST(Dib, StretchDIBitsTakesTheSourceFromTheBottomAndStretchesToTheNearestPixel) {
  const std::vector<std::vector<COLORREF>> picture{{kRed, kGreen, kBlue}, {kGrey, kWhite, kRed}};
  const std::vector<BYTE> block = MakeDibBlock(picture, 24);
  ImageDC d(12, 12, RGB(1, 2, 3));
  SetStretchBltMode(d.dc, COLORONCOLOR);
  // Source y 1 counts from the bottom: the top row's last two pixels, doubled each way.
  EXPECT_EQ(StretchDIBits(d.dc, 0, 0, 4, 2, 1, 1, 2, 1, Bits(block), Info(block), DIB_RGB_COLORS, SRCCOPY), 1);
  EXPECT_EQ(d.Picture(0, 0, 5, 3, kGreen), (std::vector<std::string>{"##...", "##...", "....."}));
  EXPECT_EQ(d.Picture(0, 0, 5, 3, kBlue), (std::vector<std::string>{"..##.", "..##.", "....."}));

  // A source reaching past the left edge draws only the part inside the DIB, where it belongs.
  ImageDC e(12, 12, RGB(1, 2, 3));
  // Four source pixels over 8 columns give 2 columns each. Source column -1 owns columns 0 and 1,
  // which stay as they were; the DIB's first column starts at 2 and its last ends at 7.
  EXPECT_EQ(StretchDIBits(e.dc, 0, 0, 8, 4, -1, 0, 4, 2, Bits(block), Info(block), DIB_RGB_COLORS, SRCCOPY), 2);
  EXPECT_EQ(e.At(0, 0), RGB(1, 2, 3));
  EXPECT_EQ(e.At(2, 0), kRed);
  EXPECT_EQ(e.At(7, 3), kRed);
  EXPECT_EQ(e.At(4, 2), kWhite);
}

TEST(Dib, StretchDIBitsRefusesWhatItCannotDraw) {
  const std::vector<BYTE> good = MakeDibBlock({{kRed, kGreen}}, 24);
  std::vector<BYTE> jpeg = good;
  // Only the header copies are altered; the rows stay those of the good block.
  HeaderOf(jpeg).biBitCount = 0;
  HeaderOf(jpeg).biCompression = BI_JPEG;
  std::vector<BYTE> sixteen = good;
  HeaderOf(sixteen).biBitCount = 16;
  ImageDC d(8, 8, RGB(1, 2, 3));
  struct Case {
    const char* name;
    const std::vector<BYTE>* block;
    int sx, sw, width;
    HDC dc;
  };
  // Each case departs from a drawable call in one respect, so the 0 can be put down to it. In
  // "outside" the source starts at column 2 of a DIB 2 wide and clips to nothing.
  const Case cases[] = {{"JPEG", &jpeg, 0, 2, 2, d.dc},      {"16 bits", &sixteen, 0, 2, 2, d.dc},
                        {"outside", &good, 2, 2, 2, d.dc},   {"no width", &good, 0, 0, 2, d.dc},
                        {"mirrored", &good, 0, 2, -2, d.dc}, {"no DC", &good, 0, 2, 2, nullptr}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(
        StretchDIBits(c.dc, 4, 4, c.width, 1, c.sx, 0, c.sw, 1, Bits(good), Info(*c.block), DIB_RGB_COLORS, SRCCOPY),
        0);
  }
  // Missing bits are tried apart, since the loop passes the good rows each time.
  EXPECT_EQ(StretchDIBits(d.dc, 0, 0, 2, 1, 0, 0, 2, 1, nullptr, Info(good), DIB_RGB_COLORS, SRCCOPY), 0);
  // The return values alone would not show a partial drawing; all 64 pixels must still be
  // background.
  EXPECT_EQ(d.Count(RGB(1, 2, 3)), 64);
}

}  // namespace
