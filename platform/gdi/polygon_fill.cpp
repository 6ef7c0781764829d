/*
 * Scan-converts closed contours with an active-edge sweep. The entry points break contours into
 * downward edges, integer or fractional, and hand them to Scan, which sorts them by first row and
 * walks the rows downwards. On each row the live edges give their columns, and the sorted
 * crossings become spans under the chosen fill rule. Integer edges carry stepping state from row
 * to row, so the scan changes the edge list it is given.
 */
#include "platform/gdi/polygon_fill.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstdint>

namespace platform::gdi {
namespace {

// Floor of a / d for d > 0.
std::int64_t FloorDiv(std::int64_t a, std::int64_t d) {
  // Division truncates towards zero, so a negative remainder means the quotient is one too high:
  // -3 / 4 gives 0 with remainder -3, and the floor is -1.
  const std::int64_t q = a / d;
  return a % d < 0 ? q - 1 : q;
}

// An edge oriented downwards; its column at a row is where the row's centre line crosses it,
// expressed as the first pixel whose centre lies at or right of the crossing.
struct Edge {
  int firstRow;
  int lastRow;  // inclusive
  int dir;
  bool exact;
  std::int64_t x0, y0, dx, dy;  // exact: integer corners
  double fx, fy, slope;         // fractional corners
  // Exact edges visited row after row step the column's numerator over 2 dy (quotient and
  // remainder) instead of dividing it again.
  int nextRow;
  std::int64_t quotient, remainder, stepQuotient, stepRemainder;

