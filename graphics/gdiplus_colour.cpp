/*
 * Takes GDI+ colour words apart and rebuilds them for mask and opacity work, and converts
 * rectangles between corners and position with size. The colour conversions return new values,
 * while the neighbour smoothing changes only its own object's opacity.
 */
#include "graphics/gdiplus_colour.h"

#include "foundation/point.h"
#include "foundation/rect.h"

ARGB GColour::GetValue() const {
  return static_cast<ARGB>(GetAlpha()) << 24 | static_cast<ARGB>(GetRed()) << 16 |
         static_cast<ARGB>(GetGreen()) << 8 | GetBlue();
}

GColour GColour::AlphaFromBlue() const { return GColour(static_cast<ARGB>(255 - GetBlue()) << 24); }

GColour GColour::GreyFromAlpha() const {
  const ARGB level = 255u - GetAlpha();
  return GColour(0xFF000000u | level << 16 | level << 8 | level);
}

void GColour::SetAlphaFromNeighbours(const BYTE* firstScanLine, const FRect& rect, int stride, const FPoint& position) {
  if (!firstScanLine || rect.IsEmpty() || stride <= 0 || !rect.Contains(position)) return;
  int sum = 0;
  for (int y = position.y - 1; y <= position.y + 1; ++y) {
    if (y < rect.top || y >= rect.bottom) continue;
    for (int x = position.x - 1; x <= position.x + 1; ++x) {
      if (x < rect.left || x >= rect.right) continue;
      const BYTE* pixel = firstScanLine + static_cast<std::ptrdiff_t>(y) * stride + 4 * static_cast<std::ptrdiff_t>(x);
      sum += pixel[3];  // the opacity byte of a little-endian ARGB word
    }
  }
  // The divisor is 9 even at an edge, so missing neighbours lower the result, and any sum short of
  // nine opaque pixels is reduced by a further twelfth. Six opaque pixels give 1530, then 1402,
  // then 155.
  if (sum < 9 * 255) sum = sum * 11 / 12;
  argb_ = (argb_ & 0x00FFFFFFu) | static_cast<ARGB>(sum / 9) << 24;
}

GRect::GRect(const FRect& rect) : GpRect{rect.left, rect.top, rect.right - rect.left, rect.bottom - rect.top} {}

FRect GRect::GetFRect() const { return FRect(X, Y, X + Width, Y + Height); }
