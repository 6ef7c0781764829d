// Bitmaps hold a QImage in the Qt layout of their pixel format: 32bppARGB is Format_ARGB32
// (the ARGB word, not premultiplied), 32bppPARGB Format_ARGB32_Premultiplied, 32bppRGB
// Format_RGB32, 24bppRGB Format_BGR888 (bytes B, G, R) and 1bppIndexed Format_Mono (first
// pixel in the high bit, 0 black, 1 white). Locks hand out top-down rows.
#include <QPainter>

#include <cstring>
#include <limits>
#include <memory>
#include <vector>

#include "platform/gdi/api_support.h"
#include "platform/gdi/dib_pixels.h"
#include "platform/gdi/gdi_objects.h"
#include "platform/gdiplus/gdiplus.h"
#include "platform/gdiplus/gdiplus_objects.h"
#include "platform/gdiplus/stream.h"

namespace platform::gdiplus {

// Format_Invalid doubles as the answer "not supported": creation and locking test for it before
// they touch any pixels.
QImage::Format QtFormatOf(PixelFormat format) {
  switch (format) {
    case PixelFormat32bppARGB:
      return QImage::Format_ARGB32;
    case PixelFormat32bppPARGB:
      return QImage::Format_ARGB32_Premultiplied;
    case PixelFormat32bppRGB:
      return QImage::Format_RGB32;
    case PixelFormat24bppRGB:
      return QImage::Format_BGR888;
    case PixelFormat1bppIndexed:
      return QImage::Format_Mono;
    default:
      return QImage::Format_Invalid;
  }
}

namespace {

// A one-bit pixel is only an index, so the table gives 0 and 1 their colours. Images of other
// formats pass through unchanged.
void SetBlackAndWhite(QImage& image) {
  if (image.format() == QImage::Format_Mono) image.setColorTable({0xFF000000u, 0xFFFFFFFFu});
}

// To one bit by hand, so that 1 is always white: a light pixel is white.
QImage Converted(const QImage& image, QImage::Format format) {
  if (image.format() == format) return image;
  if (format != QImage::Format_Mono) return image.convertToFormat(format);
  QImage result(image.size(), QImage::Format_Mono);
  if (result.isNull()) return result;
  SetBlackAndWhite(result);
  // One known layout lets the rows be read as QRgb words whatever the source was. qGray ignores
  // alpha and weighs red, green and blue 11, 16 and 5 out of 32: pure green gives 255 * 16 / 32 =
  // 127 and turns black, while yellow gives 255 * 27 / 32 = 215 and turns white.
  const QImage source = image.convertToFormat(QImage::Format_ARGB32);
  for (int y = 0; y < source.height(); ++y) {
    const auto* row = reinterpret_cast<const QRgb*>(source.constScanLine(y));
    for (int x = 0; x < source.width(); ++x) result.setPixel(x, y, qGray(row[x]) >= 128 ? 1 : 0);
  }
  return result;
}

// The shared last step of the creation calls: a null image, from a failed allocation or
// conversion, becomes OutOfMemory here, so callers can pass a result on unchecked. On failure the
// output pointer isn't written, which is why they clear it beforehand. The new object is the
// caller's, to be freed with GdipDisposeImage.
GpStatus Made(QImage image, PixelFormat format, GpBitmap** bitmap) {
  if (image.isNull()) return OutOfMemory;
  *bitmap = new GpImage{std::move(image), format, std::nullopt};
  return Ok;
}

}  // namespace

QImage NewImage(int width, int height, PixelFormat format) {
  QImage image(width, height, QtFormatOf(format));
  if (image.isNull()) return image;
  SetBlackAndWhite(image);
  // QImage leaves fresh pixels uninitialised. Zero is transparent black in the formats with alpha
  // and index 0, black, in the one-bit format.
  image.fill(0);
  return image;
}

}  // namespace platform::gdiplus

using platform::gdiplus::QtFormatOf;

