// Drawing images: exact copies, averaging reductions, image attributes; encoders and saving.
#include <gtest/gtest.h>

#include <QBuffer>
#include <QImage>
#include <QPainter>

#include <cstdint>
#include <cstring>
#include <cwchar>
#include <string>
#include <vector>

#include "platform/gdi/gdi.h"
#include "platform/gdi/image_dc.h"
#include "platform/gdiplus/byte_mul.h"
#include "platform/gdiplus/gdiplus.h"
#include "platform/gdiplus/gdiplus_test_support.h"
#include "platform/gdiplus/stream.h"
#include "platform/testing/program_folder.h"

using gdiplus_testing::Alpha;
using gdiplus_testing::NewBitmap;
using gdiplus_testing::Pixel;

namespace {

// Lays the whole source, read from (0, 0) at its own width and height, into a w by h rectangle of
// target, so any other w or h scales it. The graphics lives for this one call and is deleted
// before returning. Only the drawing's status comes back.
GpStatus Draw(GpBitmap* target, GpBitmap* source, int x, int y, int w, int h, const GpImageAttributes* attributes,
              GpInterpolationMode mode = InterpolationModeBilinear) {
  GpGraphics* g = nullptr;
  GdipGetImageGraphicsContext(target, &g);
  // The default, bilinear, is not among the modes SmoothReduction accepts, so a test must pass a
  // high-quality mode to reach the averaging.
  GdipSetInterpolationMode(g, mode);
  UINT sw = 0, sh = 0;
  GdipGetImageWidth(source, &sw);
  GdipGetImageHeight(source, &sh);
  const GpStatus status = GdipDrawImageRectRectI(g, source, x, y, w, h, 0, 0, static_cast<INT>(sw),
                                                 static_cast<INT>(sh), UnitPixel, attributes, nullptr, nullptr);
  GdipDeleteGraphics(g);
  return status;
}

}  // namespace

TEST(GdiplusImages, UnscaledDrawsCopyPixelsExactly) {
  GpBitmap* source = NewBitmap(3, 2, 0xFF123456u);
  GdipBitmapSetPixel(source, 1, 1, 0x00000000u);
  GpBitmap* target = NewBitmap(10, 10, 0xFFFFFFFFu);
  GpGraphics* g = nullptr;
  GdipGetImageGraphicsContext(target, &g);
  GdipSetSmoothingMode(g, SmoothingModeAntiAlias);
  // The 3 x 2 source covers columns 4 to 6 and rows 5 to 6. Its clear pixel (1, 1) lands on (5,
  // 6), where the white must stay, and (7, 5) is the first column past it.
  ASSERT_EQ(GdipDrawImageI(g, source, 4, 5), Ok);
  EXPECT_EQ(Pixel(target, 4, 5), 0xFF123456u);
  EXPECT_EQ(Pixel(target, 6, 6), 0xFF123456u);
  EXPECT_EQ(Pixel(target, 5, 6), 0xFFFFFFFFu);  // transparent source pixel
  EXPECT_EQ(Pixel(target, 7, 5), 0xFFFFFFFFu);
  // Source columns 1 and 2 of row 0 go to target columns 0 and 1, so (2, 0) shows that the source
  // width bounds the drawing.
  ASSERT_EQ(GdipDrawImagePointRectI(g, source, 0, 0, 1, 0, 2, 1, UnitPixel), Ok);
  EXPECT_EQ(Pixel(target, 1, 0), 0xFF123456u);
  EXPECT_EQ(Pixel(target, 2, 0), 0xFFFFFFFFu);
  GdipDeleteGraphics(g);
  GdipDisposeImage(target);
  GdipDisposeImage(source);
}

