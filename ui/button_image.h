#pragma once
// FButtonImage: the face image of an owner-drawn button, a GDI+ bitmap made from a GDI bitmap.
// It offers what button faces ask of the program's image (made from a bitmap, a copy with a
// colour range see-through, drawn plain or greyed), under the same names, so that the
// program's FImage can take its place.
#include <memory>

#include "platform/core/types.h"

class CBitmap;
class CDC;
class FRect;
class GBitmap;
struct ColorMatrix;

class FButtonImage {
 public:
  // The bitmap's pixels; an image without pixels when the bitmap has none (HasPixels).
  explicit FButtonImage(const CBitmap* bitmap);
  FButtonImage(const FButtonImage&) = delete;
  FButtonImage& operator=(const FButtonImage&) = delete;
  ~FButtonImage();

  BOOL HasPixels() const;
  // A copy whose pixels with red, green and blue each between those of low and high are
  // see-through; null when no copy could be made.
  std::unique_ptr<FButtonImage> MakeTransparent(COLORREF low, COLORREF high) const;
  // Scaled into the rectangle.
  void Draw(CDC* dc, const FRect& rect) const;
  // As Draw, each pixel a grey from low (black) to high (white) by its brightness.
  void DrawGray(CDC* dc, const FRect& rect, BYTE low, BYTE high) const;

 private:
  FButtonImage() = default;
  void DrawWithMatrix(CDC* dc, const FRect& rect, const ColorMatrix* matrix) const;

  std::unique_ptr<GBitmap> bitmap_;
};