// A caller's buffer with a positive stride is drawn on in place; one with a negative stride
// (bottom-up rows) is copied, top-down.
GpStatus GdipCreateBitmapFromScan0(INT width, INT height, INT stride, PixelFormat format, BYTE* scan0,
                                   GpBitmap** bitmap) {
  if (!bitmap) return InvalidParameter;
  *bitmap = nullptr;
  const QImage::Format qtFormat = QtFormatOf(format);
  if (width <= 0 || height <= 0 || qtFormat == QImage::Format_Invalid) return InvalidParameter;
  // Without a buffer the bitmap owns zeroed pixels, and the stride is not looked at.
  if (!scan0) return platform::gdiplus::Made(platform::gdiplus::NewImage(width, height, format), format, bitmap);
  // Bits rounded up to whole bytes: 9 pixels of 1 bit need (9 + 7) / 8 = 2 bytes, 3 pixels of 24
  // bits need (72 + 7) / 8 = 9. As strides must also be multiples of 4, the smallest accepted for
  // these are 4 and 12. The product is taken in long long so that a large width doesn't overflow
  // it.
  const INT rowBytes = static_cast<INT>((static_cast<long long>(BitsOfPixelFormat(format)) * width + 7) / 8);
  if (stride == 0 || std::abs(stride) < rowBytes || stride % 4 != 0) return InvalidParameter;
  QImage image;
  if (stride > 0) {
    // QImage neither copies nor frees this memory, so the caller's buffer has to outlive the
    // bitmap.
    image = QImage(scan0, width, height, stride, qtFormat);
  } else {
    image = QImage(width, height, qtFormat);
    if (image.isNull()) return OutOfMemory;
    // scan0 points at the top row and the later ones lie at lower addresses: with a stride of -12,
    // row 2 is read from scan0 - 24. Only rowBytes are copied, since the padding of the two
    // layouts may differ.
    for (INT y = 0; y < height; ++y) std::memcpy(image.scanLine(y), scan0 + static_cast<std::ptrdiff_t>(y) * stride, rowBytes);
  }
  if (qtFormat == QImage::Format_Mono) image.setColorTable({0xFF000000u, 0xFFFFFFFFu});
  return platform::gdiplus::Made(std::move(image), format, bitmap);
}

// A copy of the bitmap's pixels in 32bppRGB: a monochrome bitmap becomes exact opaque black and
// white.
GpStatus GdipCreateBitmapFromHBITMAP(HBITMAP handle, void*, GpBitmap** bitmap) {
  if (!bitmap) return InvalidParameter;
  *bitmap = nullptr;
  // The lookup is by type as well as by handle; a null handle finds nothing and ends as
  // InvalidParameter.
  auto source = platform::gdi::FindObject<platform::gdi::Bitmap>(handle, OBJ_BITMAP);
  if (!source) return InvalidParameter;
  const QImage& image = source->Image();
  if (image.format() != QImage::Format_Grayscale8) {
    return platform::gdiplus::Made(image.convertToFormat(QImage::Format_RGB32), PixelFormat32bppRGB, bitmap);
  }
  // A monochrome bitmap's grey levels spelt out row by row: Qt's general conversion of a
  // window-sized mask takes several times as long.
  QImage copy(image.size(), QImage::Format_RGB32);
  if (copy.isNull()) return OutOfMemory;
  const int width = image.width();
  for (int y = 0; y < image.height(); ++y) {
    const uchar* in = image.constScanLine(y);
    auto* out = reinterpret_cast<QRgb*>(copy.scanLine(y));
    // The multiplication repeats the grey level in red, green and blue, and the OR makes the pixel
    // opaque: 0xFF becomes 0xFFFFFFFF and 0x00 becomes 0xFF000000.
    for (int x = 0; x < width; ++x) out[x] = 0xff000000u | in[x] * 0x010101u;
  }
  return platform::gdiplus::Made(std::move(copy), PixelFormat32bppRGB, bitmap);
}

// Uncompressed DIBs of 1, 4, 8, 24 and 32 bits (the colour table follows the header),
// bottom-up or top-down; the copy is 32bppRGB.
GpStatus GdipCreateBitmapFromGdiDib(const BITMAPINFOHEADER* info, void* bits, GpBitmap** bitmap) {
  if (!bitmap) return InvalidParameter;
  *bitmap = nullptr;
  if (!info || !bits || info->biWidth <= 0 || info->biHeight == 0) return InvalidParameter;
  const int depth = info->biBitCount;
  if (depth != 1 && depth != 4 && depth != 8 && depth != 24 && depth != 32) return InvalidParameter;
  if (info->biCompression != 0 && !(info->biCompression == 3 && depth == 32)) return NotImplemented;
  // The table starts biSize bytes in; no height is taller than LONG's largest.
  if (info->biSize < 40 || info->biHeight == std::numeric_limits<LONG>::min()) return InvalidParameter;
  // A negative height marks top-down rows; the sign stays in the header for DibToImage, while the
  // rectangle needs the plain row count. The negation can't overflow because LONG's smallest value
  // was turned away above.
  const LONG height = info->biHeight > 0 ? info->biHeight : -info->biHeight;
  QImage image = platform::gdi::DibToImage(*info, reinterpret_cast<const BYTE*>(info) + info->biSize,
                                           static_cast<const BYTE*>(bits), RECT{0, 0, info->biWidth, height});
  if (image.isNull()) return OutOfMemory;
  return platform::gdiplus::Made(std::move(image), PixelFormat32bppRGB, bitmap);
}

