#include "platform/gdi/shape_geometry.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstdint>

#include "platform/gdi/gdi_types.h"
#include "platform/gdi/polygon_fill.h"
#include "platform/gdi/whole_pixels.h"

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
  // Row by row: a pixel is inner when its span goes on past it both ways and the rows above
  // and below hold it too.
  RegionBuilder out;
  std::vector<Span> shrunk;
  std::vector<Span> above;
  std::vector<Span> inner;
  std::vector<Span> outline;
  const RECT box = region.Box();
  std::size_t hint = 0;
  std::size_t hintAbove = 0;
  std::size_t hintBelow = 0;
  for (int y = box.top; y < box.bottom; ++y) {
    const std::span<const Span> row = region.Row(y, &hint);
    shrunk.clear();
    for (const Span& s : row)
      if (s.x2 - s.x1 > 2) shrunk.push_back({s.x1 + 1, s.x2 - 1});
    above.clear();
    CombineSpans(shrunk, region.Row(y - 1, &hintAbove), RGN_AND, above);
    inner.clear();
    CombineSpans(above, region.Row(y + 1, &hintBelow), RGN_AND, inner);
    outline.clear();
    CombineSpans(row, inner, RGN_DIFF, outline);
    out.AddRow(y, outline);
  }
  return out.Take();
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

Region FilterPixelsOnce(const Region& region, const std::function<bool(int, int)>& keep) {
  RegionBuilder out;
  std::vector<Span> spans;
  const RECT box = region.Box();
  std::size_t hint = 0;
  for (int y = box.top; y < box.bottom; ++y) {
    spans.clear();
    for (const Span& s : region.Row(y, &hint)) {
      if (s.x1 >= s.x2) continue;
      const bool first = keep(s.x1, y);
      if (first == keep(s.x2 - 1, y)) {
        if (first) spans.push_back(s);
        continue;
      }
      // Pixel lo answers as the first, hi as the last; the change lies between them.
      int lo = s.x1;
      int hi = s.x2 - 1;
      while (hi - lo > 1) {
        const int mid = lo + (hi - lo) / 2;
        (keep(mid, y) == first ? lo : hi) = mid;
      }
      spans.push_back(first ? Span{s.x1, hi} : Span{hi, s.x2});
    }
    out.AddRow(y, spans);
  }
  return out.Take();
}

