#include "platform/gdi/region.h"

#include <algorithm>
#include <climits>
#include <iterator>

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

Region Region::FromRects(std::span<const RECT> rects) {
  std::vector<RECT> sorted;
  sorted.reserve(rects.size());
  std::vector<int> edges;
  edges.reserve(rects.size() * 2);
  for (RECT r : rects) {
    if (r.left > r.right) std::swap(r.left, r.right);
    if (r.top > r.bottom) std::swap(r.top, r.bottom);
    if (r.left == r.right || r.top == r.bottom) continue;
    sorted.push_back(r);
    edges.push_back(r.top);
    edges.push_back(r.bottom);
  }
  if (edges.empty()) return Region();
  const auto [low, high] = std::minmax_element(edges.begin(), edges.end());
  const long long span = static_cast<long long>(*high) - *low + 1;
  if (span <= 4 * static_cast<long long>(edges.size()) + 1024) {
    // Rows within a window: counting beats sorting.
    const int base = *low;
    std::vector<std::uint32_t> count(static_cast<std::size_t>(span) + 1, 0);
    std::vector<bool> edge(static_cast<std::size_t>(span), false);
    for (const RECT& r : sorted) {
      ++count[static_cast<std::size_t>(r.top - base) + 1];
      edge[static_cast<std::size_t>(r.top - base)] = true;
      edge[static_cast<std::size_t>(r.bottom - base)] = true;
    }
    for (std::size_t i = 1; i < count.size(); ++i) count[i] += count[i - 1];
    std::vector<RECT> byTop(sorted.size());
    for (const RECT& r : sorted) byTop[count[static_cast<std::size_t>(r.top - base)]++] = r;
    sorted.swap(byTop);
    edges.clear();
    for (std::size_t i = 0; i < edge.size(); ++i) {
      if (edge[i]) edges.push_back(base + static_cast<int>(i));
    }
  } else {
    std::sort(sorted.begin(), sorted.end(), [](const RECT& a, const RECT& b) { return a.top < b.top; });
    std::sort(edges.begin(), edges.end());
    edges.erase(std::unique(edges.begin(), edges.end()), edges.end());
  }
  RegionBuilder builder;
  // The rectangles crossing the current band, kept in order of their left edge, so that each
  // band's spans come out sorted and are merged in one pass.
  auto byLeft = [](const RECT* a, const RECT* b) { return a->left < b->left; };
  std::vector<const RECT*> active, entering, merged;
  std::vector<Span> spans;
  std::size_t next = 0;
  for (std::size_t e = 0; e + 1 < edges.size(); ++e) {
    const int y1 = edges[e];
    const int y2 = edges[e + 1];
    std::erase_if(active, [y1](const RECT* r) { return r->bottom <= y1; });
    entering.clear();
    while (next < sorted.size() && sorted[next].top <= y1) entering.push_back(&sorted[next++]);
    if (!entering.empty()) {
      std::sort(entering.begin(), entering.end(), byLeft);
      merged.clear();
      std::merge(active.begin(), active.end(), entering.begin(), entering.end(), std::back_inserter(merged), byLeft);
      active.swap(merged);
    }
    spans.clear();
    for (const RECT* r : active) {
      if (!spans.empty() && r->left <= spans.back().x2) {
        spans.back().x2 = std::max(spans.back().x2, static_cast<int>(r->right));
      } else {
        spans.push_back({r->left, r->right});
      }
    }
    builder.AddBand(y1, y2, spans);
  }
  return builder.Take();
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

Region Region::Combined(const Region& other, int op) const {
  if (op == RGN_COPY) return *this;
  if (op == RGN_AND && (IsEmpty() || other.IsEmpty())) return Region();
  if (other.IsEmpty() && (op == RGN_OR || op == RGN_XOR || op == RGN_DIFF)) return *this;
  if (IsEmpty() && (op == RGN_OR || op == RGN_XOR)) return other;
  if (IsEmpty()) return Region();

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
  auto& bands = region_.bands_;
  auto& all = region_.spans_;
  if (!bands.empty()) {
    Region::Band& last = bands.back();
    if (last.y2 == y1 && last.count == spans.size() &&
        std::equal(spans.begin(), spans.end(), all.begin() + last.first)) {
      last.y2 = y2;
      return;
    }
  }
  bands.push_back({y1, y2, static_cast<std::uint32_t>(all.size()), static_cast<std::uint32_t>(spans.size())});
  all.insert(all.end(), spans.begin(), spans.end());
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
  std::erase_if(spans, [](const Span& s) { return s.x2 <= s.x1; });
  if (spans.size() < 2) return;
  std::sort(spans.begin(), spans.end(), [](const Span& p, const Span& q) { return p.x1 < q.x1; });
  std::size_t w = 0;
  for (std::size_t r = 1; r < spans.size(); ++r) {
    if (spans[r].x1 <= spans[w].x2) {
      spans[w].x2 = std::max(spans[w].x2, spans[r].x2);
    } else {
      spans[++w] = spans[r];
    }
  }
  spans.resize(w + 1);
}

}  // namespace platform::gdi
