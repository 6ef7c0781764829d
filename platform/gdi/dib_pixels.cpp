// DIB rows read into images.
#include "platform/gdi/dib_pixels.h"

#include <algorithm>

namespace platform::gdi {

// Three pixels of 24 bits are 72 bits: (72 + 31) / 32 = 3 words, so 12 bytes.
std::uint64_t DibStride(LONG width, WORD bitCount) {
  const std::uint64_t bits = static_cast<std::uint64_t>(width < 0 ? 0 : width) * bitCount;
  return ((bits + 31) / 32) * 4;
}

// DibToImage depends on these limits: the accepted depths keep its division by the depth defined,
// and a width and height that are not zero give it rows to address.
bool IsReadableDib(const BITMAPINFOHEADER& header) {
  if (header.biSize < 40 || header.biWidth <= 0 || header.biHeight == 0) return false;
  switch (header.biBitCount) {
    case 1:
    case 4:
    case 8:
    case 24:
      return header.biCompression == BI_RGB;
    case 32:
      return header.biCompression == BI_RGB || header.biCompression == BI_BITFIELDS;
    default:
      return false;
  }
}

// The caller must clip the area to the DIB first; only an empty area is caught here, and a wider
// one would read outside the rows.
QImage DibToImage(const BITMAPINFOHEADER& header, const BYTE* table, const BYTE* bits, const RECT& area) {
  if (!IsReadableDib(header) || !bits || area.right <= area.left || area.bottom <= area.top) return QImage();
  const int depth = header.biBitCount;
  const bool bottomUp = header.biHeight > 0;
  const std::int64_t height = bottomUp ? header.biHeight : -static_cast<std::int64_t>(header.biHeight);
  const std::uint64_t stride = DibStride(header.biWidth, header.biBitCount);
  // A biClrUsed of 0 stands for a full table, 256 entries at 8 bits.
  const std::int64_t entries = depth > 8 ? 0 : (header.biClrUsed ? header.biClrUsed : 1u << depth);
  if (depth == 24) {
    // The area's rows lie together in memory, so Qt converts them at once; pixel by pixel here
    // this was most of a printed map's copying under the sanitizers.
    const std::int64_t first = bottomUp ? height - area.bottom : area.top;
    // Wraps the caller's rows without copying them. For a bottom-up DIB of height 10, area rows 2
    // to 4 start at stored row 10 - 5 = 5, which is the area's lowest row.
    const QImage rows(bits + stride * static_cast<std::uint64_t>(first) + static_cast<std::size_t>(area.left) * 3,
                      area.right - area.left, area.bottom - area.top, static_cast<qsizetype>(stride),
                      QImage::Format_BGR888);
    // The conversion gives the image memory of its own, so the result does not depend on bits
    // staying alive.
    QImage image = rows.convertToFormat(QImage::Format_RGB32);
    // The rows were taken in stored order, lowest first, so they are flipped to run from the top.
    if (bottomUp && !image.isNull()) image = std::move(image).mirrored(false, true);
    return image;
  }
  QImage image(area.right - area.left, area.bottom - area.top, QImage::Format_RGB32);
  if (image.isNull()) return image;
  for (int y = area.top; y < area.bottom; ++y) {
    const std::uint64_t row = static_cast<std::uint64_t>(bottomUp ? height - 1 - y : y);
    const BYTE* in = bits + stride * row;
    auto* out = reinterpret_cast<QRgb*>(image.scanLine(y - area.top));
    for (int x = area.left; x < area.right; ++x) {
      QRgb& pixel = out[x - area.left];
      if (depth >= 24) {
        const BYTE* p = in + static_cast<std::size_t>(x) * (depth / 8);
        pixel = qRgb(p[2], p[1], p[0]);
        continue;
      }
      const int perByte = 8 / depth;
      // The leftmost pixel sits in the highest bits. At 4 bits, x 1 reads byte 0 with shift 0 and
      // mask 15, the low half.
      const int index = (in[x / perByte] >> ((perByte - 1 - x % perByte) * depth)) & ((1 << depth) - 1);
      // An index past the table takes its last entry: with 5 entries, index 9 reads entry 4.
      const BYTE* entry = table + 4 * std::min<std::int64_t>(index, entries - 1);
      pixel = qRgb(entry[2], entry[1], entry[0]);
    }
  }
  return image;
}

}  // namespace platform::gdi
