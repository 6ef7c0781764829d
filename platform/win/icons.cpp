/*
 * Builds icons from bitmap resources, with the key colour made transparent, and finds the image
 * behind a handle. Loaded icons stay in a map under one mutex, so loading the same id again gives
 * the same handle.
 */
#include "platform/win/icons.h"

#include <QImage>

#include <map>
#include <memory>
#include <mutex>

#include "platform/gdi/bitmap_resources.h"
#include "platform/gdi/gdi.h"
#include "platform/win/control_base.h"
#include "platform/win/dialog.h"

struct HICON__ {
  QImage image;
};

namespace {

constexpr QRgb kIconKey = 0xFF008080u;  // RGB(0, 128, 128) as Qt reads it

std::mutex& IconMutex() {
  static std::mutex mutex;
  return mutex;
}

std::map<UINT, std::unique_ptr<HICON__>>& Icons() {
  static std::map<UINT, std::unique_ptr<HICON__>> icons;
  return icons;
}

}  // namespace

HICON LoadIcon(HINSTANCE, LPCSTR name) {
  if (!IS_INTRESOURCE(name)) return nullptr;
  const auto id = static_cast<UINT>(reinterpret_cast<std::uintptr_t>(name));
  std::lock_guard<std::mutex> lock(IconMutex());
  auto& icons = Icons();
  if (auto found = icons.find(id); found != icons.end()) return found->second.get();
  HBITMAP bitmap = platform::gdi::LoadBitmapResource(id);
  if (!bitmap) return nullptr;
  // In this format each pixel is one QRgb, which the loop can compare and overwrite; zero is fully
  // transparent.
  QImage image = platform::QtImageOfBitmap(bitmap).convertToFormat(QImage::Format_ARGB32);
  DeleteObject(bitmap);
  for (int y = 0; y < image.height(); ++y) {
    auto* row = reinterpret_cast<QRgb*>(image.scanLine(y));
    for (int x = 0; x < image.width(); ++x) {
      if (row[x] == kIconKey) row[x] = 0;
    }
  }
  auto icon = std::make_unique<HICON__>();
  icon->image = image.convertToFormat(QImage::Format_ARGB32_Premultiplied);
  HICON handle = icon.get();
  icons.emplace(id, std::move(icon));
  return handle;
}

HCURSOR LoadCursor(HINSTANCE instance, LPCSTR name) {
  if (instance || name != IDC_ARROW) return nullptr;
  // This cursor is not in the map, so QtImageOfIcon gives an empty image for it.
  static HICON__ arrow;
  return &arrow;
}

namespace platform {

QImage QtImageOfIcon(HICON icon) {
  if (!icon) return QImage();
  std::lock_guard<std::mutex> lock(IconMutex());
  // The handle is compared with the known icons before it is read, so an unknown one gives an
  // empty image.
  for (const auto& entry : Icons()) {
    if (entry.second.get() == icon) return icon->image;
  }
  return QImage();
}

}  // namespace platform
