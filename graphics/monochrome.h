#pragma once
// Monochrome bitmaps (one plane, one bit a pixel) and the DC that draws masks
// in them: black on white, later reduced, combined, painted in a colour or
// shaded as dots onto another DC.
#include "graphics/bitmap.h"
#include "platform/gdi/cdc.h"

class FMonochromeBitmap : public FBitmap {
 public:
  // A resource of more than one bit a pixel is a definition error; it stays
  // loaded.
  explicit FMonochromeBitmap(int resourceId = 0);
  // One bit a pixel, contents undefined; the rectangle is kept. A size of 0 or
  // below is a logic error and makes nothing.
  int Create(const FPoint &size);
  int Create(int width, int height);
  // Made from packed rows as GetBitmapBits gives them (a set bit white), none for undefined.
  int Create(int width, int height, const void *bits);
};

class FMonochromeDC : public CDC {
 public:
  // A memory DC compatible with the screen with the bitmap selected, cleared
  // white when asked, and its window origin at the given point, so that map
  // pixels land in the mask.
  FMonochromeDC(FMonochromeBitmap *bitmap, const FPoint &origin, BOOL clear);
  // The same for drawing beside a given DC (null is a logic error and makes no
  // DC); the window origin stays.
  FMonochromeDC(CDC *dc, FMonochromeBitmap *bitmap, BOOL clear);
  ~FMonochromeDC() override;

  // The size of the bitmap selected now; (0, 0) without one.
  FPoint GetBitmapSize() const;
  void Clear();
  // Selects the bitmap, keeping what it replaced to be put back; true when
  // something was replaced.
  BOOL SelectBitmap(CBitmap *bitmap, BOOL clear);
  BOOL SelectOther(CBitmap *bitmap);
  void RestoreBitmap();
  // White stays only where both are white.
  BOOL CombineAnd(CDC *other);
  // This OR NOT other.
  BOOL CombineMergePaint(CDC *other);
  // The colour onto the destination where this mask is black; the rest and the
  // destination's colours are left as they were, on every path. 0 when a copy
  // failed.
  int PaintColour(CDC *destination, COLORREF colour);
  int PaintColourOfSize(CDC *destination, COLORREF colour, const FPoint &size);
  // Parallel lines over the bitmap: 1 vertical, 2 rising (x + y constant), 3
  // falling.
  void DrawHatch(int type, int penWidth, int spacing, COLORREF colour);
  // The mask's black pixels as the stock brush's dots, in the colour, onto the
  // destination.
  int Shade(CDC *destination, COLORREF colour, int stockObject);

 private:
  HGDIOBJ savedObject_ = nullptr;
};