TEST(GdiplusImages, HighQualityReductionsAverageTheSource) {
  // Black on white in 8 x 8 blocks, a quarter of the big pixel (0, 0) black.
  GpBitmap* source = NewBitmap(16, 8, 0xFFFFFFFFu);
  // 16 of the 64 pixels in the left block turn black, so its mean is 255 * 48 / 64 = 191.25, the
  // 191 expected below.
  for (int y = 0; y < 4; ++y) {
    for (int x = 0; x < 4; ++x) GdipBitmapSetPixel(source, x, y, 0xFF000000u);
  }
  GpBitmap* target = NewBitmap(2, 1);
  ASSERT_EQ(Draw(target, source, 0, 0, 2, 1, nullptr, InterpolationModeHighQualityBicubic), Ok);
  EXPECT_NEAR(static_cast<int>(Pixel(target, 0, 0) & 0xFF), 191, 3);
  // The right block is white throughout, so its average has to be exact, with no black leaking
  // over from the left block.
  EXPECT_EQ(Pixel(target, 1, 0), 0xFFFFFFFFu);
  // Reduced onto itself, the image is read as it was before the drawing.
  ASSERT_EQ(Draw(source, source, 8, 4, 2, 1, nullptr, InterpolationModeHighQualityBicubic), Ok);
  // The source is opaque, so its averaged pixels cover what lay beneath, and the result equals the
  // one drawn on the other bitmap.
  EXPECT_EQ(Pixel(source, 8, 4), Pixel(target, 0, 0));
  EXPECT_EQ(Pixel(source, 0, 0), 0xFF000000u);
  // The drawing covers only (8, 4) and (9, 4), so the far corner keeps its white.
  EXPECT_EQ(Pixel(source, 15, 7), 0xFFFFFFFFu);
  GdipDisposeImage(target);
  GdipDisposeImage(source);
}

TEST(GdiplusImages, AttributesRecolourKeyAndRemap) {
  GpBitmap* source = NewBitmap(3, 1);
  // Translucent black, near-white and opaque black: the two blacks differ in alpha alone, which
  // the tint must keep and the remap must tell apart.
  GdipBitmapSetPixel(source, 0, 0, 0x80000000u);
  GdipBitmapSetPixel(source, 1, 0, 0xFFF5F8FFu);
  GdipBitmapSetPixel(source, 2, 0, 0xFF000000u);

  // Every pixel in red with its own opacity.
  GpImageAttributes* tint = nullptr;
  GdipCreateImageAttributes(&tint);
  // Coefficients not set below stay 0, so the source's red, green and blue add nothing to the
  // result.
  ColorMatrix m{};
  m.m[3][3] = 1;
  // Row 4 is multiplied by the constant 1, so red comes out as 1.0, or 255, for any input. m[3][3]
  // passes alpha through: 0x80 stays 0x80. ThroughMatrix works out four outputs, so m[4][4] does
  // not enter the result.
  m.m[4][0] = 1;
  m.m[4][4] = 1;
  ASSERT_EQ(GdipSetImageAttributesColorMatrix(tint, ColorAdjustTypeDefault, TRUE, &m, nullptr, ColorMatrixFlagsDefault), Ok);
  GpBitmap* tinted = NewBitmap(3, 1);
  ASSERT_EQ(Draw(tinted, source, 0, 0, 3, 1, tint), Ok);
  // Alpha 0x80 comes through unchanged only because the target starts clear; over an opaque ground
  // it would be blended.
  EXPECT_EQ(Pixel(tinted, 0, 0), 0x80FF0000u);
  EXPECT_EQ(Pixel(tinted, 2, 0), 0xFFFF0000u);

  // Near-white keyed out, inclusive per channel.
  GpImageAttributes* key = nullptr;
  GdipCreateImageAttributes(&key);
  // The near-white pixel has channels F5, F8 and FF, all within F0 to FF, so it is cleared and the
  // blue ground shows. The comparison leaves alpha out.
  ASSERT_EQ(GdipSetImageAttributesColorKeys(key, ColorAdjustTypeBitmap, TRUE, 0xFFF0F0F0u, 0xFFFFFFFFu), Ok);
  GpBitmap* keyed = NewBitmap(3, 1, 0xFF0000FFu);
  ASSERT_EQ(Draw(keyed, source, 0, 0, 3, 1, key), Ok);
  EXPECT_EQ(Pixel(keyed, 1, 0), 0xFF0000FFu);
  EXPECT_EQ(Pixel(keyed, 2, 0), 0xFF000000u);

  // Exact matches only; bitmap settings hide the default ones.
  GpImageAttributes* remap = nullptr;
  GdipCreateImageAttributes(&remap);
  const ColorMap map[] = {{0xFF000000u, 0xFF00FF00u}};
  // If this default matrix were applied along with the bitmap remap, the black pixel would end up
  // red instead of green.
  GdipSetImageAttributesColorMatrix(remap, ColorAdjustTypeDefault, TRUE, &m, nullptr, ColorMatrixFlagsDefault);
  ASSERT_EQ(GdipSetImageAttributesRemapTable(remap, ColorAdjustTypeBitmap, TRUE, 1, map), Ok);
  GpBitmap* remapped = NewBitmap(3, 1);
  ASSERT_EQ(Draw(remapped, source, 0, 0, 3, 1, remap), Ok);
  EXPECT_EQ(Pixel(remapped, 2, 0), 0xFF00FF00u);
  // The table's old colour is compared as a whole ARGB word, so black at alpha 0x80 does not match
  // 0xFF000000 and passes unchanged.
  EXPECT_EQ(Pixel(remapped, 0, 0), 0x80000000u);

  // The attributes act on a copy: the source keeps its pixels.
  EXPECT_EQ(Pixel(source, 0, 0), 0x80000000u);
  EXPECT_EQ(Pixel(source, 2, 0), 0xFF000000u);

  for (GpImageAttributes* a : {tint, key, remap}) GdipDisposeImageAttributes(a);
  for (GpBitmap* b : {source, tinted, keyed, remapped}) GdipDisposeImage(b);
}