Region RegionOfPixels(std::vector<POINT>& pixels) {
  std::sort(pixels.begin(), pixels.end(),
            [](const POINT& p, const POINT& q) { return p.y != q.y ? p.y < q.y : p.x < q.x; });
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

namespace {

// The pixels within half the pen's width of the segments: each segment a capsule (a band with
// round ends), whose extent on a row is one interval. Row by row, half-open on both axes, so a
// pen of even width covers exactly that many pixels.
class CapsuleRows {
 public:
  CapsuleRows(double radius, const RECT& bounds)
      : r_(radius),
        bounds_(bounds),
        rowCount_(static_cast<std::size_t>(std::max<LONG>(0, bounds.bottom - bounds.top))),
        lastPiece_(rowCount_, kNone) {}

  void Add(PointD a, PointD b) {
    if (!(std::isfinite(a.x) && std::isfinite(a.y) && std::isfinite(b.x) && std::isfinite(b.y))) return;
    // A capsule a pixel or more clear of the columns reaches none of them, whatever its rows.
    if (std::max(a.x, b.x) + r_ + 1 < bounds_.left || std::min(a.x, b.x) - r_ - 1 > bounds_.right) return;
    const double top = std::min(a.y, b.y) - r_;
    const double bottom = std::max(a.y, b.y) + r_;
    const int first = std::max<int>(bounds_.top, static_cast<int>(std::ceil(std::max(top - 0.5, -1e9))));
    const int last = std::min<int>(bounds_.bottom, static_cast<int>(std::ceil(std::min(bottom - 0.5, 1e9)))) - 1;
    const double dx = b.x - a.x;
    const double dy = b.y - a.y;
    const double length = std::hypot(dx, dy);
    // The band's sides, with what every row asks of them worked out once; a row's crossing is
    // the same expression as ever, so the pixels are too.
    struct Side {
      double low, high;  // rows' centres it spans
      double x, y, endX, dx, dy;
    };
    Side sides[4];
    int sideCount = 0;
    if (length > 0) {
      const double nx = -dy / length * r_;
      const double ny = dx / length * r_;
      const PointD quad[4] = {{a.x + nx, a.y + ny}, {b.x + nx, b.y + ny}, {b.x - nx, b.y - ny}, {a.x - nx, a.y - ny}};
      for (int i = 0; i < 4; ++i) {
        const PointD& p = quad[i];
        const PointD& q = quad[(i + 1) % 4];
        sides[sideCount++] = Side{std::min(p.y, q.y), std::max(p.y, q.y), p.x, p.y, q.x, q.x - p.x, q.y - p.y};
      }
    }
    const double squared = r_ * r_;
    const auto circle = [squared](const PointD& c, double yc, double& lo, double& hi) {
      const double t = squared - (yc - c.y) * (yc - c.y);
      if (t < 0) return;
      const double h = std::sqrt(t);
      lo = std::min(lo, c.x - h);
      hi = std::max(hi, c.x + h);
    };
    for (int y = first; y <= last; ++y) {
      const double yc = y + 0.5;
      double lo = HUGE_VAL;
      double hi = -HUGE_VAL;
      circle(a, yc, lo, hi);
      circle(b, yc, lo, hi);
      for (int i = 0; i < sideCount; ++i) {
        const Side& side = sides[i];
        if (yc < side.low || yc > side.high) continue;
        if (side.dy == 0) {
          lo = std::min({lo, side.x, side.endX});
          hi = std::max({hi, side.x, side.endX});
        } else {
          const double x = side.x + (yc - side.y) * side.dx / side.dy;
          lo = std::min(lo, x);
          hi = std::max(hi, x);
        }
      }
      if (lo > hi) continue;
      const int x1 = std::max<int>(bounds_.left, Ceiling(std::max(lo - 0.5, -1e9)));
      const int x2 = std::min<int>(bounds_.right, Ceiling(std::min(hi - 0.5, 1e9)));
      if (x1 < x2) AddPiece(static_cast<std::size_t>(y - bounds_.top), Span{x1, x2});
    }
  }

  Region Take() {
    // The pieces grouped by row (a counting sort), each row's then merged.
    std::vector<std::size_t> firsts(rowCount_ + 1, 0);
    for (const Piece& piece : pieces_) ++firsts[piece.row + 1];
    for (std::size_t i = 0; i < rowCount_; ++i) firsts[i + 1] += firsts[i];
    std::vector<Span> grouped(pieces_.size());
    std::vector<std::size_t> next(firsts.begin(), firsts.end() - 1);
    for (const Piece& piece : pieces_) grouped[next[piece.row]++] = piece.span;
    RegionBuilder out;
    for (std::size_t i = 0; i < rowCount_; ++i) {
      const std::span<Span> row(grouped.data() + firsts[i], firsts[i + 1] - firsts[i]);
      out.AddRow(bounds_.top + static_cast<int>(i), row.first(NormaliseSpans(row)));
    }
    return out.Take();
  }

 private:
  static constexpr std::size_t kNone = SIZE_MAX;
  struct Piece {
    std::size_t row;
    Span span;
  };

  // Consecutive segments of a polyline mostly overlap on a row: such a piece widens the row's
  // last one, so a dense track leaves a few pieces a row instead of one per segment.
  void AddPiece(std::size_t row, Span span) {
    const std::size_t last = lastPiece_[row];
    if (last != kNone) {
      Span& s = pieces_[last].span;
      if (span.x1 <= s.x2 && s.x1 <= span.x2) {
        s.x1 = std::min(s.x1, span.x1);
        s.x2 = std::max(s.x2, span.x2);
        return;
      }
    }
    lastPiece_[row] = pieces_.size();
    pieces_.push_back({row, span});
  }

  double r_;
  RECT bounds_;
  std::size_t rowCount_;
  std::vector<std::size_t> lastPiece_;
  std::vector<Piece> pieces_;
};

// The rows and columns the stroke can reach, within the bounds when given: a short stroke on a
// large surface then costs no more than its own rows.
RECT BoundsOr(const RECT* bounds, double minX, double minY, double maxX, double maxY, double r) {
  auto clampInt = [](double v) { return static_cast<LONG>(std::clamp(v, -1e8, 1e8)); };
  RECT reach{clampInt(std::floor(minX - r - 1)), clampInt(std::floor(minY - r - 1)), clampInt(std::ceil(maxX + r + 1)),
             clampInt(std::ceil(maxY + r + 1))};
  if (!bounds) return reach;
  reach.left = std::clamp(reach.left, bounds->left, bounds->right);
  reach.right = std::clamp(reach.right, reach.left, bounds->right);
  reach.top = std::clamp(reach.top, bounds->top, bounds->bottom);
  reach.bottom = std::clamp(reach.bottom, reach.top, bounds->bottom);
  return reach;
}

}  // namespace

Region StrokePolyline(std::span<const PointD> points, bool closed, double width, const RECT* bounds) {
  if (points.empty()) return Region();
  const double r = std::max(width, 1.0) / 2;
  double minX = HUGE_VAL, minY = HUGE_VAL, maxX = -HUGE_VAL, maxY = -HUGE_VAL;
  for (const PointD& p : points) {
    minX = std::min(minX, p.x);
    minY = std::min(minY, p.y);
    maxX = std::max(maxX, p.x);
    maxY = std::max(maxY, p.y);
  }
  CapsuleRows rows(r, BoundsOr(bounds, minX, minY, maxX, maxY, r));
  if (points.size() == 1) rows.Add(points[0], points[0]);
  for (std::size_t i = 0; i + 1 < points.size(); ++i) rows.Add(points[i], points[i + 1]);
  if (closed && points.size() > 2) rows.Add(points.back(), points.front());
  return rows.Take();
}

Region StrokeRegion(const QPainterPath& path, double width, const RECT* bounds) {
  Region out;
  for (const QPolygonF& polygon : path.toSubpathPolygons()) {
    std::vector<PointD> points;
    points.reserve(static_cast<std::size_t>(polygon.size()));
    for (const QPointF& p : polygon) points.push_back({p.x(), p.y()});
    out = out.Combined(StrokePolyline(points, false, width, bounds), RGN_OR);
  }
  return out;
}

}  // namespace platform::gdi