  int Column(int row) {
    if (exact) {
      // ceil(x0 - 1/2 + (row + 1/2 - y0) * dx / dy), all in integers over 2 dy.
      const std::int64_t d = 2 * dy;
      // A first visit or a jump in rows needs the full division. For the edge (0, 0) to (3, 2), d
      // is 4 and row 0 has n = 1: quotient 0, remainder 1, column 1. Stepping by quotient 1 and
      // remainder 2 gives 1 and 3 on row 1, so column 2.
      if (row != nextRow) {
        const std::int64_t n = (2 * x0 - 1) * dy + (2 * static_cast<std::int64_t>(row) + 1 - 2 * y0) * dx;
        quotient = FloorDiv(n, d);
        remainder = n - quotient * d;
        stepQuotient = FloorDiv(2 * dx, d);
        stepRemainder = 2 * dx - stepQuotient * d;
      }
      const std::int64_t q = quotient + (remainder > 0 ? 1 : 0);
      nextRow = row + 1;
      quotient += stepQuotient;
      remainder += stepRemainder;
      // Both remainders were below d, so their sum is below 2d and a single carry is enough.
      if (remainder >= d) {
        remainder -= d;
        ++quotient;
      }
      return static_cast<int>(std::clamp<std::int64_t>(q, INT_MIN / 2, INT_MAX / 2));
    }
    const double x = fx + (row + 0.5 - fy) * slope;
    return static_cast<int>(std::clamp(std::ceil(x - 0.5), double(INT_MIN / 2), double(INT_MAX / 2)));
  }
};

void AddExactEdge(std::vector<Edge>& edges, POINT p, POINT q) {
  if (p.y == q.y) return;
  int dir = 1;
  if (p.y > q.y) {
    std::swap(p, q);
    dir = -1;
  }
  // Rows whose centre y + 1/2 lies in [p.y, q.y).
  Edge e{};
  e.firstRow = p.y;
  e.lastRow = q.y - 1;
  e.dir = dir;
  e.exact = true;
  e.x0 = p.x;
  e.y0 = p.y;
  e.dx = static_cast<std::int64_t>(q.x) - p.x;
  e.dy = static_cast<std::int64_t>(q.y) - p.y;
  e.nextRow = INT_MIN;
  edges.push_back(e);
}

void AddFractionalEdge(std::vector<Edge>& edges, PointD p, PointD q) {
  if (!(std::isfinite(p.x) && std::isfinite(p.y) && std::isfinite(q.x) && std::isfinite(q.y))) return;
  if (p.y == q.y) return;
  int dir = 1;
  if (p.y > q.y) {
    std::swap(p, q);
    dir = -1;
  }
  // Rows whose centres lie in [p.y, q.y): from 1.2 to 3.5, first is 1 and last is 2. An edge that
  // passes no centre gives last < first.
  const double first = std::ceil(p.y - 0.5);
  const double last = std::ceil(q.y - 0.5) - 1;
  if (last < first) return;
  Edge e{};
  e.firstRow = static_cast<int>(std::clamp(first, double(INT_MIN / 2), double(INT_MAX / 2)));
  e.lastRow = static_cast<int>(std::clamp(last, double(INT_MIN / 2), double(INT_MAX / 2)));
  e.dir = dir;
  e.exact = false;
  e.fx = p.x;
  e.fy = p.y;
  e.slope = (q.x - p.x) / (q.y - p.y);
  edges.push_back(e);
}

Region Scan(std::vector<Edge>& edges, bool winding, const RECT* bounds) {
  if (edges.empty()) return Region();
  std::sort(edges.begin(), edges.end(), [](const Edge& a, const Edge& b) { return a.firstRow < b.firstRow; });
  int top = edges.front().firstRow;
  int bottom = INT_MIN;
  for (const Edge& e : edges) bottom = std::max(bottom, e.lastRow);
  int left = INT_MIN;
  int right = INT_MAX;
  if (bounds) {
    top = std::max(top, static_cast<int>(bounds->top));
    bottom = std::min(bottom, static_cast<int>(bounds->bottom) - 1);
    left = bounds->left;
    right = bounds->right;
  }

  RegionBuilder out;
  // Points into edges, which must not grow or be sorted again from here on.
  std::vector<Edge*> active;
  std::vector<std::pair<int, int>> crossings;  // column, direction
  std::vector<Span> spans;
  std::size_t next = 0;
  for (int row = top; row <= bottom; ++row) {
    while (next < edges.size() && edges[next].firstRow <= row) active.push_back(&edges[next++]);
    std::erase_if(active, [row](const Edge* e) { return e->lastRow < row; });
    if (active.empty()) {
      if (next == edges.size()) break;
      // No edge is live, so jump to just before the next one starts; the loop's increment lands on
      // its first row.
      row = std::max(row, edges[next].firstRow - 1);
      continue;
    }
    crossings.clear();
    for (Edge* e : active) {
      if (e->firstRow <= row) crossings.emplace_back(e->Column(row), e->dir);
    }
    // Mostly a convex outline's two crossings, put in order without the general sort.
    if (crossings.size() == 2) {
      if (crossings[1] < crossings[0]) std::swap(crossings[0], crossings[1]);
    } else {
      std::sort(crossings.begin(), crossings.end());
    }
    spans.clear();
    int count = 0;
    for (std::size_t i = 0; i < crossings.size(); ++i) {
      const int before = count;
      // Two nested contours running the same way count 1, 2, 1, 0 under the non-zero rule and give
      // one span; even-odd counts 1, 0, 1, 0 and gives two.
      count = winding ? count + crossings[i].second : count ^ 1;
      if (before == 0 && count != 0) {
        spans.push_back({crossings[i].first, crossings[i].first});
      } else if (before != 0 && count == 0) {
        spans.back().x2 = crossings[i].first;
      }
    }
    for (Span& s : spans) {
      s.x1 = std::max(s.x1, left);
      s.x2 = std::min(s.x2, right);
    }
    NormaliseSpans(spans);
    out.AddRow(row, spans);
  }
  return out.Take();
}

}  // namespace

Region FillPolygons(std::span<const std::vector<POINT>> contours, bool winding, const RECT* bounds) {
  std::vector<Edge> edges;
  for (const auto& c : contours) {
    if (c.size() < 2) continue;
    // The modulo closes the contour. Two points give the same edge in both directions, whose
    // crossings coincide and enclose nothing.
    for (std::size_t i = 0; i < c.size(); ++i) AddExactEdge(edges, c[i], c[(i + 1) % c.size()]);
  }
  return Scan(edges, winding, bounds);
}

Region FillPolygon(std::span<const POINT> points, bool winding, const RECT* bounds) {
  std::vector<Edge> edges;
  if (points.size() >= 2) {
    for (std::size_t i = 0; i < points.size(); ++i) AddExactEdge(edges, points[i], points[(i + 1) % points.size()]);
  }
  return Scan(edges, winding, bounds);
}

Region FillContours(std::span<const std::vector<PointD>> contours, bool winding, const RECT* bounds) {
  std::vector<Edge> edges;
  for (const auto& c : contours) {
    if (c.size() < 2) continue;
    for (std::size_t i = 0; i < c.size(); ++i) AddFractionalEdge(edges, c[i], c[(i + 1) % c.size()]);
  }
  return Scan(edges, winding, bounds);
}

}  // namespace platform::gdi
