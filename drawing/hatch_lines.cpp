/*
 * Steps a value b across the rectangle by the spacing and turns each b into one line, its ends
 * clamped to the edges as offsets from the top-left corner.
 */
#include "drawing/hatch_lines.h"

#include <algorithm>

std::vector<FRect> GetHatchLines(HatchKind kind, const FRect& rect, int spacing) {
  std::vector<FRect> lines;
  if (spacing < 1) return lines;
  // 64 bits: width plus height of a rectangle near the coordinate limits overflows 32.
  const LONGLONG w = static_cast<LONGLONG>(rect.right) - rect.left;
  const LONGLONG h = static_cast<LONGLONG>(rect.bottom) - rect.top;
  const LONGLONG limit = kind == HatchKind::kVertical ? w : w + h;
  auto add = [&](LONGLONG x1, LONGLONG y1, LONGLONG x2, LONGLONG y2) {
    lines.emplace_back(static_cast<LONG>(rect.left + x1), static_cast<LONG>(rect.top + y1),
                       static_cast<LONG>(rect.left + x2), static_cast<LONG>(rect.top + y2));
  };
  for (LONGLONG b = 0; b < limit; b += spacing) {
    switch (kind) {
      case HatchKind::kBackward:
        // With w = 10, h = 4 and b = 6 this runs from (2, 4) to (6, 0).
        add(std::max<LONGLONG>(0, b - h), std::min(b, h), std::min(b, w), std::max<LONGLONG>(0, b - w));
        break;
      case HatchKind::kForward:
        // Here b counts from the top-right corner: w = 10, h = 4 and b = 6 give (4, 0) to (8, 4).
        add(std::max<LONGLONG>(0, w - b), std::max<LONGLONG>(0, b - w), std::min(w, w + h - b), std::min(b, h));
        break;
      case HatchKind::kVertical:
        add(b, 0, b, h);
        break;
    }
  }
  return lines;
}