// Decoded JPEG pieces are 24-bit and drawn a part at a time with a near-white key.
// A run laid over at once, four pixels at a time, gives each pixel what laying it alone gives,
// for every channel value under colours from clear to opaque and runs of every remainder.
TEST(GdiplusImages, ARunOfPixelsIsLaidOverAsEachAlone) {
  // These are premultiplied colours: no channel exceeds its alpha, as in 0x6C50305A, where 50, 30
  // and 5A are all below 6C.
  for (const std::uint32_t colour : {0x00000000u, 0x01010000u, 0x6C50305Au, 0xFE102030u, 0xFFC07090u}) {
    // Length 0 must change nothing, and 11 is two groups of four with three left over, so each
    // remainder follows zero, one and two full groups.
    for (int length = 0; length <= 11; ++length) {
      for (std::uint32_t base = 0; base < 256; base += 17) {
        std::vector<std::uint32_t> run, alone;
        for (int i = 0; i < length; ++i) {
          const std::uint32_t v = (base + static_cast<std::uint32_t>(i) * 61) & 0xFF;
          // Alpha and the channels vary separately, so the pixels under the run need not be valid
          // premultiplied ones: v = 0 gives 0x00FF00A5. Both ways of laying must agree on those
          // too.
          run.push_back(v << 24 | (255 - v) << 16 | (v * 7 & 0xFF) << 8 | (v ^ 0xA5));
        }
        // Copied before LayOverRun, which changes its pixels in place.
        alone = run;
        platform::gdiplus::LayOverRun(run.data(), length, colour);
        for (std::uint32_t& pixel : alone) platform::gdiplus::LayOver(pixel, colour);
        EXPECT_EQ(run, alone) << std::hex << colour << " length " << std::dec << length << " from " << base;
      }
    }
  }
}