// Whatever Qt decodes (JPEG in practice); bytes after the image's end are ignored.
GpStatus GdipCreateBitmapFromStream(IStream* stream, GpBitmap** bitmap) {
  if (!stream || !bitmap) return InvalidParameter;
  *bitmap = nullptr;
  QByteArray bytes;
  char chunk[65536];
  for (ULONG read = 0; stream->Read(chunk, sizeof chunk, &read) == S_OK && read > 0;) {
    bytes.append(chunk, static_cast<qsizetype>(read));
  }
  // The bytes are gathered first because fromData needs the whole file in memory; it recognises
  // the format from the content, so no type has to be given.
  QImage image = QImage::fromData(bytes);
  if (image.isNull()) return UnknownImageFormat;
  const bool alpha = image.hasAlphaChannel();
  // An image without alpha, such as a JPEG, becomes 24bppRGB, and one with alpha becomes
  // unpremultiplied 32bppARGB. The conversion brings the pixels into line with the format recorded
  // beside them.
  const PixelFormat format = alpha ? PixelFormat32bppARGB : PixelFormat24bppRGB;
  return platform::gdiplus::Made(image.convertToFormat(QtFormatOf(format)), format, bitmap);
}

GpStatus GdipCloneImage(GpImage* image, GpImage** clone) {
  if (!image || !clone) return InvalidParameter;
  *clone = nullptr;
  // copy() duplicates the pixels, so a clone of a bitmap laid over a caller's buffer no longer
  // depends on that buffer. A lock on the source isn't carried over: the clone starts unlocked.
  QImage copy = image->image.copy();
  if (copy.isNull()) return OutOfMemory;
  *clone = new GpImage{std::move(copy), image->format, std::nullopt};
  return Ok;
}

// Any converted lock buffer goes with the object, but memory the caller passed to
// GdipCreateBitmapFromScan0 stays the caller's.
GpStatus GdipDisposeImage(GpImage* image) {
  if (!image) return InvalidParameter;
  delete image;
  return Ok;
}

GpStatus GdipGetImageWidth(GpImage* image, UINT* width) {
  if (!image || !width) return InvalidParameter;
  *width = static_cast<UINT>(image->image.width());
  return Ok;
}

GpStatus GdipGetImageHeight(GpImage* image, UINT* height) {
  if (!image || !height) return InvalidParameter;
  *height = static_cast<UINT>(image->image.height());
  return Ok;
}

GpStatus GdipGetImageBounds(GpImage* image, GpRectF* bounds, GpUnit* unit) {
  if (!image || !bounds || !unit) return InvalidParameter;
  *bounds = GpRectF{0, 0, static_cast<REAL>(image->image.width()), static_cast<REAL>(image->image.height())};
  *unit = UnitPixel;
  return Ok;
}

GpStatus GdipGetImagePixelFormat(GpImage* image, PixelFormat* format) {
  if (!image || !format) return InvalidParameter;
  *format = image->format;
  return Ok;
}

GpStatus GdipBitmapGetPixel(GpBitmap* bitmap, INT x, INT y, ARGB* colour) {
  if (!bitmap || !colour || !bitmap->image.valid(x, y)) return InvalidParameter;
  // While a lock is held its holder may be writing the same rows, so single-pixel access waits
  // until the unlock.
  if (bitmap->lock) return WrongState;
  // Not premultiplied, whatever the format.
  *colour = bitmap->image.format() == QImage::Format_ARGB32 ? reinterpret_cast<const QRgb*>(bitmap->image.constScanLine(y))[x]
                                                           : bitmap->image.pixel(x, y);
  return Ok;
}

GpStatus GdipBitmapSetPixel(GpBitmap* bitmap, INT x, INT y, ARGB colour) {
  if (!bitmap || !bitmap->image.valid(x, y)) return InvalidParameter;
  if (bitmap->lock) return WrongState;
  if (bitmap->format == PixelFormat1bppIndexed) return InvalidParameter;
  if (bitmap->image.format() == QImage::Format_ARGB32) {
    // Written as a raw word so that a pixel with alpha 0 keeps its colour channels. The other
    // branch converts to the bitmap's format: in 32bppPARGB, 0x80FF0000 is stored as 0x80800000.
    reinterpret_cast<QRgb*>(bitmap->image.scanLine(y))[x] = colour;
  } else {
    bitmap->image.setPixelColor(x, y, QColor::fromRgba(colour));
  }
  return Ok;
}

