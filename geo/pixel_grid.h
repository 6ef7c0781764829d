#pragma once
// Grid values snapped to a pixel raster of step s metres: FPixelGridPoint moves each
// coordinate to the nearest multiple of |s| (halves upwards), FPixelGridRect spans a whole,
// even number of pixels from such a point.
#include "geo/grid_rect.h"

class FPixelGridPoint : public FGridPoint {
 public:
  // floor(v / |s| + 0.5) x |s| for each coordinate; unchanged for a step of 0. Identifier 0,
  // no name; the undefined point stays undefined.
  FPixelGridPoint(const FDecPoint& point, double step);
};

class FPixelGridRect : public FGridRect {
 public:
  // First corner the snapped point; an odd width or height is made even one step away from
  // zero; second corner first + (w x s, -(h x s)).
  FPixelGridRect(const FDecPoint& point, const SIZE& pixels, double step);
};
