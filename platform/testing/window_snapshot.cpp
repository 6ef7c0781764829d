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
  snapshot.pixels.reserve(static_cast<std::size_t>(image.width()) * static_cast<std::size_t>(image.height()));
  for (int y = 0; y < image.height(); ++y) {
    for (int x = 0; x < image.width(); ++x) {
      const QRgb pixel = image.pixel(x, y);
      snapshot.pixels.push_back(RGB(static_cast<BYTE>(qRed(pixel)), static_cast<BYTE>(qGreen(pixel)),
                                    static_cast<BYTE>(qBlue(pixel))));
    }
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
