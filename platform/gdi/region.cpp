#include "platform/gdi/region.h"

#include <algorithm>
#include <bit>
#include <climits>

#include "platform/gdi/gdi_types.h"

namespace platform::gdi {

Region Region::FromRect(int left, int top, int right, int bottom) {
  if (left > right) std::swap(left, right);
  if (top > bottom) std::swap(top, bottom);
  Region r;
  if (left == right || top == bottom) return r;
  r.bands_.push_back({top, bottom, 0, 1});
  r.spans_.push_back({left, right});
  return r;
}

namespace {

// A rectangle crossing the current band, as the sweep by left edges needs it.
struct Crossing {
  int left;
  int right;
  int bottom;
};

// The union of rectangles ordered by top and, within a top, by left. The band starts where the
// last one ended and ends at the next top to come or the nearest bottom of the rectangles
// crossing it. Dropping those that have ended, taking in those that start and merging their
// spans is one pass over the crossing rectangles, kept in order of their left edge.
void SweepByLeft(std::span<const RECT> sorted, RegionBuilder& out) {
  std::vector<Span>& spans = out.Spans();
  std::vector<Crossing> crossing;
  std::vector<Crossing> next;
  crossing.reserve(sorted.size());
  next.reserve(sorted.size());
  std::size_t taken = 0;
  int y1 = sorted.front().top;
  while (taken < sorted.size() || !crossing.empty()) {
    if (crossing.empty()) y1 = std::max(y1, sorted[taken].top);
    std::size_t entering = taken;
    while (entering < sorted.size() && sorted[entering].top <= y1) ++entering;
    next.resize(crossing.size() + (entering - taken));
    std::size_t kept = 0;
    std::size_t i = 0;
    std::size_t j = taken;
    const std::size_t first = spans.size();
    int nearestBottom = INT_MAX;
    while (i < crossing.size() || j < entering) {
      Crossing c;
      if (j == entering || (i < crossing.size() && crossing[i].left <= sorted[j].left)) {
        c = crossing[i++];
        if (c.bottom <= y1) continue;
      } else {
        const RECT& r = sorted[j++];
        c = Crossing{r.left, r.right, r.bottom};
      }
      next[kept++] = c;
      nearestBottom = std::min(nearestBottom, c.bottom);
      if (spans.size() > first && c.left <= spans.back().x2) {
        spans.back().x2 = std::max(spans.back().x2, c.right);
      } else {
        spans.push_back({c.left, c.right});
      }
    }
    next.resize(kept);
    crossing.swap(next);
    taken = entering;
    if (crossing.empty()) continue;
    const int y2 = taken < sorted.size() ? std::min(nearestBottom, sorted[taken].top) : nearestBottom;
    out.CloseBand(y1, y2, first);
    y1 = y2;
  }
}

// The union of many small rectangles in a narrow box: each column counts the rectangles
// covering it, changed only where a rectangle starts or ends, and a bit per column says whether
// it is covered; a band's spans are read from the bits a word at a time. rowStart and
// rowEnd index the rectangles by top and by bottom (row i = box.top + i).
void SweepByColumns(std::span<const RECT> byTop, std::span<const std::uint32_t> rowStart,
                    std::span<const RECT> byBottom, std::span<const std::uint32_t> rowEnd, const RECT& box,
                    RegionBuilder& out) {
  const auto width = static_cast<std::size_t>(box.right - box.left);
  const std::size_t words = (width + 63) / 64;
  std::vector<std::uint32_t> cover(width, 0);
  std::vector<std::uint64_t> bits(words, 0);
  // Counting is a plain loop over the columns; the bits go a word at a time.
  auto enter = [&](const RECT& r) {
    const auto x1 = static_cast<std::size_t>(r.left - box.left);
    const auto x2 = static_cast<std::size_t>(r.right - box.left);
    for (std::size_t x = x1; x < x2; ++x) ++cover[x];
    for (std::size_t k = x1 / 64; k * 64 < x2; ++k) {
      const std::size_t lo = std::max(x1, k * 64) - k * 64;
      const std::size_t hi = std::min(x2, k * 64 + 64) - k * 64;
      bits[k] |= (hi - lo == 64 ? ~std::uint64_t{0} : ((std::uint64_t{1} << (hi - lo)) - 1)) << lo;
    }
  };
  auto leave = [&](const RECT& r) {
    const auto x1 = static_cast<std::size_t>(r.left - box.left);
    const auto x2 = static_cast<std::size_t>(r.right - box.left);
    for (std::size_t k = x1 / 64; k * 64 < x2; ++k) {
      std::uint64_t uncovered = 0;
      for (std::size_t x = std::max(x1, k * 64); x < std::min(x2, k * 64 + 64); ++x) {
        uncovered |= std::uint64_t{--cover[x] == 0} << (x - k * 64);
      }
      bits[k] &= ~uncovered;
    }
  };
  std::vector<Span>& spans = out.Spans();
  // The columns where coverage changes, in order: starts and ends alternate.
  std::vector<int> changes(width + 1);
  std::size_t active = 0;
  int y1 = box.top;
  for (std::size_t row = 0; row + 1 < rowStart.size(); ++row) {
    const std::uint32_t ending = rowEnd[row + 1] - rowEnd[row];
    const std::uint32_t starting = rowStart[row + 1] - rowStart[row];
    if (ending == 0 && starting == 0) continue;
    const int y = box.top + static_cast<int>(row);
    if (active > 0) {
      std::size_t n = 0;
      std::uint64_t previous = 0;
      for (std::size_t k = 0; k < words; ++k) {
        const std::uint64_t w = bits[k];
        // A bit set wherever the coverage differs from the column before.
        std::uint64_t edges = w ^ ((w << 1) | (previous >> 63));
        previous = w;
        while (edges) {
          changes[n++] = box.left + static_cast<int>(64 * k) + std::countr_zero(edges);
          edges &= edges - 1;
        }
      }
      if (n % 2) changes[n++] = box.left + static_cast<int>(64 * words);
      const std::size_t first = spans.size();
      spans.resize(first + n / 2);
      for (std::size_t i = 0; i < n / 2; ++i) spans[first + i] = Span{changes[2 * i], changes[2 * i + 1]};
      out.CloseBand(y1, y, first);
    }
    for (std::uint32_t i = rowEnd[row]; i < rowEnd[row + 1]; ++i) leave(byBottom[i]);
    for (std::uint32_t i = rowStart[row]; i < rowStart[row + 1]; ++i) enter(byTop[i]);
    active = active + starting - ending;
    y1 = y;
  }
}

// The rectangles placed by a row of each (top or bottom, from box.top), and where each row's
// run begins (one entry more than rows).
void CountingSort(std::span<const RECT> rects, std::size_t rows, int top, LONG RECT::*edge, std::vector<RECT>& out,
                  std::vector<std::uint32_t>& start) {
  start.assign(rows + 1, 0);
  for (const RECT& r : rects) ++start[static_cast<std::size_t>(r.*edge - top) + 1];
  for (std::size_t i = 1; i < start.size(); ++i) start[i] += start[i - 1];
  std::vector<std::uint32_t> fill(start.begin(), start.end() - 1);
  out.resize(rects.size());
  for (const RECT& r : rects) out[fill[static_cast<std::size_t>(r.*edge - top)]++] = r;
}

}  // namespace

Region Region::FromRects(std::span<const RECT> rects) {
  std::vector<RECT> kept;
  kept.reserve(rects.size());
  RECT box{INT_MAX, INT_MAX, INT_MIN, INT_MIN};
  double widths = 0;
  double heights = 0;
  for (RECT r : rects) {
    if (r.left > r.right) std::swap(r.left, r.right);
    if (r.top > r.bottom) std::swap(r.top, r.bottom);
    if (r.left == r.right || r.top == r.bottom) continue;
    // The same area invalidated again and again is common: a rectangle inside the one kept
    // before it adds nothing.
    if (!kept.empty()) {
      const RECT& last = kept.back();
      if (r.left >= last.left && r.top >= last.top && r.right <= last.right && r.bottom <= last.bottom) continue;
    }
    box = RECT{std::min(box.left, r.left), std::min(box.top, r.top), std::max(box.right, r.right),
               std::max(box.bottom, r.bottom)};
    widths += static_cast<double>(r.right) - r.left;
    heights += static_cast<double>(r.bottom) - r.top;
    kept.push_back(r);
  }
  if (kept.empty()) return Region();
  // One rectangle holding all the others is the whole union.
  for (const RECT& r : kept) {
    if (r.left == box.left && r.top == box.top && r.right == box.right && r.bottom == box.bottom) {
      return FromRect(box);
    }
  }

  RegionBuilder out;
  auto byLeft = [](const RECT& a, const RECT& b) { return a.left < b.left; };
  const double rows = static_cast<double>(box.bottom) - box.top + 1;
  const double width = static_cast<double>(box.right) - box.left;
  const auto n = static_cast<double>(kept.size());
  if (rows > 4 * n + 1024) {
    std::sort(kept.begin(), kept.end(),
              [](const RECT& a, const RECT& b) { return a.top != b.top ? a.top < b.top : a.left < b.left; });
    SweepByLeft(kept, out);
    return out.Take();
  }
  // Rows within a window: counting beats sorting.
  std::vector<RECT> byTop;
  std::vector<std::uint32_t> rowStart;
  CountingSort(kept, static_cast<std::size_t>(rows), box.top, &RECT::top, byTop, rowStart);
  // The sweep by left edges steps over every rectangle in every band it crosses; the columns
  // touch each covered column twice and read every band's bits once. Bands are at most one per
  // row and two per rectangle.
  const double bands = std::min(rows, 2 * n);
  const double byLeftWork = 8 * heights * bands / rows;
  const double byColumnsWork = 2 * widths + 4 * bands * (width / 64 + 1);
  if (width <= 1 << 16 && byColumnsWork < byLeftWork) {
    std::vector<RECT> byBottom;
    std::vector<std::uint32_t> rowEnd;
    CountingSort(kept, static_cast<std::size_t>(rows), box.top, &RECT::bottom, byBottom, rowEnd);
    SweepByColumns(byTop, rowStart, byBottom, rowEnd, box, out);
  } else {
    for (std::size_t i = 0; i + 1 < rowStart.size(); ++i) {
      if (rowStart[i + 1] - rowStart[i] > 1) std::sort(byTop.begin() + rowStart[i], byTop.begin() + rowStart[i + 1], byLeft);
    }
    SweepByLeft(byTop, out);
  }
  return out.Take();
}

RECT Region::Box() const {
  if (bands_.empty()) return RECT{};
  int left = INT_MAX;
  int right = INT_MIN;
  for (const Band& b : bands_) {
    left = std::min(left, spans_[b.first].x1);
    right = std::max(right, spans_[b.first + b.count - 1].x2);
  }
  return RECT{left, bands_.front().y1, right, bands_.back().y2};
}

int Region::Kind() const {
  if (bands_.empty()) return NULLREGION;
  return IsRectangle() ? SIMPLEREGION : COMPLEXREGION;
}

std::span<const Span> Region::Row(int y, std::size_t* hint) const {
  std::size_t i = hint ? *hint : 0;
  if (i >= bands_.size() || bands_[i].y1 > y) {
    i = static_cast<std::size_t>(
        std::upper_bound(bands_.begin(), bands_.end(), y, [](int v, const Band& b) { return v < b.y2; }) -
        bands_.begin());
  } else {
    while (i < bands_.size() && bands_[i].y2 <= y) ++i;
  }
  if (hint) *hint = i;
  if (i >= bands_.size() || bands_[i].y1 > y) return {};
  return SpansOf(bands_[i]);
}

bool Region::Contains(int x, int y) const {
  for (const Span& s : Row(y)) {
    if (x < s.x1) return false;
    if (x < s.x2) return true;
  }
  return false;
}

bool Region::Intersects(const RECT& r) const {
  RECT n{std::min(r.left, r.right), std::min(r.top, r.bottom), std::max(r.left, r.right), std::max(r.top, r.bottom)};
  for (const Band& b : bands_) {
    if (b.y2 <= n.top) continue;
    if (b.y1 >= n.bottom) break;
    for (const Span& s : SpansOf(b)) {
      if (s.x2 > n.left && s.x1 < n.right) return true;
    }
  }
  return false;
}

void Region::Offset(int dx, int dy) {
  for (Band& b : bands_) {
    b.y1 += dy;
    b.y2 += dy;
  }
  for (Span& s : spans_) {
    s.x1 += dx;
    s.x2 += dx;
  }
}

std::vector<RECT> Region::Rects() const {
  std::vector<RECT> out;
  out.reserve(spans_.size());
  for (const Band& b : bands_) {
    for (const Span& s : SpansOf(b)) out.push_back(RECT{s.x1, b.y1, s.x2, b.y2});
  }
  return out;
}

bool operator==(const Region& a, const Region& b) {
  if (a.bands_.size() != b.bands_.size() || a.spans_ != b.spans_) return false;
  for (std::size_t i = 0; i < a.bands_.size(); ++i) {
    const auto& p = a.bands_[i];
    const auto& q = b.bands_[i];
    if (p.y1 != q.y1 || p.y2 != q.y2 || p.count != q.count) return false;
  }
  return true;
}

Region Region::Intersected(const Region& other) const { return Combined(other, RGN_AND); }

Region Region::WithinRectangle(const Span& columns, int top, int bottom) const {
  const RECT box = Box();
  if (columns.x1 <= box.left && box.right <= columns.x2 && top <= box.top && box.bottom <= bottom) return *this;
  // Cut bands can come out alike: the builder joins them as the general combination would.
  RegionBuilder out;
  for (const Band& band : bands_) {
    const int y1 = std::max(band.y1, top);
    const int y2 = std::min(band.y2, bottom);
    if (y1 >= y2) continue;
    std::vector<Span>& spans = out.Spans();
    const std::size_t first = spans.size();
    for (const Span& span : SpansOf(band)) {
      const int x1 = std::max(span.x1, columns.x1);
      const int x2 = std::min(span.x2, columns.x2);
      if (x1 < x2) spans.push_back({x1, x2});
    }
    out.CloseBand(y1, y2, first);
  }
  return out.Take();
}

Region Region::Combined(const Region& other, int op) const {
  if (op == RGN_COPY) return *this;
  if (op == RGN_AND && (IsEmpty() || other.IsEmpty())) return Region();
  if (other.IsEmpty() && (op == RGN_OR || op == RGN_XOR || op == RGN_DIFF)) return *this;
  if (IsEmpty() && (op == RGN_OR || op == RGN_XOR)) return other;
  if (IsEmpty()) return Region();
  // Clipping to a rectangle (a view, an image's bounds) is the common intersection.
  if (op == RGN_AND && other.IsRectangle()) {
    return WithinRectangle(other.spans_[0], other.bands_[0].y1, other.bands_[0].y2);
  }
  if (op == RGN_AND && IsRectangle()) return other.WithinRectangle(spans_[0], bands_[0].y1, bands_[0].y2);

  std::vector<int> ys;
  ys.reserve(2 * (bands_.size() + other.bands_.size()));
  for (const Band& b : bands_) {
    ys.push_back(b.y1);
    ys.push_back(b.y2);
  }
  for (const Band& b : other.bands_) {
    ys.push_back(b.y1);
    ys.push_back(b.y2);
  }
  std::sort(ys.begin(), ys.end());
  ys.erase(std::unique(ys.begin(), ys.end()), ys.end());

  RegionBuilder out;
  std::vector<Span> row;
  std::size_t ia = 0;
  std::size_t ib = 0;
  for (std::size_t k = 0; k + 1 < ys.size(); ++k) {
    const int y1 = ys[k];
    const int y2 = ys[k + 1];
    while (ia < bands_.size() && bands_[ia].y2 <= y1) ++ia;
    while (ib < other.bands_.size() && other.bands_[ib].y2 <= y1) ++ib;
    std::span<const Span> sa;
    std::span<const Span> sb;
    if (ia < bands_.size() && bands_[ia].y1 <= y1) sa = SpansOf(bands_[ia]);
    if (ib < other.bands_.size() && other.bands_[ib].y1 <= y1) sb = other.SpansOf(other.bands_[ib]);
    if (sa.empty() && sb.empty()) continue;
    row.clear();
    CombineSpans(sa, sb, op, row);
    out.AddBand(y1, y2, row);
  }
  return out.Take();
}

void RegionBuilder::AddBand(int y1, int y2, std::span<const Span> spans) {
  if (spans.empty() || y2 <= y1) return;
  const std::size_t first = region_.spans_.size();
  region_.spans_.insert(region_.spans_.end(), spans.begin(), spans.end());
  CloseBand(y1, y2, first);
}

void RegionBuilder::CloseBand(int y1, int y2, std::size_t first) {
  auto& bands = region_.bands_;
  auto& all = region_.spans_;
  const auto count = static_cast<std::uint32_t>(all.size() - first);
  if (count == 0 || y2 <= y1) {
    all.resize(first);
    return;
  }
  if (!bands.empty()) {
    Region::Band& last = bands.back();
    if (last.y2 == y1 && last.count == count &&
        std::equal(all.begin() + last.first, all.begin() + first, all.begin() + first)) {
      last.y2 = y2;
      all.resize(first);
      return;
    }
  }
  bands.push_back({y1, y2, static_cast<std::uint32_t>(first), count});
}

namespace {

bool Apply(int op, bool a, bool b) {
  switch (op) {
    case RGN_AND:
      return a && b;
    case RGN_OR:
      return a || b;
    case RGN_XOR:
      return a != b;
    case RGN_DIFF:
      return a && !b;
    default:
      return a;
  }
}

}  // namespace

void CombineSpans(std::span<const Span> a, std::span<const Span> b, int op, std::vector<Span>& out) {
  std::size_t i = 0;
  std::size_t j = 0;
  bool inA = false;
  bool inB = false;
  bool inOut = false;
  int start = 0;
  for (;;) {
    const int nextA = i < a.size() ? (inA ? a[i].x2 : a[i].x1) : INT_MAX;
    const int nextB = j < b.size() ? (inB ? b[j].x2 : b[j].x1) : INT_MAX;
    const int x = std::min(nextA, nextB);
    if (x == INT_MAX) break;
    if (nextA == x) {
      if (inA) ++i;
      inA = !inA;
    }
    if (nextB == x) {
      if (inB) ++j;
      inB = !inB;
    }
    const bool r = Apply(op, inA, inB);
    if (r == inOut) continue;
    if (r) {
      start = x;
    } else if (!out.empty() && out.back().x2 == start) {
      out.back().x2 = x;
    } else {
      out.push_back({start, x});
    }
    inOut = r;
  }
}

void NormaliseSpans(std::vector<Span>& spans) {
  // A row's one span (the common case) needs no sorting.
  if (spans.size() == 1 && spans[0].x1 < spans[0].x2) return;
  std::erase_if(spans, [](const Span& s) { return s.x2 <= s.x1; });
  spans.resize(NormaliseSpans(std::span<Span>(spans)));
}

std::size_t NormaliseSpans(std::span<Span> spans) {
  if (spans.size() < 2) return spans.size();
  std::sort(spans.begin(), spans.end(), [](const Span& p, const Span& q) { return p.x1 < q.x1; });
  std::size_t w = 0;
  for (std::size_t r = 1; r < spans.size(); ++r) {
    if (spans[r].x1 <= spans[w].x2) {
      spans[w].x2 = std::max(spans[w].x2, spans[r].x2);
    } else {
      spans[++w] = spans[r];
    }
  }
  return w + 1;
}

}  // namespace platform::gdi