TEST(GdiplusImages, AColourKeyActsOnAPartOfATwentyFourBitImage) {
  GpBitmap* source = nullptr;
  ASSERT_EQ(GdipCreateBitmapFromScan0(4, 2, 0, PixelFormat24bppRGB, nullptr, &source), Ok);
  // In order: far below the key, exactly its lower corner, red one below it, and inside it with
  // green at the upper limit.
  const ARGB row[] = {0xFF102030u, 0xFFF0F0F0u, 0xFFEFF5F5u, 0xFFF0FFF0u};
  // Only row 1 gets these colours, so the drawing must honour the source's top as well as its
  // left.
  for (int x = 0; x < 4; ++x) GdipBitmapSetPixel(source, x, 1, row[x]);
  GpImageAttributes* key = nullptr;
  GdipCreateImageAttributes(&key);
  ASSERT_EQ(GdipSetImageAttributesColorKeys(key, ColorAdjustTypeBitmap, TRUE, 0xFFF0F0F0u, 0xFFFFFFFFu), Ok);
  GpBitmap* target = NewBitmap(4, 1, 0xFF0000FFu);
  GpGraphics* g = nullptr;
  GdipGetImageGraphicsContext(target, &g);
  // The part starts at source column 1, so target x shows source x + 1. If the left offset were
  // lost, the first pixel would be 0xFF102030 instead of the blue ground.
  ASSERT_EQ(GdipDrawImageRectRectI(g, source, 0, 0, 3, 1, 1, 1, 3, 1, UnitPixel, key, nullptr, nullptr), Ok);
  GdipDeleteGraphics(g);
  EXPECT_EQ(Pixel(target, 0, 0), 0xFF0000FFu) << "the key's lower corner is keyed";
  // Green and blue are within the key, but red EF is below F0; a pixel is keyed only when all
  // three channels are in range.
  EXPECT_EQ(Pixel(target, 1, 0), 0xFFEFF5F5u) << "one channel below the key is drawn";
  EXPECT_EQ(Pixel(target, 2, 0), 0xFF0000FFu);
  EXPECT_EQ(Pixel(target, 3, 0), 0xFF0000FFu) << "outside the drawn part";
  GdipDisposeImageAttributes(key);
  for (GpBitmap* b : {source, target}) GdipDisposeImage(b);
}

TEST(GdiplusImages, TheBmpEncoderIsFoundAndSaves) {
  UINT count = 0, size = 0;
  ASSERT_EQ(GdipGetImageEncodersSize(&count, &size), Ok);
  ASSERT_EQ(count, 2u);
  std::vector<BYTE> table(size);
  auto* codecs = reinterpret_cast<ImageCodecInfo*>(table.data());
  // A buffer one byte short of the reported size must be refused.
  EXPECT_EQ(GdipGetImageEncoders(count, size - 1, codecs), GenericError);
  ASSERT_EQ(GdipGetImageEncoders(count, size, codecs), Ok);
  EXPECT_TRUE(codecs[0].FormatID == ImageFormatBMP);
  EXPECT_EQ(std::wstring(codecs[0].MimeType), L"image/bmp");
  EXPECT_TRUE(codecs[1].FormatID == ImageFormatJPEG);
  EXPECT_EQ(std::wstring(codecs[1].MimeType), L"image/jpeg");

  platform::testing::TemporaryProgramFolder folder;
  GpBitmap* bitmap = NewBitmap(3, 2, 0xFF00FF00u);
  GdipBitmapSetPixel(bitmap, 0, 0, 0x800000FFu);
  const std::string path = folder.File("capture.bmp");
  // Each byte becomes one wide character, which is right for a path in plain ASCII.
  const std::wstring wide(path.begin(), path.end());
  ASSERT_EQ(GdipSaveImageToFile(bitmap, wide.c_str(), &codecs[0].Clsid, nullptr), Ok);
  // Saving takes an encoder's class id; a format id is not one, even for a format that has an
  // encoder. The file is read back after this refusal, so the earlier save must survive it.
  EXPECT_EQ(GdipSaveImageToFile(bitmap, wide.c_str(), &ImageFormatBMP, nullptr), FileNotFound);
  QImage read(QString::fromStdString(path));
  ASSERT_FALSE(read.isNull());
  EXPECT_EQ(read.size(), QSize(3, 2));
  EXPECT_EQ(read.pixel(2, 1), 0xFF00FF00u);
  // Only blue is checked for the translucent pixel; what becomes of its alpha is left open.
  EXPECT_EQ(qBlue(read.pixel(0, 0)), 255);
  GdipDisposeImage(bitmap);
}

