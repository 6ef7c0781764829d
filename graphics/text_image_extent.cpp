// The sizes of text images, worked out by the steps that make them, without drawing.
#include <algorithm>
#include <cmath>

#include "foundation/p_integer.h"
#include "foundation/point.h"
#include "foundation/rect.h"
#include "foundation/rounded_division.h"
#include "foundation/string_list.h"
#include "geo/angle.h"
#include "graphics/draw_font.h"
#include "graphics/string_list_measure.h"
#include "graphics/text_image.h"

namespace {

// MakeExpanded multiplies the spacing by its own 8. The two must stay equal, or the measured
// extents no longer match the images.
constexpr LONG kExpansion = 8;

bool Measurable(const FStringList* lines, const FDrawFont* font) { return lines && !lines->IsEmpty() && font; }

FRect ExpandedRect(const FStringList* lines, FDrawFont* font, const FPoint& spacing) {
  const SIZE extent = FTextImage::GetExpandedExtent(lines, font, spacing);
  return FRect(0, 0, extent.cx, extent.cy);
}

FRect ReducedRect(const FRect& wide, FDrawFont* font, BOOL zoom) {
  const FPoint size = FTextImage::GetReducedSize(wide.Size(), font, zoom);
  return FRect(0, 0, size.x, size.y);
}

}  // namespace

// Without lines or font the size is (0, 0), whereas the two label extents return an undefined
// rectangle.
SIZE FTextImage::GetExpandedExtent(const FStringList* lines, FDrawFont* font, const FPoint& spacing) {
  if (!Measurable(lines, font)) return SIZE{0, 0};
  const FPoint expanded = spacing.Times(kExpansion);
  return GetLinesFontSizeOf(*lines, font->GetLargeFont(), expanded.x, expanded.y);
}

FRect FTextImage::GetTurnedBounds(const FRect& rect, const FAngle& angle) {
  // An exact 0 skips the trigonometry and the rounding.
  if (angle.GetValue() == 0) return rect;
  // Converted before subtracting, so the difference is not taken in whole-number arithmetic that
  // could overflow.
  const double w = static_cast<double>(rect.right) - rect.left;
  const double h = static_cast<double>(rect.bottom) - rect.top;
  const double c = std::cos(angle.GetValue());
  const double s = std::sin(angle.GetValue());
  // Counter-clockwise on the screen, y down: (x, y) goes to (x c + y s, y c - x s).
  const double xs[] = {0, w * c, h * s, w * c + h * s};
  const double ys[] = {0, -w * s, h * c, h * c - w * s};
  // The corners are taken relative to the top-left one, which stays at 0. For 100 by 20 at 135
  // degrees the smallest x is -70.7 and the smallest y is -84.9, so left is -71 and top is -85.
  const LONG left = rect.left + RoundToNearestInt(*std::min_element(std::begin(xs), std::end(xs)));
  const LONG top = rect.top + RoundToNearestInt(*std::min_element(std::begin(ys), std::end(ys)));
  // The sides are rounded from their own lengths, not from rounded edges. In the same example both
  // are 84.85, so 85, which gives (-71, -85, 14, 0).
  const LONG width = RoundToNearestInt(std::fabs(c) * w + std::fabs(s) * h);
  const LONG height = RoundToNearestInt(std::fabs(c) * h + std::fabs(s) * w);
  return FRect(left, top, left + width, top + height);
}

// A gap of 2 adds 16. A strongly negative gap can bring the result below 1, which MakeSlanted
// handles by drawing one band.
LONG FTextImage::GetLinePitch(FDrawFont* font, const FPoint& spacing) {
  return FDrawFont::GetMetrics(font, FALSE).tmHeight + kExpansion * spacing.y;
}

FPoint FTextImage::GetReducedSize(const FPoint& wide, FDrawFont* font, BOOL zoom) {
  FPoint size(PInteger(wide.x).DivideNearest(kExpansion), PInteger(wide.y).DivideNearest(kExpansion));
  // Zoom works on the size already rounded: 800 becomes 100, and a ratio of 3 / 2 makes that 150.
  if (zoom && font) size = FPoint(font->GetZoomRatio().Zoom64(size.x), font->GetZoomRatio().Zoom64(size.y));
  return size;
}

FRect FTextImage::GetShearedExtent(const FStringList* lines, FDrawFont* font, const FPoint& spacing, float shear,
                                   BOOL zoom) {
  if (!Measurable(lines, font)) return FRect();
  // The same widening and pitch as the slanting constructor, so both reach the same size.
  const FRect wide = ExpandedRect(lines, font, spacing).WidenBySlant(shear, GetLinePitch(font, spacing));
  return ReducedRect(wide, font, zoom);
}

FRect FTextImage::GetTurnedExtent(const FStringList* lines, FDrawFont* font, const FPoint& spacing,
                                  const FAngle& angle, BOOL zoom) {
  if (!Measurable(lines, font)) return FRect();
  // Turns the unreduced block first and reduces afterwards, in the order the image is made.
  return ReducedRect(GetTurnedBounds(ExpandedRect(lines, font, spacing), angle), font, zoom);
}
