// Images made and drawn: without GDI+, whole and in part, greyed, keyed, turned, the pulse
// painting and the transparent copy.
#include "graphics/image.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "foundation/point.h"
#include "foundation/rect.h"
#include "geo/angle.h"
#include "graphics/alpha_image.h"
#include "graphics/bitmap_image.h"
#include "graphics/gdiplus_colour.h"
#include "graphics/graphics_test_support.h"
#include "graphics/image_test_support.h"

namespace {

using graphics_testing::ColourDC;
using graphics_testing::GdiPlusApplication;
using graphics_testing::PaletteApplication;
using graphics_testing::PixelOf;
using graphics_testing::SetPixelOf;
using graphics_testing::ShownSites;
using ImageSites = std::vector<std::string>;

// Blue is none of the quadrants' colours, so a pixel still blue was not painted; a count of 64
// means that an 8 × 8 target was left untouched.
constexpr COLORREF kImageBack = RGB(0, 0, 255);
constexpr ARGB kArgbRed = 0xFFFF0000u;
constexpr ARGB kArgbGreen = 0xFF00FF00u;
constexpr ARGB kArgbYellow = 0xFFFFFF00u;
constexpr ARGB kArgbWhite = 0xFFFFFFFFu;
// One edge with this value is enough to make a rectangle undefined for the draws below; the tests
// put it once in the left edge and once in the bottom one.
constexpr LONG kUndefinedEdge = -147483648;

// A 4 × 4 image of four quadrants: red, green at the top, yellow, white below.
std::unique_ptr<FImage> ImageOfQuadrants() {
  auto image = std::make_unique<FImage>(4, 4, RGB(255, 0, 0), 255);
  const ARGB colours[2][2] = {{kArgbRed, kArgbGreen}, {kArgbYellow, kArgbWhite}};
  for (int y = 0; y < 4; ++y) {
    // Whole-number division picks the quadrant: x 3, y 0 gives colours[0][1], green, and x 1, y 2
    // gives colours[1][0], yellow.
    for (int x = 0; x < 4; ++x) SetPixelOf(*image, x, y, colours[y / 2][x / 2]);
  }
  return image;
}

// An ARGB word holds red in bits 16 to 23 while a COLORREF holds it in the lowest byte, so the
// channels must be taken apart and put together again. The opacity is dropped: 0xFFFF0000 becomes
// RGB(255, 0, 0), which is 0x000000FF.
COLORREF RefOfArgb(ARGB colour) { return RGB((colour >> 16) & 0xFF, (colour >> 8) & 0xFF, colour & 0xFF); }

}  // namespace

TEST(Image, WithoutGdiPlusNothingIsMadeAndNothingDraws) {
  PaletteApplication started;
  FImage image(10, 5, RGB(255, 0, 0), 255);
  // Making the image reports twice, first for the bitmap and then for the constructor that needed
  // it. The count at the end of the test is still two, so the refused draws, the refused copy and
  // the bitmap image of nothing add no report of their own.
  EXPECT_EQ(ShownSites(), (ImageSites{"E0501 Img:MkeBtmp:E001", "E0505 Img:Cstr3:E001"}));
  EXPECT_EQ(image.GetBitmap(), nullptr);
  EXPECT_EQ(image.GetSize(), FPoint(0, 0));
  ColourDC target(8, 8, kImageBack);
  const FRect all(0, 0, 4, 4);
  EXPECT_EQ(image.Draw(target.dc, all), 0);
  EXPECT_EQ(image.DrawSection(target.dc, all, all), 0);
  EXPECT_EQ(image.DrawSectionKeyed(target.dc, all, all), 0);
  EXPECT_EQ(image.DrawRotated(target.dc, all, all, FAngle(1.0)), 0);
  EXPECT_EQ(image.DrawGray(target.dc, all, 0, 255), 0);
  EXPECT_EQ(image.MakeTransparent(0, RGB(255, 255, 255)), nullptr);
  // Four kinds of draw were tried on this target and none changed a pixel of the 8 × 8.
  EXPECT_EQ(target.image.Count(kImageBack), 64);

  FBitmapImage bitmapImage(nullptr);
  EXPECT_EQ(bitmapImage.GetNameRef(), "bitmap image");
  EXPECT_EQ(bitmapImage.GetBitmap(), nullptr);
  EXPECT_EQ(bitmapImage.GetDIB(), nullptr);
  EXPECT_EQ(ShownSites().size(), 2u);
}

