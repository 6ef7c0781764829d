#include "platform/gdi/shape_geometry.h"

#include <QPainterPathStroker>

#include <algorithm>
#include <climits>
#include <cmath>

#include "platform/gdi/gdi_types.h"
#include "platform/gdi/polygon_fill.h"

namespace platform::gdi {
namespace {

// Builds a region row by row from the horizontal extent [xl, xr] that a shape covers on the
// centre line of each row; pixels whose centres fall inside are taken.
template <class Extent>
Region RowsOf(double top, double bottom, const RECT* bounds, Extent extent) {
  int first = static_cast<int>(std::ceil(top - 0.5));
  int last = static_cast<int>(std::ceil(bottom - 0.5)) - 1;
  int left = INT_MIN;
  int right = INT_MAX;
  if (bounds) {
    first = std::max<int>(first, bounds->top);
    last = std::min<int>(last, bounds->bottom - 1);
    left = bounds->left;
    right = bounds->right;
  }
  RegionBuilder out;
  Span span;
  constexpr double kEps = 1e-9;
  for (int y = first; y <= last; ++y) {
    double xl, xr;
    if (!extent(y + 0.5, xl, xr)) continue;
    span.x1 = std::max(left, static_cast<int>(std::ceil(xl - 0.5 - kEps)));
    span.x2 = std::min(right, static_cast<int>(std::floor(xr - 0.5 + kEps)) + 1);
    if (span.x1 < span.x2) out.AddRow(y, {&span, 1});
  }
  return out.Take();
}

}  // namespace

Region EllipseRegion(double left, double top, double right, double bottom, const RECT* bounds) {
  if (left > right) std::swap(left, right);
  if (top > bottom) std::swap(top, bottom);
  const double cx = (left + right) / 2;
  const double cy = (top + bottom) / 2;
  const double a = (right - left) / 2;
  const double b = (bottom - top) / 2;
  if (a <= 0 || b <= 0) return Region();
  return RowsOf(top, bottom, bounds, [&](double yc, double& xl, double& xr) {
    const double t = (yc - cy) / b;
    if (std::fabs(t) > 1) return false;
    const double half = a * std::sqrt(std::max(0.0, 1 - t * t));
    xl = cx - half;
    xr = cx + half;
    return true;
  });
}

Region RoundRectRegion(double left, double top, double right, double bottom, double cornerWidth, double cornerHeight,
                       const RECT* bounds) {
  if (left > right) std::swap(left, right);
  if (top > bottom) std::swap(top, bottom);
  const double rx = std::min(std::fabs(cornerWidth), right - left) / 2;
  const double ry = std::min(std::fabs(cornerHeight), bottom - top) / 2;
  if (right <= left || bottom <= top) return Region();
  return RowsOf(top, bottom, bounds, [&](double yc, double& xl, double& xr) {
    double inset = 0;
    double dy = 0;
    if (yc < top + ry) dy = (top + ry - yc) / ry;
    if (yc > bottom - ry) dy = (yc - (bottom - ry)) / ry;
    if (dy > 0) {
      if (dy > 1) return false;
      inset = rx * (1 - std::sqrt(std::max(0.0, 1 - dy * dy)));
    }
    xl = left + inset;
    xr = right - inset;
    return true;
  });
}

Region OutlineOf(const Region& region) {
  if (region.IsEmpty()) return region;
  Region inner = region;
  for (const auto& [dx, dy] : {std::pair{1, 0}, {-1, 0}, {0, 1}, {0, -1}}) {
    Region moved = region;
    moved.Offset(dx, dy);
    inner = inner.Intersected(moved);
  }
  return region.Combined(inner, RGN_DIFF);
}

Region FilterPixels(const Region& region, const std::function<bool(int, int)>& keep) {
  RegionBuilder out;
  std::vector<Span> spans;
  const RECT box = region.Box();
  std::size_t hint = 0;
  for (int y = box.top; y < box.bottom; ++y) {
    spans.clear();
    for (const Span& s : region.Row(y, &hint)) {
      for (int x = s.x1; x < s.x2; ++x) {
        if (!keep(x, y)) continue;
        if (!spans.empty() && spans.back().x2 == x) {
          ++spans.back().x2;
        } else {
          spans.push_back({x, x + 1});
        }
      }
    }
    out.AddRow(y, spans);
  }
  return out.Take();
}

Region RegionOfPixels(std::vector<POINT>& pixels) {
  std::sort(pixels.begin(), pixels.end(), [](const POINT& p, const POINT& q) { return p.y != q.y ? p.y < q.y : p.x < q.x; });
  RegionBuilder out;
  std::vector<Span> spans;
  std::size_t i = 0;
  while (i < pixels.size()) {
    const int y = pixels[i].y;
    spans.clear();
    for (; i < pixels.size() && pixels[i].y == y; ++i) {
      const int x = pixels[i].x;
      if (!spans.empty() && spans.back().x2 >= x) {
        spans.back().x2 = std::max(spans.back().x2, x + 1);
      } else {
        spans.push_back({x, x + 1});
      }
    }
    out.AddRow(y, spans);
  }
  return out.Take();
}

Region StrokeRegion(const QPainterPath& path, double width, const RECT* bounds) {
  QPainterPathStroker stroker;
  stroker.setWidth(std::max(width, 1.0));
  stroker.setCapStyle(Qt::RoundCap);
  stroker.setJoinStyle(Qt::RoundJoin);
  const QPainterPath outline = stroker.createStroke(path);
  std::vector<std::vector<PointD>> contours;
  for (const QPolygonF& polygon : outline.toSubpathPolygons()) {
    auto& c = contours.emplace_back();
    c.reserve(static_cast<std::size_t>(polygon.size()));
    for (const QPointF& p : polygon) c.push_back({p.x(), p.y()});
  }
  return FillContours(contours, true, bounds);
}

}  // namespace platform::gdi
