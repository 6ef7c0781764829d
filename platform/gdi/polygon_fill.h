#pragma once
// Scan conversion of closed polygons into regions. A pixel belongs to the polygon when its
// centre does, so a polygon on integer corners leaves out its right and bottom edges, as the
// Windows fill rule does.
#include <span>
#include <vector>

#include "platform/core/types.h"
#include "platform/gdi/region.h"

namespace platform::gdi {

struct PointD {
  double x = 0;
  double y = 0;
};

// Contours on integer device coordinates, computed exactly. winding selects the non-zero rule,
// otherwise the even-odd rule. Rows and columns outside bounds (when given) are left out.
Region FillPolygons(std::span<const std::vector<POINT>> contours, bool winding, const RECT* bounds = nullptr);
Region FillPolygon(std::span<const POINT> points, bool winding, const RECT* bounds = nullptr);

// Contours on fractional coordinates (outlines of wide strokes).
Region FillContours(std::span<const std::vector<PointD>> contours, bool winding, const RECT* bounds = nullptr);

}  // namespace platform::gdi