// A lock in the bitmap's own format hands out its rows; any other format a converted copy,
// written back at the unlock when the lock was for writing.
GpStatus GdipBitmapLockBits(GpBitmap* bitmap, const GpRect* rect, UINT flags, PixelFormat format, BitmapData* data) {
  if (!bitmap || !data) return InvalidParameter;
  // A bitmap holds one lock at a time, even if the rectangles wouldn't overlap.
  if (bitmap->lock) return WrongState;
  const QImage::Format qtFormat = QtFormatOf(format);
  if (qtFormat == QImage::Format_Invalid || (flags & (ImageLockModeRead | ImageLockModeWrite)) == 0) {
    return InvalidParameter;
  }
  QImage& image = bitmap->image;
  const GpRect r = rect ? *rect : GpRect{0, 0, image.width(), image.height()};
  // Compared by subtraction, because X + Width could overflow. In an image 4 wide, X = 3 with
  // Width = 2 fails, since 3 > 4 - 2.
  if (r.Width <= 0 || r.Height <= 0 || r.X < 0 || r.Y < 0 || r.X > image.width() - r.Width ||
      r.Y > image.height() - r.Height) {
    return InvalidParameter;
  }
  const UINT bits = BitsOfPixelFormat(format);
  GpImage::Lock lock{r, flags, format, {}};
  // Scan0 can only point at a whole byte, so a one-bit rectangle is lent directly when it starts
  // on a byte boundary: X = 8 is 1 byte into the row, while X = 3 takes the copy below even though
  // the format is the same.
  if (format == bitmap->format && (bits >= 8 || r.X % 8 == 0)) {
    data->Scan0 = image.scanLine(r.Y) + static_cast<std::size_t>(r.X) * bits / 8;
    // The stride is that of the full image row, not of the rectangle, so stepping by it lands on
    // the same column one row down.
    data->Stride = static_cast<INT>(image.bytesPerLine());
  } else {
    const QImage copy = platform::gdiplus::Converted(image.copy(r.X, r.Y, r.Width, r.Height), qtFormat);
    if (copy.isNull()) return OutOfMemory;
    // The copy holds just the rectangle, starting at its own first byte. A buffer that isn't empty
    // is also how the unlock tells this case from directly lent rows.
    lock.buffer.assign(copy.constBits(), copy.constBits() + copy.sizeInBytes());
    data->Scan0 = lock.buffer.data();
    data->Stride = static_cast<INT>(copy.bytesPerLine());
  }
  data->Width = static_cast<UINT>(r.Width);
  data->Height = static_cast<UINT>(r.Height);
  data->PixelFormat = format;
  data->Reserved = 0;
  // Stored last, so a failure above leaves the bitmap unlocked. Scan0 may already point into the
  // lock's buffer, so the move has to keep that storage in place.
  bitmap->lock = std::move(lock);
  return Ok;
}

GpStatus GdipBitmapUnlockBits(GpBitmap* bitmap, BitmapData* data) {
  if (!bitmap || !data) return InvalidParameter;
  if (!bitmap->lock) return WrongState;
  // Taken out and cleared before anything else, so the bitmap is unlocked whichever way the
  // function ends.
  GpImage::Lock lock = std::move(*bitmap->lock);
  bitmap->lock.reset();
  // Directly lent rows already hold the caller's changes, and a copy locked only for reading has
  // nothing to give back.
  if (lock.buffer.empty() || !(lock.flags & ImageLockModeWrite)) return Ok;
  const QImage::Format lockFormat = QtFormatOf(lock.format);
  // A view on the buffer, without copying it. The rows are stepped with data->Stride, so the
  // caller must hand back the value that the lock filled in.
  QImage written(lock.buffer.data(), lock.rect.Width, lock.rect.Height, data->Stride, lockFormat);
  platform::gdiplus::SetBlackAndWhite(written);
  const QImage back = platform::gdiplus::Converted(written, bitmap->image.format());
  QImage& image = bitmap->image;
  const UINT bits = BitsOfPixelFormat(bitmap->format);
  for (int y = 0; y < lock.rect.Height; ++y) {
    if (bits >= 8) {
      // Overwrites only the rectangle's bytes: in 24 bits, X = 2 starts 6 bytes into the row and a
      // width of 3 covers 9 bytes.
      std::memcpy(image.scanLine(lock.rect.Y + y) + static_cast<std::size_t>(lock.rect.X) * bits / 8,
                  back.constScanLine(y), static_cast<std::size_t>(lock.rect.Width) * bits / 8);
    } else {
      // One-bit pixels are set singly, because a byte at the rectangle's edge may also hold pixels
      // outside it. The index is carried over directly, with no colour lookup.
      for (int x = 0; x < lock.rect.Width; ++x) image.setPixel(lock.rect.X + x, lock.rect.Y + y, back.pixelIndex(x, y));
    }
  }
  return Ok;
}
