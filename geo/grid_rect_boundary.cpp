#include <algorithm>
#include <array>
#include <cmath>
#include <vector>

#include "geo/grid_arc.h"
#include "geo/grid_polyline.h"
#include "geo/grid_rect.h"

namespace {

constexpr const char* kCornersName = "polyBoundary";

// Where a point on (or near) the boundary lies along it: the distance clockwise from the
// top-left corner, the point taken to its nearest side. A corner's distance is the same from
// either side, so no side needs to own it.
double BoundaryDistance(const FGridRect& rect, const FDecPoint& point) {
  const double left = rect.Left();
  const double right = rect.Right();
  const double top = rect.Top();
  const double bottom = rect.Bottom();
  const double x = std::clamp(point.GetX(), left, right);
  const double y = std::clamp(point.GetY(), bottom, top);
  const double width = right - left;
  const double height = top - bottom;
  const std::array<double, 4> off{top - y, right - x, y - bottom, x - left};
  switch (std::min_element(off.begin(), off.end()) - off.begin()) {
    case 0:
      return x - left;
    case 1:
      return width + (top - y);
    case 2:
      return width + height + (right - x);
    default:
      return 2 * width + height + (y - bottom);
  }
}

// The corners passed going round the sides from one point to the other. Distances round the
// boundary, not directions from the centre: in a long rectangle a direction says little about
// how far along a side a point lies. Points within a rounding error of each other are one, so
// two crossings a few units in the last place apart never make a walk all the way round. A
// corner at the from point is taken anticlockwise only: the point counts as the start of the
// side after the corner clockwise.
FGridPolyline BoundaryCorners(const FGridRect& rect, const FDecPoint& from, const FDecPoint& to, BOOL clockwise) {
  FGridPolyline corners(kCornersName);
  if (from.IsUndefined() || to.IsUndefined() || rect.IsUndefined()) return corners;
  const double width = rect.Width();
  const double height = rect.Height();
  const double perimeter = 2 * (width + height);
  if (!(perimeter > 0)) return corners;
  const double tolerance =
      1e-12 * (perimeter + std::fabs(rect.Left()) + std::fabs(rect.Right()) + std::fabs(rect.Top()) + std::fabs(rect.Bottom()));
  // How far the walk goes from the from point to reach a distance along the boundary.
  const double start = BoundaryDistance(rect, from);
  const auto ahead = [&](double distance) {
    double d = clockwise ? distance - start : start - distance;
    d = std::fmod(d, perimeter);
    if (d < 0) d += perimeter;
    return d < tolerance || perimeter - d < tolerance ? 0.0 : d;
  };
  const double length = ahead(BoundaryDistance(rect, to));
  const std::array<std::pair<double, FGridPoint>, 4> all{{{0.0, rect.GetTopLeft()},
                                                         {width, rect.GetTopRight()},
                                                         {width + height, rect.GetBottomRightCorner()},
                                                         {2 * width + height, rect.GetBottomLeft()}}};
  std::vector<std::pair<double, FGridPoint>> passed;
  for (const auto& [distance, corner] : all) {
    const double d = ahead(distance);
    if ((d > 0 || !clockwise) && d <= length + tolerance) passed.emplace_back(d, corner);
  }
  std::sort(passed.begin(), passed.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
  for (const auto& corner : passed) corners.AddPoint(corner.second, TRUE);
  return corners;
}

FGridPolyline BoundaryPath(const FGridRect& rect, const FDecPoint& from, const FDecPoint& to, BOOL clockwise,
                           const char* name) {
  FGridPolyline path(name);
  if (from.IsUndefined() || to.IsUndefined()) return path;
  path.AddPoint(from, TRUE);
  path.AddPoints(BoundaryCorners(rect, from, to, clockwise), TRUE);
  path.AddPoint(to, TRUE);
  return path;
}

}  // namespace

FGridPolyline FGridRect::BoundaryCornersClockwise(const FDecPoint& from, const FDecPoint& to) const {
  return BoundaryCorners(*this, from, to, TRUE);
}

FGridPolyline FGridRect::BoundaryCornersAnticlockwise(const FDecPoint& from, const FDecPoint& to) const {
  return BoundaryCorners(*this, from, to, FALSE);
}

FGridPolyline FGridRect::BoundaryPathClockwise(const FDecPoint& from, const FDecPoint& to) const {
  return BoundaryPath(*this, from, to, TRUE, "polyClockwise");
}

FGridPolyline FGridRect::BoundaryPathAnticlockwise(const FDecPoint& from, const FDecPoint& to) const {
  return BoundaryPath(*this, from, to, FALSE, "polyAnticlock");
}

BOOL FGridRect::ContainsArc(const FGridArc& arc) const { return ContainsRect(arc.GetBounds()); }

BOOL FGridRect::ContainsCircle(const FGridCircle& circle) const { return ContainsRect(circle.GetBounds()); }