TEST(Image, NamesAreTheLowerCasedFileName) {
  PaletteApplication started;
  EXPECT_EQ(FImage().GetNameRef(), "unknown");
  // An empty name counts as no name and gives the same text as the default constructor.
  EXPECT_EQ(FImage(nullptr, 0, "").GetNameRef(), "unknown");
  // The folders go at either kind of slash, and the extension is lower-cased with the rest; a name
  // without a slash is kept whole.
  EXPECT_EQ(FImage(nullptr, 0, "/Charts/North West/Tile_07.JPG").GetName(), "tile_07.jpg");
  EXPECT_EQ(FImage(nullptr, 0, "C:\\Charts\\Tile_08.Jpg").GetName(), "tile_08.jpg");
  EXPECT_EQ(FImage(nullptr, 0, "Plain").GetName(), "plain");
}

TEST(Image, DrawsWholeAndInPart) {
  GdiPlusApplication started;
  const auto image = ImageOfQuadrants();
  EXPECT_EQ(image->GetSize(), FPoint(4, 4));
  EXPECT_EQ(image->GetRect(), FRect(0, 0, 4, 4));
  ColourDC target(16, 16, kImageBack);
  // Doubling the size gives each quadrant 4 × 4 pixels. The points read lie away from the seams at
  // 4, where a scaled draw may mix neighbouring colours.
  ASSERT_EQ(image->Draw(target.dc, FRect(0, 0, 8, 8)), 1);
  EXPECT_EQ(target.image.At(1, 1), RefOfArgb(kArgbRed));
  EXPECT_EQ(target.image.At(6, 1), RefOfArgb(kArgbGreen));
  EXPECT_EQ(target.image.At(1, 6), RefOfArgb(kArgbYellow));
  EXPECT_EQ(target.image.At(6, 6), RefOfArgb(kArgbWhite));
  // The lower right quadrant alone, unscaled: exact pixels, nothing around them.
  ASSERT_EQ(image->DrawSection(target.dc, FRect(2, 2, 4, 4), FRect(10, 10, 12, 12)), 1);
  EXPECT_EQ(target.image.At(10, 10), RefOfArgb(kArgbWhite));
  EXPECT_EQ(target.image.At(11, 11), RefOfArgb(kArgbWhite));
  // The right and bottom edges are exclusive: 10 to 12 covers pixels 10 and 11, so 12 keeps the
  // background, as does 9 before the left edge.
  EXPECT_EQ(target.image.At(12, 12), kImageBack);
  EXPECT_EQ(target.image.At(9, 9), kImageBack);
  EXPECT_TRUE(ShownSites().empty());
}

TEST(Image, AnUndefinedCornerDrawsNothingAndReportsNothing) {
  GdiPlusApplication started;
  const auto image = ImageOfQuadrants();
  FImage target(4, 4, RGB(0, 0, 0), 0);
  ColourDC dc(8, 8, kImageBack);
  const FRect good(0, 0, 4, 4);
  // The first rectangle spoils the upper left corner, the second the lower right one, and each is
  // tried both as source and as destination.
  for (const FRect& bad : {FRect(kUndefinedEdge, 0, 4, 4), FRect(0, 0, 4, kUndefinedEdge)}) {
    EXPECT_EQ(image->Draw(dc.dc, bad), 0);
    EXPECT_EQ(image->DrawSection(dc.dc, good, bad), 0);
    EXPECT_EQ(image->DrawSection(dc.dc, bad, good), 0);
    EXPECT_EQ(image->DrawRotated(dc.dc, good, bad, FAngle(0.5)), 0);
    // This draw goes into an image and not into the device context, so its target is checked by
    // itself below: a pixel of 0 is still the transparent black it was made with.
    EXPECT_EQ(image->DrawRotatedInContext(&target, bad, good, FAngle(0.5)), 0);
    EXPECT_EQ(image->DrawGray(dc.dc, bad, 0, 255), 0);
  }
  EXPECT_EQ(dc.image.Count(kImageBack), 64);
  EXPECT_EQ(PixelOf(target, 1, 1), 0u);
  EXPECT_TRUE(ShownSites().empty());
}

