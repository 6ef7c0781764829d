// Bitmap resources: BMP files become monochrome bitmaps when they have one bit
// a pixel, and colour bitmaps of the display format otherwise.
#include "platform/gdi/bitmap_resources.h"

#include <gtest/gtest.h>

#include <QBuffer>
#include <QImage>

#include "platform/gdi/gdi.h"

namespace {

QByteArray Bmp(const QImage &image) {
  QByteArray bytes;
  QBuffer buffer(&bytes);
  buffer.open(QIODevice::WriteOnly);
  image.save(&buffer, "BMP");
  return bytes;
}

TEST(BitmapResources, OneBitFilesLoadAsMonochromeBitmaps) {
  QImage mono(3, 2, QImage::Format_Mono);
  mono.setColorTable({qRgb(0, 0, 0), qRgb(255, 255, 255)});
  mono.fill(1);
  // Index 0 is black in the colour table set above, so the first row reads 1, 0, 1 and the second
  // stays 1, 1, 1.
  mono.setPixel(1, 0, 0);
  const QByteArray bytes = Bmp(mono);
  HBITMAP bitmap = platform::gdi::BitmapFromBmp(bytes.constData(), static_cast<std::size_t>(bytes.size()));
  ASSERT_NE(bitmap, nullptr);
  BITMAP header;
  ASSERT_TRUE(GetObject(bitmap, sizeof header, &header));
  EXPECT_EQ(header.bmBitsPixel, 1);
  EXPECT_EQ(header.bmWidth, 3);
  // Rows of a device bitmap are padded to 16 bits: three one-bit pixels take 2 bytes, so two rows
  // make 4.
  BYTE bits[4] = {};
  ASSERT_EQ(GetBitmapBits(bitmap, sizeof bits, bits), 4);
  EXPECT_EQ(bits[0], 0xA0);  // white, black, white from the top bit
  // The second row starts at byte 2, after the padding; its three white pixels are 111 from the
  // top bit, 0xE0.
  EXPECT_EQ(bits[2], 0xE0);
  DeleteObject(bitmap);
}

TEST(BitmapResources, ColourFilesLoadInTheDisplayFormat) {
  QImage colour(2, 1, QImage::Format_RGB888);
  colour.setPixel(0, 0, qRgb(10, 20, 30));
  colour.setPixel(1, 0, qRgb(200, 100, 50));
  const QByteArray bytes = Bmp(colour);
  HBITMAP bitmap = platform::gdi::BitmapFromBmp(bytes.constData(), static_cast<std::size_t>(bytes.size()));
  ASSERT_NE(bitmap, nullptr);
  BITMAP header;
  ASSERT_TRUE(GetObject(bitmap, sizeof header, &header));
  EXPECT_EQ(header.bmBitsPixel, 32);
  BYTE bits[8] = {};
  ASSERT_EQ(GetBitmapBits(bitmap, sizeof bits, bits), 8);
  // The second pixel begins at byte 4, so its blue, 50, is there and its red, 200, at byte 6.
  EXPECT_EQ(bits[4], 50);  // B, G, R
  EXPECT_EQ(bits[6], 200);
  DeleteObject(bitmap);
  EXPECT_EQ(platform::gdi::BitmapFromBmp("not a bitmap", 12), nullptr);
  // This relies on no resource being compiled in under the id 32001.
  EXPECT_EQ(platform::gdi::LoadBitmapResource(32001), nullptr);
}

}  // namespace