// A bitmap saved as JPEG into a stream that grows, whose block a decoder reads back.
TEST(GdiplusImages, ABitmapIsSavedAsJpegIntoAGlobalBlock) {
  GpBitmap* area = NewBitmap(32, 16, 0xFF2060A0u);
  for (int y = 0; y < 16; ++y)
    for (int x = 16; x < 32; ++x) GdipBitmapSetPixel(area, x, y, 0xFFE0C040u);

  IStream* stream = nullptr;
  // FALSE keeps the block alive when the stream is released, so the test frees it itself.
  ASSERT_EQ(CreateStreamOnHGlobal(nullptr, FALSE, &stream), S_OK);
  // The refused save goes to the same stream, so it must write nothing: the block is later
  // expected to begin with the JPEG's own first bytes.
  EXPECT_EQ(GdipSaveImageToStream(area, stream, &ImageFormatJPEG, nullptr), FileNotFound);
  ASSERT_EQ(GdipSaveImageToStream(area, stream, &JpegEncoderClassId, nullptr), Ok);
  platform::HGLOBAL block = nullptr;
  ASSERT_EQ(GetHGlobalFromStream(stream, &block), S_OK);
  stream->Release();
  const auto* bytes = static_cast<const BYTE*>(platform::GlobalLock(block));
  // Decoding gives the image its own pixels, so they can be checked after the block is freed.
  const QImage read = QImage::fromData(bytes, static_cast<int>(platform::GlobalSize(block)), "JPG");
  // FF D8 is the marker that opens every JPEG.
  EXPECT_EQ(bytes[0], 0xFF);
  EXPECT_EQ(bytes[1], 0xD8);
  platform::GlobalUnlock(block);
  platform::GlobalFree(block);
  ASSERT_EQ(read.size(), QSize(32, 16));
  // Interior points of each half, away from the edge the JPEG blurs.
  for (const auto& [x, expected] : {std::pair{4, 0xFF2060A0u}, std::pair{28, 0xFFE0C040u}}) {
    const QRgb got = read.pixel(x, 8);
    EXPECT_NEAR(qRed(got), qRed(expected), 6) << x;
    EXPECT_NEAR(qGreen(got), qGreen(expected), 6) << x;
    EXPECT_NEAR(qBlue(got), qBlue(expected), 6) << x;
  }
  GdipDisposeImage(area);
}

TEST(GdiplusImages, StreamsDecodeAndIgnoreTrailingBytes) {
  QImage picture(4, 4, QImage::Format_RGB32);
  picture.fill(0xFF808080u);
  QByteArray jpeg;
  {
    QBuffer buffer(&jpeg);
    buffer.open(QIODevice::WriteOnly);
    ASSERT_TRUE(picture.save(&buffer, "JPEG"));
  }
  const std::size_t padded = 4096;
  // GHND memory starts zeroed, so zeros follow the JPEG up to 4096 bytes. The block must stay
  // larger than the encoded picture for the copy to fit and for trailing bytes to exist.
  platform::HGLOBAL block = platform::GlobalAlloc(platform::GHND, padded);
  std::memcpy(platform::GlobalLock(block), jpeg.constData(), static_cast<std::size_t>(jpeg.size()));
  platform::GlobalUnlock(block);
  IStream* stream = nullptr;
  ASSERT_EQ(CreateStreamOnHGlobal(block, FALSE, &stream), S_OK);
  GpBitmap* bitmap = nullptr;
  ASSERT_EQ(GdipCreateBitmapFromStream(stream, &bitmap), Ok);
  stream->Release();
  EXPECT_NEAR(static_cast<int>(Pixel(bitmap, 2, 2) & 0xFF), 128, 3);
  EXPECT_EQ(Alpha(bitmap, 2, 2), 255);
  GdipDisposeImage(bitmap);
  platform::GlobalFree(block);
}

