// GetDIBits and StretchDIBits.
#include "platform/gdi/dib.h"

#include <algorithm>
#include <cassert>
#include <cstring>

#include "platform/gdi/api_support.h"
#include "platform/gdi/dib_pixels.h"

using namespace platform::gdi;

// A caller can call twice: first without bits to learn the row count and biSizeImage, then with a
// buffer for the lines it wants. Both calls run the same checks and write biSizeImage, which
// covers the whole DIB even if only some lines are asked for.
int GetDIBits(HDC dc, HBITMAP bitmap, UINT start, UINT lines, LPVOID bits, BITMAPINFO* info,
              [[maybe_unused]] UINT usage) {
  assert(info && usage == DIB_RGB_COLORS);
  BITMAPINFOHEADER& header = info->bmiHeader;
  assert(header.biSize >= 40 && header.biCompression == BI_RGB && (header.biBitCount == 24 || header.biBitCount == 32));
  if (!FindDC(dc)) return 0;
  auto source = FindObject<Bitmap>(bitmap, OBJ_BITMAP);
  if (!source || header.biWidth <= 0 || header.biHeight == 0) return 0;
  // Widened before the sign is turned, because the lowest 32-bit height has no positive 32-bit
  // counterpart.
  const std::int64_t height = header.biHeight > 0 ? header.biHeight : -static_cast<std::int64_t>(header.biHeight);
  const std::uint64_t stride = DibStride(header.biWidth, header.biBitCount);
  const std::uint64_t size = stride * static_cast<std::uint64_t>(height);
  // biSizeImage holds 32 bits, so a larger DIB is refused before the header is touched.
  if (size > 0xFFFFFFFFu) return 0;
  header.biSizeImage = static_cast<DWORD>(size);
  const std::int64_t first = std::min<std::int64_t>(start, height);
  const std::int64_t last = std::min<std::int64_t>(first + lines, height);
  if (!bits) return static_cast<int>(last - first);

  const QImage& image = source->Image();
  const bool mono = source->IsMonochrome();
  const int bytes = header.biBitCount / 8;
  const int width = std::min<int>(header.biWidth, image.width());
  auto* out = static_cast<BYTE*>(bits);
  // Only 24-bit output from a 32-bit image takes this path; monochrome sources and 32-bit output
  // go through the pixel loop further down.
  if (!mono && bytes == 3 && image.depth() == 32 && width > 0) {
    // The rows asked for, converted by Qt at once (the colour bytes as they stand, premultiplied
    // or not) and copied a row at a time: pixel by pixel this was most of a printed map's copying
    // under the sanitizers.
    const std::int64_t top = std::clamp<std::int64_t>(header.biHeight > 0 ? height - last : first, 0, image.height());
    const std::int64_t bottom = std::clamp<std::int64_t>(header.biHeight > 0 ? height - first : last, 0, image.height());
    QImage rows;
    if (bottom > top)
      rows = QImage(image.constScanLine(static_cast<int>(top)), width, static_cast<int>(bottom - top),
                    image.bytesPerLine(), QImage::Format_RGB32)
                 .convertToFormat(QImage::Format_BGR888);
    for (std::int64_t line = first; line < last; ++line, out += stride) {
      // Clears the whole stride first, so padding and pixels beyond the bitmap need no code of
      // their own. The buffer must hold a full stride for each line returned.
      std::memset(out, 0, stride);
      const std::int64_t y = header.biHeight > 0 ? height - 1 - line : line;
      if (y < top || y >= bottom || rows.isNull()) continue;
      // Only the pixel bytes are copied, since the converted image pads its rows by its own rule;
      // its row 0 is image row top.
      std::memcpy(out, rows.constScanLine(static_cast<int>(y - top)), static_cast<std::size_t>(width) * 3);
    }
    return static_cast<int>(last - first);
  }
  for (std::int64_t line = first; line < last; ++line, out += stride) {
    std::memset(out, 0, stride);
    const std::int64_t y = header.biHeight > 0 ? height - 1 - line : line;
    if (y >= image.height()) continue;
    const uchar* in = image.constScanLine(static_cast<int>(y));
    for (int x = 0; x < width; ++x) {
      BYTE* p = out + static_cast<std::size_t>(x) * bytes;
      if (mono) {
        p[0] = p[1] = p[2] = in[x];
        continue;
      }
      // At 32 bits the fourth byte is not written here and keeps the zero from the memset.
      const QRgb pixel = reinterpret_cast<const QRgb*>(in)[x];
      p[0] = static_cast<BYTE>(qBlue(pixel));
      p[1] = static_cast<BYTE>(qGreen(pixel));
      p[2] = static_cast<BYTE>(qRed(pixel));
    }
  }
  return static_cast<int>(last - first);
}

int StretchDIBits(HDC dc, int x, int y, int width, int height, int sx, int sy, int sw, int sh, const void* bits,
                  const BITMAPINFO* info, [[maybe_unused]] UINT usage, DWORD rop) {
  assert(usage == DIB_RGB_COLORS);
  return WithDC(dc, 0, [&](DeviceContext& c) {
    // Recorded before the arguments are checked, so a call that then draws nothing still leaves
    // its entry.
    Record(c, "StretchDIBits", {x, y, width, height, sx, sy, sw, sh, static_cast<long long>(rop)});
    if (!bits || !info || !IsReadableDib(info->bmiHeader)) return 0;
    if (width <= 0 || height <= 0 || sw <= 0 || sh <= 0) return 0;
    const BITMAPINFOHEADER& header = info->bmiHeader;
    // For a bottom-up DIB sy counts from the lowest row: with 2 rows, sy 1 and sh 1, top becomes 2
    // - 1 - 1 = 0, the upper row.
    const bool bottomUp = header.biHeight > 0;
    const std::int64_t rows = bottomUp ? header.biHeight : -static_cast<std::int64_t>(header.biHeight);
    // The source in top-down pixel coordinates, and the part of it inside the DIB.
    const std::int64_t top = bottomUp ? rows - sy - sh : sy;
    const std::int64_t left = sx;
    RECT area{static_cast<LONG>(std::clamp<std::int64_t>(left, 0, header.biWidth)),
              static_cast<LONG>(std::clamp<std::int64_t>(top, 0, rows)),
              static_cast<LONG>(std::clamp<std::int64_t>(left + sw, 0, header.biWidth)),
              static_cast<LONG>(std::clamp<std::int64_t>(top + sh, 0, rows))};
    // A rectangle wholly outside collapses in the clamp: sx 2 and sw 2 on a DIB 2 wide give left
    // and right both 2.
    if (area.right <= area.left || area.bottom <= area.top) return 0;
    const auto* table = reinterpret_cast<const BYTE*>(info) + header.biSize;
    QImage pixels = DibToImage(header, table, static_cast<const BYTE*>(bits), area);
    if (pixels.isNull()) return 0;
    auto source = DeviceContext::CreateOwning(std::move(pixels));
    // The image holds only the clipped area, so the source origin is given relative to it and may
    // be negative. The full sw and sh are passed on, which keeps the scale: sx -1 gives -1 here,
    // and the visible pixels land where an unclipped source would put them.
    const bool drawn = c.StretchBlt(x, y, width, height, source.get(), static_cast<int>(left - area.left),
                                    static_cast<int>(top - area.top), sw, sh, rop);
    return drawn ? static_cast<int>(area.bottom - area.top) : 0;
  });
}
