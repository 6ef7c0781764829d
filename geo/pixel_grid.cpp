/*
 * Snaps grid points to a pixel raster and builds rectangles of even pixel counts from a snapped
 * corner.
 */
#include "geo/pixel_grid.h"

#include <cmath>

namespace {

// Halves go up for negative values too: -15 at step 10 gives floor(-1.0) x 10 = -10.
double Snapped(double value, double step) { return std::floor(value / step + 0.5) * step; }

// Worked in 64 bits, so the largest odd count does not wrap.
LONGLONG MadeEven(LONGLONG n) { return n % 2 == 0 ? n : (n > 0 ? n + 1 : n - 1); }

}  // namespace

FPixelGridPoint::FPixelGridPoint(const FDecPoint& point, double step) : FGridPoint(point.GetX(), point.GetY()) {
  const double s = std::fabs(step);
  if (point.IsDefined() && s != 0) SetXY(Snapped(point.GetX(), s), Snapped(point.GetY(), s));
}

FPixelGridRect::FPixelGridRect(const FDecPoint& point, const SIZE& pixels, double step) {
  const FPixelGridPoint corner(point, step);
  // Five pixels at step 2.5 become six, 15 m.
  const double width = static_cast<double>(MadeEven(pixels.cx)) * step;
  const double height = static_cast<double>(MadeEven(pixels.cy)) * step;
  FGridRect::operator=(FGridRect(corner, corner.Plus(FDecPoint(width, -height))));
}
