/*
 * Decodes BMP data into a Bitmap and registers it in the object table, which gives the handle
 * returned. Resources are found by a name built from their id. Missing or undecodable data gives a
 * null handle.
 */
#include "platform/gdi/bitmap_resources.h"

#include <QImage>
#include <cstring>
#include <string>

#include "platform/core/embedded_resources.h"
#include "platform/gdi/gdi_objects.h"

namespace platform::gdi {

HBITMAP BitmapFromBmp(const void *data, std::size_t size) {
  if (!data || size == 0) return nullptr;
  QImage image = QImage::fromData(static_cast<const uchar *>(data), static_cast<int>(size), "BMP");
  if (image.isNull()) return nullptr;
  std::shared_ptr<Bitmap> bitmap;
  if (image.depth() == 1) {
    bitmap = Bitmap::Create(image.width(), image.height(), 1);
    if (!bitmap) return nullptr;
    for (int y = 0; y < image.height(); ++y) {
      // A monochrome bitmap is held at one byte per pixel, 255 for light and 0 for dark, so the
      // file's two colours are reduced to that.
      uchar *row = bitmap->Image().scanLine(y);
      for (int x = 0; x < image.width(); ++x) row[x] = ColourIsLight(PixelToColour(image.pixel(x, y))) ? 255 : 0;
    }
  } else {
    bitmap = std::make_shared<Bitmap>(image.convertToFormat(QImage::Format_ARGB32_Premultiplied), 32);
    for (int y = 0; y < bitmap->Image().height(); ++y) {
      auto *row = reinterpret_cast<std::uint32_t *>(bitmap->Image().scanLine(y));
      for (int x = 0; x < bitmap->Image().width(); ++x) row[x] |= 0xFF000000u;  // bitmaps stay opaque
    }
  }
  return static_cast<HBITMAP>(ObjectTable::Instance().Add(std::move(bitmap)));
}

HBITMAP LoadBitmapResource(UINT id) {
  const std::string name = "bitmaps/" + std::to_string(id) + ".bmp";
  // The list ends at an entry with a null name. Id 128 looks for "bitmaps/128.bmp".
  for (const EmbeddedResource *r = EmbeddedResources(); r->name; ++r) {
    if (name == r->name) return BitmapFromBmp(r->data, r->size);
  }
  return nullptr;
}

}  // namespace platform::gdi