TEST(Image, GreyedWithOneLevelPaintsThatGreyKeepingOpacities) {
  GdiPlusApplication started;
  const auto image = ImageOfQuadrants();
  SetPixelOf(*image, 0, 0, 0x00FF0000u);  // transparent
  SetPixelOf(*image, 3, 3, 0x80000000u);  // half-covered black
  ColourDC target(8, 8, RGB(255, 255, 255));
  // With both levels at 100 the spread has no width, so brightness cannot matter: red, green,
  // yellow and white come out as the same grey, and what differs is the opacity alone.
  ASSERT_EQ(image->DrawGray(target.dc, FRect(2, 2, 6, 6), 100, 100), 1);
  EXPECT_EQ(target.image.At(2, 2), RGB(255, 255, 255));
  // The destination starts at (2, 2), so image pixel (x, y) lands at (x + 2, y + 2): (3, 2) is
  // from red, (4, 2) and (5, 3) from green, (2, 4) from yellow and (4, 4) from white.
  for (auto [x, y] : {std::pair{3, 2}, {4, 2}, {5, 3}, {2, 4}, {4, 4}}) EXPECT_EQ(target.image.At(x, y), RGB(100, 100, 100));
  // Grey 100 over white at half opacity.
  const BYTE blended = GetRValue(target.image.At(5, 5));
  // Opacity 0x80 is 128 of 255: (100 × 128 + 255 × 127) / 255 is about 177. The tolerance leaves
  // room for rounding in the blend.
  EXPECT_NEAR(blended, 177, 2);
  EXPECT_EQ(target.image.At(5, 5), RGB(blended, blended, blended));
  // The levels spread by brightness: black at the darkest, white at the lightest.
  ColourDC spread(8, 8, kImageBack);
  // Brightness is the sum of the three channels out of 765, and the grey is the low level plus
  // that share of the 160 between the levels.
  ASSERT_EQ(image->DrawGray(spread.dc, FRect(0, 0, 4, 4), 40, 200), 1);
  EXPECT_NEAR(GetGValue(spread.image.At(1, 3)), 147, 1);  // yellow: 40 + 160 × 510 / 765
  EXPECT_EQ(spread.image.At(3, 2), RGB(200, 200, 200));  // white
  EXPECT_TRUE(ShownSites().empty());
}

TEST(Image, ThePulseRisesAndFallsAcrossTheWidth) {
  GdiPlusApplication started;
  // The image starts wholly transparent, so the opacities read below come from PaintPulse.
  FImage pulse(100, 6, static_cast<COLORREF>(-1), 0);
  pulse.PaintPulse(RGB(0, 128, 255));
  EXPECT_EQ(PixelOf(pulse, 0, 3) >> 24, 0u);
  EXPECT_EQ(PixelOf(pulse, 50, 3), 0xFF0080FFu);
  // The opacity follows sin(pi × x / width) × 255. Dividing by the width, 100, and not by the last
  // column, 99, leaves the right edge at 8 and not at 0: sin(0.99 × pi) × 255 is about 8.01.
  EXPECT_EQ(PixelOf(pulse, 99, 3) >> 24, 8u);
  EXPECT_EQ(PixelOf(pulse, 25, 3) >> 24, 180u);  // sin(pi / 4) × 255
  FImage empty;
  // An image without a bitmap is passed over in silence; the empty report list below depends on
  // it.
  empty.PaintPulse(RGB(0, 128, 255));
  EXPECT_TRUE(ShownSites().empty());
}

TEST(Image, TheKeyedDrawLeavesNearWhiteOutAndDrawsOnePixelLess) {
  GdiPlusApplication started;
  FImage image(4, 4, RGB(10, 20, 30), 255);
  SetPixelOf(image, 0, 0, 0xFFF0FFF5u);  // near-white: transparent
  // This pixel and the one before fix red's limit: 240 is keyed out and 239 is drawn, although
  // green and blue are at their highest here. One channel below its limit is enough to keep a
  // pixel.
  SetPixelOf(image, 1, 0, 0xFFEFFFFFu);  // red 239: drawn
  SetPixelOf(image, 2, 0, 0xFFFFFFFFu);  // white: transparent
  ColourDC target(8, 8, kImageBack);
  // A source of 4 × 4 draws its first 3 × 3 into the 3 × 3 destination, unscaled.
  ASSERT_EQ(image.DrawSectionKeyed(target.dc, FRect(0, 0, 4, 4), FRect(1, 1, 4, 4)), 1);
  EXPECT_EQ(target.image.At(1, 1), kImageBack);
  // The destination starts at (1, 1), so this is image pixel (1, 0), and it arrives with its exact
  // colour because nothing is scaled.
  EXPECT_EQ(target.image.At(2, 1), RGB(239, 255, 255));
  EXPECT_EQ(target.image.At(3, 1), kImageBack);
  EXPECT_EQ(target.image.At(3, 3), RGB(10, 20, 30));
  EXPECT_EQ(target.image.At(4, 4), kImageBack);
  // A source 1 pixel wide is one of width 0: nothing is drawn.
  ColourDC narrow(8, 8, kImageBack);
  EXPECT_EQ(image.DrawSectionKeyed(narrow.dc, FRect(3, 3, 4, 4), FRect(0, 0, 4, 4)), 0);
  EXPECT_EQ(narrow.image.Count(kImageBack), 64);
  EXPECT_TRUE(ShownSites().empty());
}