// A symbol drawn 1:1 onto a DC's 32-bit image (as a map lays each waypoint's symbol) paints what
// Qt's painter paints of it: every pixel, translucent edges over a shaded ground included, and
// nothing outside the DC's clip.
TEST(GdiplusImages, AnUnscaledImageOnADeviceContextIsLaidAsThePainterLaysIt) {
  QImage symbol(9, 7, QImage::Format_ARGB32);
  for (int y = 0; y < symbol.height(); ++y) {
    for (int x = 0; x < symbol.width(); ++x) {
      // The first row and column are clear; elsewhere alpha wraps through many levels, such as 48
      // at (1, 1) and 14 at (7, 1).
      const int alpha = (x == 0 || y == 0) ? 0 : (x * 37 + y * 11) % 256;
      symbol.setPixel(x, y, qRgba(200 - 20 * y, 30 * x, 90, alpha));
    }
  }
  symbol.setPixel(4, 3, qRgba(10, 200, 30, 255));  // an opaque interior point
  GpBitmap* source = nullptr;
  ASSERT_EQ(GdipCreateBitmapFromScan0(symbol.width(), symbol.height(), 0, PixelFormat32bppARGB, nullptr, &source), Ok);
  for (int y = 0; y < symbol.height(); ++y) {
    for (int x = 0; x < symbol.width(); ++x) GdipBitmapSetPixel(source, x, y, symbol.pixel(x, y));
  }
  // The two surface formats that BlendRemapped accepts.
  for (const QImage::Format format : {QImage::Format_ARGB32_Premultiplied, QImage::Format_RGB32}) {
    SCOPED_TRACE(static_cast<int>(format));
    QImage ground(30, 20, format);
    for (int y = 0; y < ground.height(); ++y) {
      for (int x = 0; x < ground.width(); ++x) ground.setPixel(x, y, qRgb(x * 8, 255 - y * 12, (x * y) & 255));
    }
    // Taken before the DC draws on ground, so both drawings start from the same pixels.
    QImage painted = ground;
    {
      QPainter painter(&painted);
      // The symbol spans columns 8 to 16, so this clip cuts it and columns 14 to 16 must keep the
      // ground.
      painter.setClipRect(QRect(0, 0, 14, 20));
      painter.drawImage(QPoint(8, 6), symbol);
    }
    HDC dc = platform::gdi::CreateImageDC(&ground);
    IntersectClipRect(dc, 0, 0, 14, 20);
    // Logical x = 5 now falls on device x = 5 + 3 = 8, where the painter drew. The clip is set
    // before this, while logical and device coordinates still agree; set afterwards, it would move
    // right by 3.
    SetWindowOrgEx(dc, -3, 0, nullptr);
    GpGraphics* g = nullptr;
    ASSERT_EQ(GdipCreateFromHDC(dc, &g), Ok);
    ASSERT_EQ(GdipDrawImageRectRectI(g, source, 5, 6, 9, 7, 0, 0, 9, 7, UnitPixel, nullptr, nullptr, nullptr), Ok);
    GdipDeleteGraphics(g);
    DeleteDC(dc);
    // Symbol point (4, 3) drawn at (8, 6) lands here, inside the clip. Being opaque, it must show
    // its exact colour, which proves that something was drawn.
    EXPECT_EQ(ground.pixel(12, 9), qRgb(10, 200, 30));
    for (int y = 0; y < ground.height(); ++y) {
      for (int x = 0; x < ground.width(); ++x) ASSERT_EQ(ground.pixel(x, y), painted.pixel(x, y)) << x << "," << y;
    }
  }
  GdipDisposeImage(source);
}
