#pragma once
// A set of pixels kept as horizontal bands, each band a sorted list of disjoint spans: the
// geometry behind region objects, clipping and every filled shape. Right and bottom are
// exclusive, as in Windows.
#include <cstdint>
#include <span>
#include <vector>

#include "platform/core/types.h"

namespace platform::gdi {

// Pixels x1 .. x2 - 1 of one row.
struct Span {
  int x1 = 0;
  int x2 = 0;
  friend bool operator==(const Span&, const Span&) = default;
};

class Region {
 public:
  Region() = default;
  // The rectangle with its corners put in order; empty when it has no area.
  static Region FromRect(int left, int top, int right, int bottom);
  static Region FromRect(const RECT& r) { return FromRect(r.left, r.top, r.right, r.bottom); }
  // The union of many rectangles, made in one sweep (corners put in order, empty ones ignored).
  static Region FromRects(std::span<const RECT> rects);

  bool IsEmpty() const { return bands_.empty(); }
  // The bounding box, (0, 0, 0, 0) when empty.
  RECT Box() const;
  // NULLREGION, SIMPLEREGION (one rectangle) or COMPLEXREGION.
  int Kind() const;
  bool IsRectangle() const { return bands_.size() == 1 && bands_[0].count == 1; }
  bool Contains(int x, int y) const;
  bool Intersects(const RECT& r) const;
  void Offset(int dx, int dy);
  // The combination with another region by RGN_AND, RGN_OR, RGN_XOR, RGN_DIFF or RGN_COPY.
  Region Combined(const Region& other, int op) const;
  Region Intersected(const Region& other) const;

  // The spans of row y (empty outside the region). hint speeds up rows visited in order.
  std::span<const Span> Row(int y, std::size_t* hint = nullptr) const;
  // The rectangles the region is made of, band by band, left to right.
  std::vector<RECT> Rects() const;
  std::size_t RectCount() const { return spans_.size(); }

  friend bool operator==(const Region& a, const Region& b);

 private:
  friend class RegionBuilder;
  struct Band {
    int y1;
    int y2;
    std::uint32_t first;
    std::uint32_t count;
  };
  std::span<const Span> SpansOf(const Band& b) const { return {spans_.data() + b.first, b.count}; }
  // The part within columns.x1 .. x2 - 1 and rows top .. bottom - 1.
  Region WithinRectangle(const Span& columns, int top, int bottom) const;

  std::vector<Band> bands_;
  std::vector<Span> spans_;
};

// Builds a region from bands given top to bottom; each band's spans sorted, disjoint and not
// touching. A band that continues the previous one with the same spans is merged into it.
class RegionBuilder {
 public:
  void AddBand(int y1, int y2, std::span<const Span> spans);
  void AddRow(int y, std::span<const Span> spans) { AddBand(y, y + 1, spans); }
  // A band written in place: its spans appended to Spans() from index first on (in the same
  // order as for AddBand), then closed.
  std::vector<Span>& Spans() { return region_.spans_; }
  void CloseBand(int y1, int y2, std::size_t first);
  Region Take() { return std::move(region_); }

 private:
  Region region_;
};

// Combines two sorted span lists of one row by RGN_AND, RGN_OR, RGN_XOR or RGN_DIFF.
void CombineSpans(std::span<const Span> a, std::span<const Span> b, int op, std::vector<Span>& out);

// Drops empty spans, sorts the rest and merges those that overlap or touch.
void NormaliseSpans(std::vector<Span>& spans);
// The same in place over non-empty spans; returns how many lead the range afterwards.
std::size_t NormaliseSpans(std::span<Span> spans);

}  // namespace platform::gdi