TEST(Image, TurnedDrawsTurnAboutTheDestinationCentre) {
  GdiPlusApplication started;
  const auto image = ImageOfQuadrants();
  ColourDC target(8, 8, kImageBack);
  // A half turn lays the square on itself about (4, 4), so image pixel (x, y) lands where (3 - x,
  // 3 - y) would have been: white from (3, 3) comes to the upper left, and red goes to the lower
  // right.
  ASSERT_EQ(image->DrawRotated(target.dc, FRect(0, 0, 4, 4), FRect(2, 2, 6, 6), FAngle(3.1415926535)), 1);
  EXPECT_EQ(target.image.At(2, 2), RefOfArgb(kArgbWhite));
  EXPECT_EQ(target.image.At(5, 2), RefOfArgb(kArgbYellow));
  EXPECT_EQ(target.image.At(2, 5), RefOfArgb(kArgbGreen));
  EXPECT_EQ(target.image.At(5, 5), RefOfArgb(kArgbRed));
  FImage into(8, 8, RGB(0, 0, 0), 0);
  // The same half turn into an image, now about (2, 2). Pixel (6, 6) lies outside the destination
  // and must keep its opacity of 0.
  ASSERT_EQ(image->DrawRotatedInContext(&into, FRect(0, 0, 4, 4), FRect(0, 0, 4, 4), FAngle(3.1415926535)), 1);
  EXPECT_EQ(PixelOf(into, 0, 0), kArgbWhite);
  EXPECT_EQ(PixelOf(into, 3, 3), kArgbRed);
  EXPECT_EQ(PixelOf(into, 6, 6), 0u);
  EXPECT_TRUE(ShownSites().empty());
  // A target without bitmap has no graphics: the transform is refused.
  FImage nothing;
  EXPECT_EQ(image->DrawRotatedInContext(&nothing, FRect(0, 0, 4, 4), FRect(0, 0, 4, 4), FAngle(1.0)), 0);
  // The failure is reported twice, first where the graphics could not be made and then by the draw
  // that wanted them.
  EXPECT_EQ(ShownSites(), (ImageSites{"E0505 GGphcs:Cstr4:E001", "E0505 Img:Draw3:E001"}));
}

TEST(Image, TheTransparentCopyKeysTheRangeOut) {
  GdiPlusApplication started;
  const auto image = ImageOfQuadrants();
  // Grey 200 equals the lower end of the range and white the upper end, so together they show that
  // both ends belong to it.
  SetPixelOf(*image, 1, 1, 0xFFC8C8C8u);  // grey 200, within the range
  // MakeTransparent hands over a new object that the caller must delete, hence the unique_ptr.
  const std::unique_ptr<FAlphaImage> copy(image->MakeTransparent(RGB(200, 200, 200), RGB(255, 255, 255)));
  ASSERT_NE(copy, nullptr);
  EXPECT_EQ(copy->GetSize(), FPoint(4, 4));
  EXPECT_EQ(PixelOf(*copy, 1, 1) >> 24, 0u);
  EXPECT_EQ(PixelOf(*copy, 3, 3) >> 24, 0u);  // white
  // Red, green and yellow each have a channel at 255 but another at 0, outside 200 to 255. A pixel
  // is keyed out when its three channels all lie in the range, not when one does.
  EXPECT_EQ(PixelOf(*copy, 0, 0), kArgbRed);
  EXPECT_EQ(PixelOf(*copy, 2, 0), kArgbGreen);
  EXPECT_EQ(PixelOf(*copy, 0, 3), kArgbYellow);
  EXPECT_TRUE(ShownSites().empty());

  // A copy that cannot be drawn into is no copy at all.
  GBitmapData locked;
  // Holding the source's bits locked makes the drawing into the copy fail, which reaches the path
  // where the copy already exists but must be given up.
  ASSERT_EQ(image->GetBitmap()->LockBits(GRect(FRect(0, 0, 4, 4)), ImageLockModeRead, PixelFormat32bppARGB, &locked), Ok);
  EXPECT_EQ(image->MakeTransparent(0, RGB(255, 255, 255)), nullptr);
  EXPECT_EQ(ShownSites().back(), "E0505 Img:GetTrans:E002");
  // The lock is taken by hand, so it must be given back by hand before the image goes.
  image->GetBitmap()->UnlockBits(&locked);
}

