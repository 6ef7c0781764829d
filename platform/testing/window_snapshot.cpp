#include "platform/testing/window_snapshot.h"

#include <QImage>

#include <cassert>

#include "platform/gdi/device_context.h"
#include "platform/testing/render_window.h"
#include "platform/win/painting.h"

namespace platform::testing {

COLORREF WindowSnapshot::At(int x, int y) const {
  assert(x >= 0 && y >= 0 && x < width && y < height);
  return pixels[static_cast<std::size_t>(y) * static_cast<std::size_t>(width) + static_cast<std::size_t>(x)];
}

namespace {

WindowSnapshot SnapshotOf(const QImage& image) {
  WindowSnapshot snapshot;
  if (image.isNull()) return snapshot;
  snapshot.width = image.width();
  snapshot.height = image.height();
  // Sized once and filled row by row in one known format: a call per pixel dominated tests that
  // take many pictures (a premultiplied image is converted, as pixel() would unpremultiply it).
  const bool direct = image.format() == QImage::Format_RGB32 || image.format() == QImage::Format_ARGB32;
  const QImage rgb = direct ? image : image.convertToFormat(QImage::Format_ARGB32);
  const auto width = static_cast<std::size_t>(rgb.width());
  snapshot.pixels.resize(width * static_cast<std::size_t>(rgb.height()));
  COLORREF* out = snapshot.pixels.data();
  for (int y = 0; y < rgb.height(); ++y, out += width) {
    const auto* row = reinterpret_cast<const QRgb*>(rgb.constScanLine(y));
    // 0xAARRGGBB to 0x00BBGGRR by plain arithmetic: the tests' own build is not optimised.
    for (std::size_t x = 0; x < width; ++x)
      out[x] = ((row[x] >> 16) & 0xFFu) | (row[x] & 0xFF00u) | ((row[x] & 0xFFu) << 16);
  }
  return snapshot;
}

}  // namespace

WindowSnapshot SnapshotWindow(HWND hwnd) { return SnapshotOf(RenderWindow(hwnd)); }

WindowSnapshot SnapshotBackingImage(HWND hwnd) {
  const QImage* image = BackingImage(hwnd);
  return image ? SnapshotOf(*image) : WindowSnapshot();
}

bool SaveWindowPng(HWND hwnd, const std::string& path) {
  const QImage image = RenderWindow(hwnd);
  return !image.isNull() && image.save(QString::fromStdString(path), "PNG");
}

bool SaveDCPng(HDC dc, const std::string& path) {
  auto context = platform::gdi::FindDC(dc);
  const QImage* image = context ? context->Source() : nullptr;
  return image && !image->isNull() && image->save(QString::fromStdString(path), "PNG");
}

}  // namespace platform::testing
