#pragma once
// FMonoImage: a monochrome GDI bitmap as an image drawn as a shading: its black pixels take a
// colour at an opacity and its white pixels stay transparent. It keeps no reference to the
// bitmap it copied.
#include "graphics/image.h"

class FBitmap;
class FPoint;

class FMonoImage : public FImage {
 public:
  // Named "unknown"; the copy is made only while GDI+ is started ("MonoImg:Cstr:E001" for a
  // null bitmap or one without a handle).
  explicit FMonoImage(const FBitmap* source);

  // The whole image with its top-left at the point: exact opaque black becomes the colour at
  // the opacity, exact opaque white transparent, every other pixel drawn as it is. 1 on
  // success; 0 without bitmap or GDI+ (silently) or without a DC ("MonoImg:Shade:E001").
  int Shade(CDC* dc, const FPoint& topLeft, COLORREF colour, BYTE opacity) const;
};
