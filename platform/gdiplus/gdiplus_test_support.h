#pragma once
// For tests: a 32-bit ARGB bitmap of the layer and its pixels.
#include "platform/gdiplus/gdiplus.h"

namespace gdiplus_testing {

inline GpBitmap* NewBitmap(int width, int height, ARGB fill = 0) {
  GpBitmap* bitmap = nullptr;
  GdipCreateBitmapFromScan0(width, height, 0, PixelFormat32bppARGB, nullptr, &bitmap);
  if (fill) {
    GpGraphics* g = nullptr;
    GdipGetImageGraphicsContext(bitmap, &g);
    GdipGraphicsClear(g, fill);
    GdipDeleteGraphics(g);
  }
  return bitmap;
}

inline ARGB Pixel(GpBitmap* bitmap, int x, int y) {
  ARGB colour = 0;
  GdipBitmapGetPixel(bitmap, x, y, &colour);
  return colour;
}

inline int Alpha(GpBitmap* bitmap, int x, int y) { return static_cast<int>(Pixel(bitmap, x, y) >> 24); }

}  // namespace gdiplus_testing