TEST(Image, MadeOfASizeClearedAndCopied) {
  GdiPlusApplication started;
  // The opacity goes into the top byte: 128 is 0x80.
  FImage image(3, 2, RGB(255, 0, 0), 128);
  EXPECT_EQ(PixelOf(image, 2, 1), 0x80FF0000u);
  EXPECT_EQ(image.ClearGBitmap(RGB(0, 0, 255), 255), 1);
  EXPECT_EQ(PixelOf(image, 0, 0), 0xFF0000FFu);
  const FImage copy(image.GetBitmap(), "");
  EXPECT_EQ(copy.GetNameRef(), "unknown");
  EXPECT_EQ(PixelOf(copy, 2, 1), 0xFF0000FFu);
  // The copy has a bitmap of its own, so the two images can be changed and destroyed
  // independently.
  EXPECT_NE(copy.GetBitmap(), image.GetBitmap());
  EXPECT_TRUE(ShownSites().empty());
  FImage none;
  EXPECT_EQ(none.ClearGBitmap(0, 255), 0);
  // The cast gives the null pointer a type, so that the constructor copying a bitmap is the one
  // under test.
  const FImage noCopy(static_cast<const GBitmap*>(nullptr), "x");
  EXPECT_EQ(noCopy.GetBitmap(), nullptr);
  EXPECT_EQ(StrDescribeImage(nullptr), "<null>");
  // Clearing without a bitmap and copying from none each report once; describing a null image
  // gives a text and reports nothing.
  EXPECT_EQ(ShownSites(), (ImageSites{"E0505 Img:ClrBmpp:E001", "E0505 Img:Cstr5:E001"}));
}

namespace {

// The JPEG stream's bytes, the block freed; empty for none.
std::vector<BYTE> JpegBytes(platform::HGLOBAL block) {
  // No block gives an empty vector, which the test's check for a stream that is not empty then
  // catches.
  if (!block) return {};
  const auto* bytes = static_cast<const BYTE*>(platform::GlobalLock(block));
  // The bytes are copied while the block is locked, since the pointer is good for that time alone;
  // unlocking and freeing follow in that order.
  std::vector<BYTE> copy(bytes, bytes + platform::GlobalSize(block));
  platform::GlobalUnlock(block);
  platform::GlobalFree(block);
  return copy;
}

}  // namespace

// A rectangle encoded where it lies is the stream of its cropped copy; one reaching outside the
// image is cut to it as the copy is.
TEST(Image, ARectangleEncodesAsItsCroppedCopy) {
  GdiPlusApplication started;
  FImage image(40, 30, RGB(0, 0, 0), 255);
  for (int y = 0; y < 30; ++y) {
    // The factors keep red and green within a byte: 39 × 6 is 234 and 29 × 8 is 232. The product
    // needs its mask, as 39 × 29 is 1131 and would spill into green. Neighbouring pixels differ,
    // so an area taken from the wrong place has other colours.
    for (int x = 0; x < 40; ++x) SetPixelOf(image, x, y, 0xFF000000u | static_cast<ARGB>(x * 6) << 16 | static_cast<ARGB>(y * 8) << 8 | static_cast<ARGB>((x * y) & 0xFF));
  }
  // The first area lies inside and is 25 × 17, the second is the whole image, and the third
  // reaches 10 pixels past the right and bottom edges, which leaves 10 × 10 of it.
  for (const FRect& area : {FRect(8, 5, 33, 22), FRect(0, 0, 40, 30), FRect(30, 20, 50, 40)}) {
    const FPoint origin(area.left, area.top);
    const FPoint size(area.right - area.left, area.bottom - area.top);
    const std::unique_ptr<FImage> cut(image.GetCropped(origin, size));
    ASSERT_TRUE(cut);
    const std::vector<BYTE> expected = JpegBytes(cut->GetJPEG());
    ASSERT_FALSE(expected.empty());
    // The streams are compared byte for byte without decoding, so size, pixels and encoder
    // settings must agree.
    EXPECT_EQ(JpegBytes(image.GetJPEG(origin, size)), expected) << area.left << "," << area.top;
  }
  EXPECT_TRUE(ShownSites().empty());
}
