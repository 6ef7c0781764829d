#pragma once
// For the tests of platform/gdi: a DC on an image of the test's own, and pictures of pixels as
// text ('#' where a pixel has the ink colour, '.' elsewhere) for exact geometry checks.
#include <QImage>

#include <string>
#include <vector>

#include "platform/gdi/gdi.h"
#include "platform/gdi/gdi_objects.h"
#include "platform/gdi/image_dc.h"

namespace platform::gdi::testing {

struct ImageDC {
  explicit ImageDC(int width = 32, int height = 32, COLORREF fill = RGB(255, 255, 255),
                   QImage::Format format = QImage::Format_ARGB32_Premultiplied)
      : image(width, height, format) {
    if (format == QImage::Format_Grayscale8) {
      image.fill(ColourIsLight(fill) ? 255 : 0);
    } else {
      image.fill(ColourToPixel(fill));
    }
    dc = CreateImageDC(&image, [this](const RECT& r) { dirty.push_back(r); });
  }
  ~ImageDC() { DeleteDC(dc); }
  ImageDC(const ImageDC&) = delete;
  ImageDC& operator=(const ImageDC&) = delete;

  COLORREF At(int x, int y) const {
    if (image.depth() == 8) return image.constScanLine(y)[x] ? RGB(255, 255, 255) : RGB(0, 0, 0);
    return PixelToColour(reinterpret_cast<const std::uint32_t*>(image.constScanLine(y))[x]);
  }

  // Rows top to bottom of the area [left, right) × [top, bottom).
  std::vector<std::string> Picture(int left, int top, int right, int bottom, COLORREF ink) const {
    std::vector<std::string> rows;
    for (int y = top; y < bottom; ++y) {
      std::string row;
      for (int x = left; x < right; ++x) row += At(x, y) == ink ? '#' : '.';
      rows.push_back(row);
    }
    return rows;
  }

  int Count(COLORREF colour) const {
    int n = 0;
    for (int y = 0; y < image.height(); ++y) {
      for (int x = 0; x < image.width(); ++x) n += At(x, y) == colour ? 1 : 0;
    }
    return n;
  }

  // The box of the pixels that are not the given background colour.
  RECT InkBox(COLORREF background) const {
    RECT box{image.width(), image.height(), 0, 0};
    for (int y = 0; y < image.height(); ++y) {
      for (int x = 0; x < image.width(); ++x) {
        if (At(x, y) == background) continue;
        box.left = std::min<LONG>(box.left, x);
        box.top = std::min<LONG>(box.top, y);
        box.right = std::max<LONG>(box.right, x + 1);
        box.bottom = std::max<LONG>(box.bottom, y + 1);
      }
    }
    return box.right > box.left ? box : RECT{};
  }

  int Width() const { return image.width(); }
  int Height() const { return image.height(); }
  bool SamePixels(const ImageDC& other) const { return image == other.image; }

  // For looking at a drawing: the image as a PNG file, enlarged by the factor.
  bool SavePng(const std::string& path, int factor = 1) const {
    const QImage shown = factor == 1 ? image : image.scaled(image.width() * factor, image.height() * factor);
    return shown.save(QString::fromStdString(path));
  }

  QImage image;
  HDC dc = nullptr;
  std::vector<RECT> dirty;
};

inline bool SameRect(const RECT& a, const RECT& b) {
  return a.left == b.left && a.top == b.top && a.right == b.right && a.bottom == b.bottom;
}

}  // namespace platform::gdi::testing
