// The band of a polyline as the union of its segments: with round joins that union is exactly
// the joined stroke, so each segment can be rasterised on its own and the coverages merged by
// their maximum. A pixel's coverage falls off linearly over the pixel around each edge, which
// is exact for edges along the axes and half coverage on an edge through a pixel centre.
#include "platform/gdiplus/polyline_stroke.h"

#include <QImage>
#include <QPainter>
#include <QPolygonF>

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <deque>
#include <memory>
#include <unordered_map>
#include <vector>

#include "platform/gdiplus/byte_mul.h"
#include "platform/gdiplus/eight_pixel_blend.h"
#include "platform/gdiplus/figure_coverage.h"
#include "platform/gdiplus/gdiplus.h"
#include "platform/gdiplus/gdiplus_objects.h"
#include "platform/gdiplus/whole_pixels.h"
#include "platform/gdiplus/word_hash.h"

namespace platform::gdiplus {
namespace {

struct Vec {
  double x;
  double y;
};

double Clamp01(double value) { return value <= 0 ? 0 : value >= 1 ? 1 : value; }

std::uint8_t Byte(double cover) { return static_cast<std::uint8_t>(Clamp01(cover) * 255 + 0.5); }

// A segment's own ends: joined (and round caps) take the half disc, flat ones stop with a
// linear fade over the pixel around the end.
struct Segment {
  Vec a;
  Vec b;
  bool flatStart;
  bool flatEnd;
  bool last;  // of an open figure: no segment starts at its end
  // How far behind its start, in reaches, the segment has pixels no other segment covers:
  // a round join adds only the wedge outside the turn, the sine of the turn deep (all of
  // the reach past a right angle), a round cap the whole reach.
  double behind;
};

// The colour, premultiplied, at each coverage.
void MakeShades(ARGB colour, std::uint32_t* shades) {
  const unsigned alpha = colour >> 24;
  for (unsigned c = 0; c < 256; ++c) {
    const unsigned a = (alpha * c + 127) / 255;
    shades[c] = qPremultiply(qRgba(qRed(colour), qGreen(colour), qBlue(colour), static_cast<int>(a)));
  }
}

// The shades of the colour last asked for, kept by the thread: a map's figures come in long
// runs of one pen.
const std::uint32_t* LastShades(ARGB colour) {
  thread_local struct {
    bool made = false;
    ARGB colour = 0;
    std::uint32_t shades[256];
  } last;
  if (!last.made || last.colour != colour) {
    MakeShades(colour, last.shades);
    last.made = true;
    last.colour = colour;
  }
  return last.shades;
}

// A band gathered once, kept as the 16-cell blocks it touched, to be composited again.
struct SavedCoverage {
  QRect area;                        // device pixels gathered
  std::vector<std::uint64_t> blocks;  // row << 32 | block
  std::vector<std::uint8_t> cells;    // 16 a block
};

// Coverage bytes over the area being gathered, with the columns touched per row and the
// 16-cell blocks touched per row, so that blending and clearing visit covered cells only.
class CoverageMask {
 public:
  // An empty mask over area for a pen of half width half.
  void Reset(const QRect& area, double half);
  void Add(const Segment& s);
  // Keeps only the share of each pixel the figures cover.
  void KeepWithin(FigureCoverage& figures) { figures.KeepWithin(coverage_.data(), rowFirst_.data(), rowLast_.data()); }
  void Composite(QPainter& painter, ARGB colour);
  // The same, blended straight into a 32-bit image without clip, cell by covered cell, only
  // within visible (device pixels).
  void CompositeInto(QImage& image, ARGB colour, const QRect& visible) const;
  void Save(SavedCoverage& saved) const;
  // The saved coverage over area, the saved area moved.
  void Load(const SavedCoverage& saved, const QRect& area, double half);

 private:
  static constexpr int kBlock = 16;
  static constexpr int kBlocksPerWord = 64;
  // Each touched block of the last stroke back to zero.
  void ClearTouched();
  // Marks columns first .. last (from the area's left) of the row touched.
  void Touch(std::size_t row, int first, int last);
  // visit(row, block, its 16 cells) for each touched block, row after row.
  template <class Visit>
  void ForEachBlock(Visit&& visit) const;
  // Coverage by squared distance from the segment, in steps fine enough that a pixel's
  // coverage is off by less than a shade.
  static constexpr int kShades = 4096;
  QRect area_;
  double half_ = 0.5;
  double tableHalf_ = -1;
  double perSquare_ = 1;
  std::uint8_t byDistance_[kShades + 1];
  std::vector<std::uint8_t> coverage_;
  // A row's first and last touched columns; an untouched row's first lies past its last.
  static constexpr int kUntouched = INT_MAX / 2;  // room to step past it without overflow
  std::vector<int> rowFirst_;
  std::vector<int> rowLast_;
  std::size_t topTouched_ = SIZE_MAX;  // the rows touched, bottom excluded
  std::size_t bottomTouched_ = 0;
  int wordsPerRow_ = 0;
  std::vector<std::uint64_t> touched_;
  std::vector<std::uint32_t> band_;
  std::vector<std::uint8_t> occupied_;
};

struct RowStep {
  double dx;  // the segment's direction
  double dy;
  double outerSquared;
  double perSquare;  // shades per squared pixel
};

// The capsule's coverage of n pixels of a row. Each pixel's distances come from its own offset
// from the segment's start (rx across the row, ry down), so a pixel's value does not depend on
// where the row's run began: a band gathered again at a whole-pixel shift, or cut elsewhere by
// the area, covers each pixel alike. Past the start u is negative, past the end u - length.
void CoverRow(std::uint8_t* cells, int n, double rx, double ry, double length, const RowStep& step,
              const std::uint8_t* shades) {
  const double uRow = ry * step.dy, vRow = -ry * step.dx;
  for (int i = 0; i < n; ++i, rx += 1) {
    const double u = rx * step.dx + uRow, v = rx * step.dy + vRow, w = u - length;
    // max(w, 0) + min(u, 0), without selects.
    const double beyond = 0.5 * ((w + std::abs(w)) + (u - std::abs(u)));
    double squared = beyond * beyond + v * v;
    squared = squared < step.outerSquared ? squared : step.outerSquared;
    const std::uint8_t value = shades[static_cast<int>(squared * step.perSquare)];
    const std::uint8_t old = cells[i];
    cells[i] = value > old ? value : old;  // stored either way: a branch here mispredicts
  }
}

void CoverageMask::Reset(const QRect& area, double half) {
  // The last stroke's coverage stays until the next one; only its cells are cleared, never the
  // whole area.
  ClearTouched();
  area_ = area;
  half_ = half;
  const std::size_t cells = static_cast<std::size_t>(area.width()) * static_cast<std::size_t>(area.height());
  // Slack past the last row: a block at the right edge is read 16 cells wide.
  if (coverage_.size() < cells + kBlock) coverage_.resize(cells + kBlock, 0);
  // ClearTouched left every row untouched; only the sizes follow the area.
  rowFirst_.resize(static_cast<std::size_t>(area.height()), kUntouched);
  rowLast_.resize(static_cast<std::size_t>(area.height()), -1);
  wordsPerRow_ = (area.width() + kBlock * kBlocksPerWord - 1) / (kBlock * kBlocksPerWord);
  touched_.resize(static_cast<std::size_t>(wordsPerRow_) * static_cast<std::size_t>(area.height()), 0);
  // The table serves every stroke of the same pen width.
  if (tableHalf_ == half) return;
  tableHalf_ = half;
  const double outer = half + 0.5;
  perSquare_ = kShades / (outer * outer);
  for (int i = 0; i < kShades; ++i) byDistance_[i] = Byte(outer - std::sqrt(i / perSquare_));
  byDistance_[kShades] = 0;
}

inline void CoverageMask::Touch(std::size_t row, int first, int last) {
  topTouched_ = std::min(topTouched_, row);
  bottomTouched_ = std::max(bottomTouched_, row + 1);
  rowFirst_[row] = std::min(rowFirst_[row], first);
  rowLast_[row] = std::max(rowLast_[row], last);
  std::uint64_t* words = touched_.data() + row * static_cast<std::size_t>(wordsPerRow_);
  const int from = first / kBlock, to = last / kBlock;
  const int fromWord = from / kBlocksPerWord, toWord = to / kBlocksPerWord;
  if (fromWord == toWord) {
    const int low = from - fromWord * kBlocksPerWord, high = to - fromWord * kBlocksPerWord;
    words[fromWord] |= (~std::uint64_t{0} << low) & (~std::uint64_t{0} >> (kBlocksPerWord - 1 - high));
    return;
  }
  for (int word = fromWord; word <= toWord; ++word) {
    const int low = std::max(from - word * kBlocksPerWord, 0);
    const int high = std::min(to - word * kBlocksPerWord, kBlocksPerWord - 1);
    words[word] |= (~std::uint64_t{0} << low) & (~std::uint64_t{0} >> (kBlocksPerWord - 1 - high));
  }
}

void CoverageMask::Add(const Segment& s) {
  const double dx = s.b.x - s.a.x, dy = s.b.y - s.a.y;
  const double length = std::sqrt(dx * dx + dy * dy);
  const Vec d{dx / length, dy / length};
  const double outer = half_ + 0.5;  // beyond it nothing is covered
  // Each row's pixel centres within the rectangle around the segment that reaches outer to
  // the sides, from from to to: its edges bound t = x - from.x on row y (ry = y - from.y)
  // linearly, along at -ry dy/dx + [0 or span/dx] and across at ry dx/dy -+ outer/|dy|. A
  // level or upright segment has only one pair of bounds. A pixel takes its coverage from
  // the nearest segment, so the rectangle holds the pixels nearest to this one: past a
  // joined end the next segment takes over, and before the start only its wedge is left.
  const double before = s.flatStart ? 0.5 : outer * s.behind;
  const double after = s.flatEnd ? 0.5 : s.last ? outer : 0;
  const Vec from{s.a.x - d.x * before, s.a.y - d.y * before};
  const Vec to{s.b.x + d.x * after, s.b.y + d.y * after};
  const double span = length + before + after;
  constexpr double kOpen = 1e18;
  const bool level = std::abs(d.y) < 1e-9, upright = std::abs(d.x) < 1e-9;
  const double alongSlope = upright ? 0 : -d.y / d.x;
  const double alongLow = upright ? -kOpen : std::min(0.0, span / d.x);
  const double alongHigh = upright ? kOpen : std::max(0.0, span / d.x);
  const double acrossSlope = level ? 0 : d.x / d.y;
  const double acrossReach = level ? kOpen : outer / std::abs(d.y);
  const double top = std::min(from.y, to.y) - outer, bottom = std::max(from.y, to.y) + outer;
  // Limited in floating point first: far-off points must not overflow the conversion.
  const int firstRow = static_cast<int>(std::max<double>(area_.top(), std::ceil(top)));
  const int lastRow = static_cast<int>(std::min<double>(area_.bottom(), std::floor(bottom)));
  const int left = area_.left(), right = area_.right();
  const RowStep step{d.x, d.y, outer * outer, perSquare_};
  const std::uint8_t* const shades = byDistance_;
  std::uint8_t* const coverage = coverage_.data();
  const auto width = static_cast<std::size_t>(area_.width());
  std::size_t row = static_cast<std::size_t>(firstRow - area_.top());
  // Every bound and distance from the row's own offset, never summed along the rows: the
  // same pixel of the band gets the same value wherever the area starts.
  for (int y = firstRow; y <= lastRow; ++y, ++row) {
    const double ry = y - from.y;
    const double along = ry * alongSlope, across = ry * acrossSlope;
    const double low = from.x + std::max(along + alongLow, across - acrossReach);
    const double high = from.x + std::min(along + alongHigh, across + acrossReach);
    const int x0 = Ceiling(std::max<double>(left, low));
    const int x1 = Floor(std::min<double>(right, high));
    if (x0 > x1) continue;
    std::uint8_t* cells = coverage + row * width + static_cast<std::size_t>(x0 - left);
    const double rx = x0 - s.a.x, rowY = y - s.a.y;
    const int n = x1 - x0 + 1;
    if (!s.flatStart && !s.flatEnd) {
      // The common case, a capsule: the distance to the segment decides.
      CoverRow(cells, n, rx, rowY, length, step, shades);
    } else {
      for (int i = 0; i < n; ++i) {
        const double cx = rx + i;
        const double u = cx * d.x + rowY * d.y, v = cx * d.y - rowY * d.x;
        double cover = 1, beyond = 0;
        if (s.flatStart) {
          cover = Clamp01(u + 0.5);
        } else if (u < 0) {
          beyond = u;
        }
        if (s.flatEnd) {
          cover *= Clamp01(length - u + 0.5);
        } else if (u > length) {
          beyond = u - length;
        }
        cover *= Clamp01(outer - std::sqrt(beyond * beyond + v * v));
        cells[i] = std::max(cells[i], Byte(cover));
      }
    }
    Touch(row, x0 - left, x1 - left);
  }
}

template <class Visit>
void CoverageMask::ForEachBlock(Visit&& visit) const {
  const auto width = static_cast<std::size_t>(area_.width());
  for (std::size_t row = topTouched_; row < bottomTouched_; ++row) {
    if (rowFirst_[row] > rowLast_[row]) continue;
    const std::uint64_t* words = touched_.data() + row * static_cast<std::size_t>(wordsPerRow_);
    const std::uint8_t* line = coverage_.data() + row * width;
    for (int word = 0; word < wordsPerRow_; ++word) {
      for (std::uint64_t bits = words[word]; bits != 0; bits &= bits - 1) {
        const int block = word * kBlocksPerWord + __builtin_ctzll(bits);
        visit(row, block, line + static_cast<std::size_t>(block) * kBlock);
      }
    }
  }
}

void CoverageMask::Save(SavedCoverage& saved) const {
  saved.area = area_;
  saved.blocks.clear();
  saved.cells.clear();
  const int width = area_.width();
  ForEachBlock([&](std::size_t row, int block, const std::uint8_t* cells) {
    saved.blocks.push_back(static_cast<std::uint64_t>(row) << 32 | static_cast<std::uint32_t>(block));
    const std::size_t at = saved.cells.size();
    saved.cells.resize(at + kBlock, 0);
    std::memcpy(saved.cells.data() + at, cells, static_cast<std::size_t>(std::min(kBlock, width - block * kBlock)));
  });
}

void CoverageMask::Load(const SavedCoverage& saved, const QRect& area, double half) {
  Reset(area, half);
  const auto width = static_cast<std::size_t>(area_.width());
  const std::uint8_t* cells = saved.cells.data();
  for (const std::uint64_t key : saved.blocks) {
    const auto row = static_cast<std::size_t>(key >> 32);
    const int first = static_cast<int>(key & 0xFFFFFFFFu) * kBlock;
    const int n = std::min(kBlock, area_.width() - first);
    std::memcpy(coverage_.data() + row * width + static_cast<std::size_t>(first), cells, static_cast<std::size_t>(n));
    cells += kBlock;
    Touch(row, first, first + n - 1);
  }
}

// The colour at each coverage, premultiplied, drawn over the target band by band; within a
// band only the runs of columns something covers, so the bare inside of a figure's outline
// is neither converted nor blended.
void CoverageMask::ClearTouched() {
  // Whole blocks: one at the right edge runs into the next row, which is cleared too, or into
  // the slack past the last row.
  std::uint8_t* const coverage = coverage_.data();
  ForEachBlock([&](std::size_t, int, const std::uint8_t* cells) { std::memset(coverage + (cells - coverage), 0, kBlock); });
  for (std::size_t row = topTouched_; row < bottomTouched_; ++row) {
    rowFirst_[row] = kUntouched;
    rowLast_[row] = -1;
    std::fill_n(touched_.begin() + static_cast<std::ptrdiff_t>(row * static_cast<std::size_t>(wordsPerRow_)), wordsPerRow_,
                std::uint64_t{0});
  }
  topTouched_ = SIZE_MAX;
  bottomTouched_ = 0;
}

const bool kByEights = BlendsEightAtATime();

// Covered cells of a block from..to laid over its target pixels one by one, found eight at a
// time.
inline void BlendCells(std::uint32_t* target, const std::uint8_t* cells, const std::uint32_t* shades, int from, int to) {
  for (int part = from & ~7; part <= to; part += 8) {
    std::uint64_t eight = 0;
    std::memcpy(&eight, cells + part, 8);
    if (part < from) eight &= ~std::uint64_t{0} << (8 * (from - part));
    if (part + 7 > to) eight &= ~std::uint64_t{0} >> (8 * (part + 7 - to));
    // The top bit of each byte that is not zero.
    constexpr std::uint64_t kLow7 = 0x7F7F7F7F7F7F7F7Fu;
    for (std::uint64_t covered = (((eight & kLow7) + kLow7) | eight) & ~kLow7; covered != 0; covered &= covered - 1) {
      const int at = part + __builtin_ctzll(covered) / 8;
      const std::uint32_t source = shades[cells[at]];
      const std::uint32_t keep = 255 - (source >> 24);
      std::uint32_t& pixel = target[at];
      // A solid shade (keep 0) replaces the pixel.
      pixel = source + ByteMul(pixel, keep);
    }
  }
}

// The shades of a block's cells from..to laid over its 16 target pixels, and then those of a
// second block's cells when there is one, as the raster engine blends source over: each channel
// of the target times the source's missing alpha, rounded the same way. A cell of no coverage
// has the shade 0, which leaves its pixel as it was.
[[gnu::always_inline]] inline void BlendBlock(std::uint32_t* target, const std::uint8_t* cells, const std::uint8_t* second,
                                              const std::uint32_t* shades, int from, int to) {
  constexpr int kBlock = 16;
  if (from == 0 && to == kBlock - 1 && kByEights) {
    BlendWholeBlockByEights(target, cells, second, shades);
    return;
  }
#if defined(__SSE2__)
  if (from == 0 && to == kBlock - 1) {
    // A whole block four cells at a time, the second laid over the first while in hand.
    auto shadesOf = [&](std::uint32_t four) {
      return _mm_set_epi32(static_cast<int>(shades[four >> 24]), static_cast<int>(shades[(four >> 16) & 0xFF]),
                           static_cast<int>(shades[(four >> 8) & 0xFF]), static_cast<int>(shades[four & 0xFF]));
    };
    if (!second) {
      for (int part = 0; part < kBlock; part += 4) {
        std::uint32_t four;
        std::memcpy(&four, cells + part, sizeof four);
        if (four == 0) continue;
        auto* const at = reinterpret_cast<__m128i*>(target + part);
        _mm_storeu_si128(at, LayOverFour(_mm_loadu_si128(at), shadesOf(four)));
      }
      return;
    }
    for (int part = 0; part < kBlock; part += 4) {
      std::uint32_t four, again;
      std::memcpy(&four, cells + part, sizeof four);
      std::memcpy(&again, second + part, sizeof again);
      if ((four | again) == 0) continue;
      // An empty four's shades are 0, which would leave the pixels as they were: where the two
      // placements do not meet, one blend does.
      auto* const at = reinterpret_cast<__m128i*>(target + part);
      __m128i pixels = _mm_loadu_si128(at);
      if (four != 0) pixels = LayOverFour(pixels, shadesOf(four));
      if (again != 0) pixels = LayOverFour(pixels, shadesOf(again));
      _mm_storeu_si128(at, pixels);
    }
    return;
  }
#endif
  BlendCells(target, cells, shades, from, to);
  if (second) BlendCells(target, second, shades, from, to);
}

// Blends blocks of coverage (given by forEach as row, block and 16 cells, and 16 more to lay
// over them or none, the row and block counted from area's top left) into the image, only within clip (device pixels). Cells of a
// block past the area's right edge are blended too where clip takes them in: they must hold
// no coverage there.
template <class ForEach>
void BlendBlocks(QImage& image, const std::uint32_t* shades, const QRect& area, const QRect& clip, ForEach&& forEach) {
  constexpr int kBlock = 16;
  if (clip.isEmpty()) return;
  // Columns and rows of the area that are shown.
  const int showFirst = clip.left() - area.left(), showLast = clip.right() - area.left();
  const int rowFirst = clip.top() - area.top(), rowLast = clip.bottom() - area.top();
  uchar* const bits = image.bits();
  const auto stride = static_cast<std::size_t>(image.bytesPerLine());
  forEach([&](auto blockRow, int block, const std::uint8_t* cells, const std::uint8_t* second = nullptr) {
    const int row = static_cast<int>(blockRow);
    if (row < rowFirst || row > rowLast) return;
    const int first = block * kBlock;
    const int from = std::max(first, showFirst) - first, to = std::min(first + kBlock - 1, showLast) - first;
    if (from > to) return;
    auto* target = reinterpret_cast<std::uint32_t*>(bits + static_cast<std::size_t>(area.top() + row) * stride) + area.left() + first;
    BlendBlock(target, cells, second, shades, from, to);
  });
}

void CoverageMask::CompositeInto(QImage& image, ARGB colour, const QRect& visible) const {
  std::uint32_t shades[256];
  MakeShades(colour, shades);
  // The mask's cells past the area's right edge belong to the next row.
  BlendBlocks(image, shades, area_, visible.intersected(area_), [&](auto&& visit) { ForEachBlock(visit); });
}

void CoverageMask::Composite(QPainter& painter, ARGB colour) {
  std::uint32_t shades[256];
  MakeShades(colour, shades);
  constexpr int kBand = 32;
  constexpr int kBlock = 16;  // columns marked together
  constexpr int kGap = 2;     // bare blocks within a run: cheaper blended than drawn apart
  const int width = area_.width();
  for (int top = 0; top < area_.height(); top += kBand) {
    const int rows = std::min(kBand, area_.height() - top);
    int first = width, last = -1;
    for (int r = top; r < top + rows; ++r) {
      first = std::min(first, rowFirst_[static_cast<std::size_t>(r)]);
      last = std::max(last, rowLast_[static_cast<std::size_t>(r)]);
    }
    if (first > last) continue;
    const int columns = last - first + 1;
    const int blocks = (columns + kBlock - 1) / kBlock;
    occupied_.assign(static_cast<std::size_t>(blocks) + 1, 0);
    for (int r = top; r < top + rows; ++r) {
      const std::size_t line = static_cast<std::size_t>(r);
      const std::uint8_t* cells = coverage_.data() + line * static_cast<std::size_t>(width) + first;
      const int end = rowLast_[line] - first + 1;
      int x = rowFirst_[line] - first;
      // Most of the area is bare: eight untouched cells are skipped at once.
      for (; x + 8 <= end; x += 8) {
        std::uint64_t eight;
        std::memcpy(&eight, cells + x, sizeof eight);
        if (eight == 0) continue;
        occupied_[static_cast<std::size_t>(x / kBlock)] = 1;
        occupied_[static_cast<std::size_t>((x + 7) / kBlock)] = 1;
      }
      for (; x < end; ++x) {
        if (cells[x]) occupied_[static_cast<std::size_t>(x / kBlock)] = 1;
      }
    }
    for (int b = 0; b < blocks;) {
      if (!occupied_[static_cast<std::size_t>(b)]) {
        ++b;
        continue;
      }
      int runEnd = b + 1;  // one past the run's last occupied block
      for (int next = runEnd; next < blocks && next <= runEnd + kGap; ++next) {
        if (occupied_[static_cast<std::size_t>(next)]) runEnd = next + 1;
      }
      const int from = b * kBlock, to = std::min(columns, runEnd * kBlock);  // columns after first
      const int runColumns = to - from;
      band_.assign(static_cast<std::size_t>(runColumns) * static_cast<std::size_t>(rows), 0);
      for (int r = 0; r < rows; ++r) {
        const std::size_t line = static_cast<std::size_t>(top + r);
        const std::uint8_t* cells = coverage_.data() + line * static_cast<std::size_t>(width) + first + from;
        std::uint32_t* out = band_.data() + static_cast<std::size_t>(r) * static_cast<std::size_t>(runColumns);
        const int end = std::min(runColumns, rowLast_[line] - first - from + 1);
        int x = std::max(0, rowFirst_[line] - first - from);
        for (; x + 8 <= end; x += 8) {
          std::uint64_t eight;
          std::memcpy(&eight, cells + x, sizeof eight);
          if (eight == 0) continue;
          for (int k = x; k < x + 8; ++k) out[k] = shades[cells[k]];
        }
        for (; x < end; ++x) out[x] = shades[cells[x]];
      }
      const QImage image(reinterpret_cast<const uchar*>(band_.data()), runColumns, rows, runColumns * 4,
                         QImage::Format_ARGB32_Premultiplied);
      painter.drawImage(QPoint(area_.left() + first + from, area_.top() + top), image);
      b = runEnd;
    }
  }
}

// Bands gathered lately, each with what it was gathered for: these points (world units), this
// pen, at this shift to device pixels. A track's stretches are each drawn three times (the
// shadow twice, a few pixels apart, then the line over every stretch's shadow): the same band
// at a whole-pixel shift is composited again instead of gathered anew. A band is gathered a
// margin beyond what the target shows, so that one cut by the target's edge still serves the
// shifted drawings.
struct KeptBand {
  std::uint64_t hash = 0;
  std::uint64_t serial = 0;  // later bands have larger ones
  std::vector<QPointF> points;
  bool closed = false;
  double half = 0;
  GpLineCap startCap = LineCapFlat;
  GpLineCap endCap = LineCapFlat;
  // Kept within its own figure: 1 filled odd-even, 2 by the winding rule; 0 not.
  int inside = 0;
  double shiftX = 0;
  double shiftY = 0;
  SavedCoverage coverage;

  std::size_t Bytes() const {
    return points.size() * sizeof(QPointF) + coverage.blocks.size() * sizeof(std::uint64_t) + coverage.cells.size();
  }
  bool Repeats(std::uint64_t othersHash, const QPointF* others, int count, bool othersClosed, double othersHalf,
               const GpPen& pen, int othersInside) const {
    return hash == othersHash && othersClosed == closed && othersHalf == half && othersInside == inside && pen.startCap == startCap &&
           pen.endCap == endCap && static_cast<std::size_t>(count) == points.size() &&
           std::memcmp(points.data(), others, points.size() * sizeof(QPointF)) == 0;
  }
};

// The kept bands, the oldest dropped first beyond 64 MB: a map of thousands of small figures
// (a NOTAM bulletin's zones, some 5 kB of blocks each) keeps every one from one redraw to the
// next, as a redraw that drops its first bands before it comes round to them again finds none.
class BandStore {
 public:
  static constexpr std::size_t kMostBytes = std::size_t{64} << 20;
  static constexpr int kMargin = 8;  // pixels gathered beyond what is shown

  // The kept band of these points that covers needed (device pixels) at this shift, else none.
  const KeptBand* Find(std::uint64_t hash, const QPointF* points, int count, bool closed, double half, const GpPen& pen,
                       int inside, double shiftX, double shiftY, const QRect& needed) const;
  KeptBand& Add();
  // Finds the newest band, now filled, by its hash from now on, and drops the oldest bands
  // until the store, the newest band included, fits.
  void Trim();
  // Bands serve the drawings on one surface: another surface drops them.
  void DrawOn(const void* surface);

 private:
  std::deque<KeptBand> bands_;
  // The bands by the hash of their points: a map's hundreds of figures are each looked up at
  // every redraw.
  std::unordered_multimap<std::uint64_t, const KeptBand*> byHash_;
  std::uint64_t serial_ = 0;
  std::size_t bytes_ = 0;
  const void* surface_ = nullptr;
};

struct Scratch {
  std::vector<Vec> corners;
  CoverageMask mask;
  FigureCoverage figures;
  BandStore bands;
};

bool Whole(double value) { return std::abs(value) < 1e7 && value == std::floor(value); }

std::uint64_t HashPoints(const QPointF* points, int count) {
  static_assert(sizeof(QPointF) == 2 * sizeof(std::uint64_t));
  return HashWords(points, 2 * static_cast<std::size_t>(count));
}

const KeptBand* BandStore::Find(std::uint64_t hash, const QPointF* points, int count, bool closed, double half,
                                const GpPen& pen, int inside, double shiftX, double shiftY, const QRect& needed) const {
  // The newest band that serves, as when the bands were searched from the newest back.
  const KeptBand* found = nullptr;
  for (auto [at, end] = byHash_.equal_range(hash); at != end; ++at) {
    const KeptBand* band = at->second;
    if (found && band->serial < found->serial) continue;
    const double dx = shiftX - band->shiftX, dy = shiftY - band->shiftY;
    if (!Whole(dx) || !Whole(dy) || !band->Repeats(hash, points, count, closed, half, pen, inside)) continue;
    if (band->coverage.area.translated(static_cast<int>(dx), static_cast<int>(dy)).contains(needed)) found = band;
  }
  return found;
}

KeptBand& BandStore::Add() {
  bands_.emplace_back();
  bands_.back().serial = ++serial_;
  return bands_.back();
}

void BandStore::DrawOn(const void* surface) {
  if (surface == surface_) return;
  surface_ = surface;
  bands_.clear();
  byHash_.clear();
  bytes_ = 0;
}

void BandStore::Trim() {
  byHash_.emplace(bands_.back().hash, &bands_.back());
  bytes_ += bands_.back().Bytes();
  while (bytes_ > kMostBytes && !bands_.empty()) {
    const KeptBand& oldest = bands_.front();
    for (auto [at, end] = byHash_.equal_range(oldest.hash); at != end; ++at) {
      if (at->second == &oldest) {
        byHash_.erase(at);
        break;
      }
    }
    bytes_ -= oldest.Bytes();
    bands_.pop_front();
  }
}

// The point by past end, on the line from other through end.
Vec Beyond(Vec end, Vec other, double by) {
  const double dx = end.x - other.x, dy = end.y - other.y;
  const double length = std::sqrt(dx * dx + dy * dy);
  return Vec{end.x + dx / length * by, end.y + dy / length * by};
}

// Each segment's band into the mask, with its caps and its share of the joins.
void AddSegments(CoverageMask& mask, const std::vector<Vec>& corners, bool closed, const GpPen& pen, double half) {
  const std::size_t n = corners.size();
  const std::size_t segments = closed ? n : n - 1;
  for (std::size_t i = 0; i < segments; ++i) {
    Segment s{corners[i], corners[(i + 1) % n], false, false, !closed && i + 1 == segments, 1};
    if (closed || i > 0) {
      const Vec previous = corners[(i + n - 1) % n];
      const double px = s.a.x - previous.x, py = s.a.y - previous.y;
      const double tx = s.b.x - s.a.x, ty = s.b.y - s.a.y;
      if (px * tx + py * ty > 0) {
        // A hair more than the sine, for the rounding of the pixel centres on the edge.
        const double sine = std::abs(px * ty - py * tx) / std::sqrt((px * px + py * py) * (tx * tx + ty * ty));
        s.behind = std::min(1.0, sine + 1e-6);
      }
    }
    // A square cap is a flat one half a width further out.
    if (!closed && i == 0 && pen.startCap != LineCapRound) {
      s.flatStart = true;
      if (pen.startCap == LineCapSquare) s.a = Beyond(s.a, s.b, half);
    }
    if (!closed && i + 1 == segments && pen.endCap != LineCapRound) {
      s.flatEnd = true;
      if (pen.endCap == LineCapSquare) s.b = Beyond(s.b, s.a, half);
    }
    mask.Add(s);
  }
}

bool Finite(const QPointF& p) { return std::isfinite(p.x()) && std::isfinite(p.y()); }

// A kept band's blocks lie a row apart on a target far larger than the caches: each one's
// pixels are asked for this many blocks ahead, so that the blend does not wait on memory.
constexpr std::size_t kAhead = 32;

// The target's pixels, looked up once for a band's blocks.
struct TargetRows {
  explicit TargetRows(const QImage& image)
      : bits(image.constBits()), stride(static_cast<std::size_t>(image.bytesPerLine())), width(image.width()),
        height(image.height()) {}
  const uchar* bits;
  std::size_t stride;
  int width;
  int height;
};

// The cache line holding p asked for ahead of its use. GCC's dead-code pass drops a
// __builtin_prefetch inlined into the blending loops, so the instruction is written out.
inline void FetchAhead(const uchar* p) {
#if defined(__x86_64__)
  asm volatile("prefetcht0 %0" : : "m"(*p));
#else
  __builtin_prefetch(p);
#endif
}

[[gnu::always_inline]] inline void PrefetchBlock(const TargetRows& target, const QRect& area, std::uint64_t key) {
  const int y = area.top() + static_cast<int>(key >> 32);
  const int x = area.left() + static_cast<int>(key & 0xFFFFFFFFu) * 16;
#if defined(__x86_64__)
  // A prefetch never faults, so the block's address is reckoned as a plain number, on the image
  // or off it, without bounds: the lines of its first and its last pixel.
  const std::intptr_t first = reinterpret_cast<std::intptr_t>(target.bits) + static_cast<std::intptr_t>(y) * static_cast<std::intptr_t>(target.stride) +
                              static_cast<std::intptr_t>(x) * 4;
  asm volatile("prefetcht0 (%0)\n\tprefetcht0 60(%0)" : : "r"(first));
#else
  if (y < 0 || y >= target.height || x < 0 || x >= target.width) return;
  const uchar* line = target.bits + static_cast<std::size_t>(y) * target.stride;
  FetchAhead(line + static_cast<std::size_t>(x) * 4);
  FetchAhead(line + static_cast<std::size_t>(std::min(x + 15, target.width - 1)) * 4);
#endif
}

// The saved band blended at gathered (device pixels), only within visible, and when again is
// set once more that many rows lower in the same pass: where the two placements meet a block,
// its second blend follows the first while the pixels are at hand. The blocks are saved row
// after row, so the two placements are merged as two sorted lists.
void BlendSaved(QImage& image, const std::uint32_t* shades, const SavedCoverage& saved, const QRect& gathered,
                const QRect& visible, const int* again) {
  const std::size_t count = saved.blocks.size();
  const TargetRows rows(image);
  const std::uint64_t* const blocks = saved.blocks.data();
  // Saved blocks hold no coverage past the gathered area's right edge.
  BlendBlocks(image, shades, gathered, visible, [&](auto&& visit) {
    auto cells = [&](std::size_t i) { return saved.cells.data() + i * 16; };
    auto blend = [&](std::size_t i, int lower, const std::uint8_t* over) {
      visit(static_cast<int>(blocks[i] >> 32) + lower, static_cast<int>(blocks[i] & 0xFFFFFFFFu), cells(i), over);
    };
    if (!again) {
      for (std::size_t i = 0; i < count; ++i) {
        if (i + kAhead < count) {
          PrefetchBlock(rows, gathered, blocks[i + kAhead]);
          // A band kept from an earlier stroke has left the caches too.
          if (i % 4 == 0) FetchAhead(cells(i + kAhead));
        }
        blend(i, 0, nullptr);
      }
      return;
    }
    const int lower = *again;
    const QRect moved = gathered.translated(0, lower);
    // Row and block as one number, the row lower by rows.
    auto key = [&](std::size_t i, int by) {
      return (static_cast<std::int64_t>(blocks[i] >> 32) + by) * (std::int64_t{1} << 32) +
             static_cast<std::int64_t>(blocks[i] & 0xFFFFFFFFu);
    };
    std::size_t i = 0, j = 0;
    while (i < count || j < count) {
      if (i + kAhead < count) PrefetchBlock(rows, gathered, blocks[i + kAhead]);
      if (j + kAhead < count) PrefetchBlock(rows, moved, blocks[j + kAhead]);
      const std::int64_t at = i < count ? key(i, 0) : INT64_MAX, next = j < count ? key(j, lower) : INT64_MAX;
      if (at == next) {
        blend(i++, 0, cells(j++));
      } else if (at < next) {
        blend(i++, 0, nullptr);
      } else {
        blend(j++, lower, nullptr);
      }
    }
  });
}

// The 32-bit image strokes on the graphics are blended straight into, with the device pixels
// its clip shows; null where a painter must draw them (a clip path, a clip of several
// rectangles, another format, a locked image, no target).
QImage* DirectTarget(const GpGraphics& graphics, QRect& shown) {
  if (graphics.clip || (graphics.image && graphics.image->lock) || (graphics.dcClip && graphics.dcClip->rectCount() > 1)) {
    return nullptr;
  }
  QImage* image = graphics.Target();
  if (!image || (image->format() != QImage::Format_ARGB32_Premultiplied && image->format() != QImage::Format_RGB32)) {
    return nullptr;
  }
  shown = image->rect();
  if (graphics.dcClip) shown = shown.intersected(graphics.dcClip->boundingRect());
  return image;
}

// One stroke of a pen along points, gathered into a band (or the band kept from an earlier
// stroke of the same points found) and blended.
class BandStroke {
 public:
  BandStroke(Scratch& scratch, const GpPen& pen, const QPointF* points, int count, bool closed)
      : scratch_(scratch), pen_(pen), points_(points), count_(count), closed_(closed),
        // GDI+ never draws a pen thinner than a pixel.
        half_(std::max<double>(pen.width, 1.0) / 2),
        reach_(half_ * 1.5 + 1) {}  // square caps reach out to their corners

  // False when a point is not finite, or when at this shift to device pixels (or at the same
  // shift across and otherY down) all points are the same (no segment).
  bool Moves(double shiftX, double shiftY, double otherY) {
    double left = HUGE_VAL, top = HUGE_VAL, right = -HUGE_VAL, bottom = -HUGE_VAL;
    // A device position away from the first: a segment at least.
    bool moves = false, otherMoves = false;
    for (int i = 0; i < count_; ++i) {
      const QPointF& p = points_[i];
      if (!Finite(p)) return false;
      const bool across = p.x() + shiftX != points_[0].x() + shiftX;
      moves = moves || across || p.y() + shiftY != points_[0].y() + shiftY;
      otherMoves = otherMoves || across || p.y() + otherY != points_[0].y() + otherY;
      left = std::min(left, p.x()), right = std::max(right, p.x());
      top = std::min(top, p.y()), bottom = std::max(bottom, p.y());
    }
    bounds_ = QRectF(QPointF(left, top), QPointF(right, bottom));
    return moves && otherMoves;
  }
  // The points' bounds with the band's reach (world units), once Moves has run.
  QRectF Reach() const { return bounds_.adjusted(-reach_, -reach_, reach_, reach_); }

  // The band at this shift over the part of shown it may paint, blended into image (or drawn
  // with painter), and with again once more that many rows lower when the band serves there:
  // false when it does not, with only the first placement drawn.
  bool Paint(double shiftX, double shiftY, const QRect& shown, QImage* image, QPainter* painter,
             const StrokeWithin* within, const int* again);

 private:
  // The device pixels the band may cover at this shift.
  QRectF Device(double shiftX, double shiftY) const {
    return bounds_.translated(shiftX, shiftY).adjusted(-reach_, -reach_, reach_, reach_);
  }
  QRect Needed(double shiftX, double shiftY, const QRect& shown) const {
    return QRectF(shown).intersected(Device(shiftX, shiftY)).toAlignedRect().intersected(shown);
  }
  // The mask filled with the band at this shift over area.
  void Gather(double shiftX, double shiftY, const QRect& area) {
    // Device positions, without repeats, which have no direction.
    std::vector<Vec>& corners = scratch_.corners;
    corners.clear();
    for (int i = 0; i < count_; ++i) {
      const Vec p{points_[i].x() + shiftX, points_[i].y() + shiftY};
      if (corners.empty() || p.x != corners.back().x || p.y != corners.back().y) corners.push_back(p);
    }
    if (closed_ && corners.front().x == corners.back().x && corners.front().y == corners.back().y) corners.pop_back();
    scratch_.mask.Reset(area, half_);
    AddSegments(scratch_.mask, corners, closed_, pen_, half_);
  }

  Scratch& scratch_;
  const GpPen& pen_;
  const QPointF* points_;
  int count_;
  bool closed_;
  double half_;
  double reach_;
  QRectF bounds_;
};

bool BandStroke::Paint(double shiftX, double shiftY, const QRect& shown, QImage* image, QPainter* painter,
                       const StrokeWithin* within, const int* again) {
  const QRect area = Needed(shiftX, shiftY, shown);
  if (area.isEmpty()) return false;
  CoverageMask& mask = scratch_.mask;
  // A band within its own figure is kept as any other; within other figures it is drawn at once.
  const bool self = within && within->count == 1 && within->figures[0].constData() == points_ &&
                    within->figures[0].size() == count_;
  if (within && !self) {
    Gather(shiftX, shiftY, area);
    scratch_.figures.Reset(area, within->winding);
    for (int f = 0; f < within->count; ++f) {
      const QPolygonF& figure = within->figures[f];
      scratch_.figures.AddFigure(figure.constData(), static_cast<int>(figure.size()), shiftX, shiftY);
    }
    mask.KeepWithin(scratch_.figures);
    if (image) {
      mask.CompositeInto(*image, pen_.colour, shown);
    } else {
      mask.Composite(*painter, pen_.colour);
    }
    return false;
  }
  const int inside = !self ? 0 : within->winding ? 2 : 1;
  BandStore& bands = scratch_.bands;
  const QPaintDevice* surface = image ? image : painter->device();
  bands.DrawOn(surface);
  const std::uint64_t hash = HashPoints(points_, count_);
  const KeptBand* band = bands.Find(hash, points_, count_, closed_, half_, pen_, inside, shiftX, shiftY, area);
  const bool gathered = !band;
  if (gathered) {
    const int m = BandStore::kMargin;
    QRect wider = QRectF(shown.adjusted(-m, -m, m, m)).intersected(Device(shiftX, shiftY)).toAlignedRect();
    if (wider.isEmpty()) wider = area;
    if (image) {
      // Blocks that start on the target's cache lines (in its first row): each then meets one
      // line, not two. A pixel's coverage does not depend on where the area starts.
      const auto first = reinterpret_cast<std::uintptr_t>(image->constScanLine(0)) / 4 + static_cast<std::uintptr_t>(wider.left());
      wider.setLeft(wider.left() - static_cast<int>(first % 16));
    }
    Gather(shiftX, shiftY, wider);
    if (self) {
      scratch_.figures.Reset(wider, within->winding);
      scratch_.figures.AddFigure(points_, count_, shiftX, shiftY);
      mask.KeepWithin(scratch_.figures);
    }
    KeptBand& added = bands.Add();
    added.hash = hash;
    added.points.assign(points_, points_ + count_);
    added.closed = closed_;
    added.half = half_;
    added.startCap = pen_.startCap;
    added.endCap = pen_.endCap;
    added.inside = inside;
    added.shiftX = shiftX;
    added.shiftY = shiftY;
    mask.Save(added.coverage);
    band = &added;
  }
  // The band's area where this stroke puts it.
  const QRect placed = band->coverage.area.translated(static_cast<int>(shiftX - band->shiftX), static_cast<int>(shiftY - band->shiftY));
  bool both = false;
  if (image) {
    // The band serves the second placement as it would serve a stroke there of its own.
    both = again && placed.translated(0, *again).contains(Needed(shiftX, shiftY + *again, shown));
    BlendSaved(*image, LastShades(pen_.colour), band->coverage, placed, shown, both ? again : nullptr);
  } else {
    if (!gathered) mask.Load(band->coverage, placed, half_);
    mask.Composite(*painter, pen_.colour);
  }
  // Only now may the store drop bands, the newest among them when it alone is too large.
  if (gathered) bands.Trim();
  return both;
}

// A small figure's points moved by whole pixels so that its bounds start within the first
// pixel, and the figure it is kept within when that is its own.
struct MovedFigure {
  QPolygonF points;
  StrokeWithin within{};
  QPointF corner;  // the whole pixels taken off
};

// Figures larger than this are not moved: their bands are rarely of one shape.
constexpr double kMostMovedPixels = 256;

// Whether the points were moved: a figure within nothing or within itself alone, small, and
// moved so that each point still reaches the same device position, to the last bit (the
// whole pixels taken off the points and added to the shift both exactly).
bool MoveToOrigin(const QPointF* points, int count, const StrokeWithin* within, const QPointF& shift, MovedFigure& moved) {
  if (count < 2) return false;
  if (within && !(within->count == 1 && within->figures[0].constData() == points && within->figures[0].size() == count)) {
    return false;
  }
  double left = HUGE_VAL, top = HUGE_VAL, right = -HUGE_VAL, bottom = -HUGE_VAL;
  for (int i = 0; i < count; ++i) {
    const QPointF& p = points[i];
    if (!Finite(p)) return false;
    left = std::min(left, p.x()), right = std::max(right, p.x());
    top = std::min(top, p.y()), bottom = std::max(bottom, p.y());
  }
  // Below zero a point's difference from the corner may need more bits than the point has.
  if (left < 0 || top < 0 || right - left > kMostMovedPixels || bottom - top > kMostMovedPixels) return false;
  const QPointF corner(std::floor(left), std::floor(top));
  if (!Whole(corner.x()) || !Whole(corner.y())) return false;
  const QPointF moves = shift + corner;
  if (moves.x() - corner.x() != shift.x() || moves.y() - corner.y() != shift.y() || moves.x() - shift.x() != corner.x() ||
      moves.y() - shift.y() != corner.y()) {
    return false;
  }
  moved.points.resize(count);
  for (int i = 0; i < count; ++i) moved.points[i] = points[i] - corner;
  moved.within = StrokeWithin{&moved.points, 1, within && within->winding};
  moved.corner = corner;
  return true;
}

Scratch& ThreadScratch() {
  // Buffers kept by the thread, so that a stroke allocates nothing once they have grown; on the
  // heap, not in the thread's own storage, which stays small.
  thread_local std::unique_ptr<Scratch> kept;
  if (!kept) kept = std::make_unique<Scratch>();
  return *kept;
}

// The shift from world units to device pixels of a graphics the direct stroker serves.
QPointF Shift(const GpGraphics& graphics) {
  return QPointF(graphics.world.dx() + graphics.origin.x(), graphics.world.dy() + graphics.origin.y());
}

}  // namespace

bool StrokesDirectly(const GpGraphics& graphics, const GpPen& pen) {
  auto plainCap = [](GpLineCap cap) { return cap == LineCapFlat || cap == LineCapSquare || cap == LineCapRound; };
  // Below two pixels a cap or join is too tight for a pixel's coverage to follow its centre's
  // distance (a one-pixel round cap would cover its end pixel whole).
  return graphics.Smooth() && pen.width >= 2 && graphics.world.type() <= QTransform::TxTranslate && pen.dash == DashStyleSolid &&
         pen.alignment == PenAlignmentCenter && pen.compound.empty() && !pen.customStart && !pen.customEnd &&
         pen.join == LineJoinRound && plainCap(pen.startCap) && plainCap(pen.endCap);
}

bool StrokePolyline(GpGraphics* graphics, const GpPen& pen, const QPointF* points, int count, bool closed,
                    GpStatus& status, const StrokeWithin* within) {
  QPointF shift = Shift(*graphics);
  // A small figure is stroked as its shape at the origin: its band is kept for every figure of
  // that shape (a bulletin's circles of one radius).
  thread_local MovedFigure moved;
  QPointF corner;
  if (MoveToOrigin(points, count, within, shift, moved)) {
    points = moved.points.constData();
    if (within) within = &moved.within;
    corner = moved.corner;
    shift += corner;
  }
  BandStroke stroke(ThreadScratch(), pen, points, count, closed);
  if (!stroke.Moves(shift.x(), shift.y(), shift.y())) return false;
  QRect shown;
  QImage* const image = within ? nullptr : DirectTarget(*graphics, shown);
  if (image) {
    // Straight into the target's pixels: no painter is needed, and the window learns of the
    // area a painter would have drawn in.
    const QRect device = DeviceTransform(*graphics, true).mapRect(stroke.Reach().translated(corner)).toAlignedRect();
    status = PaintPixelsOn(graphics, device, [&](QImage& target, const QRect&) {
      stroke.Paint(shift.x(), shift.y(), shown, &target, nullptr, nullptr, nullptr);
    });
    return true;
  }
  status = PaintOn(graphics, true, stroke.Reach().translated(corner), [&](QPainter& painter) {
    painter.resetTransform();
    QRect area(QPoint(0, 0), QSize(painter.device()->width(), painter.device()->height()));
    if (painter.hasClipping()) area = area.intersected(painter.clipBoundingRect().toAlignedRect());
    // A plain 32-bit target within a rectangular clip takes the blend directly: the covered
    // cells alone, without a band image per run.
    QPaintDevice* surface = painter.device();
    auto* target = surface && surface->devType() == QInternal::Image ? static_cast<QImage*>(surface) : nullptr;
    const bool direct = target && !graphics->clip && (!graphics->dcClip || graphics->dcClip->rectCount() <= 1) &&
                        painter.compositionMode() == QPainter::CompositionMode_SourceOver &&
                        (target->format() == QImage::Format_ARGB32_Premultiplied || target->format() == QImage::Format_RGB32);
    stroke.Paint(shift.x(), shift.y(), area, direct ? target : nullptr, direct ? nullptr : &painter, within, nullptr);
  });
  return true;
}

bool StrokePolylineTwice(GpGraphics* first, GpGraphics* second, const GpPen& pen, const QPointF* points, int count,
                         GpStatus& status) {
  const QPointF shift = Shift(*first);
  const QPointF secondShift = Shift(*second);
  QRect shown, secondShown;
  QImage* const image = DirectTarget(*first, shown);
  // The same pixels shown, a whole number of rows apart.
  const double rows = secondShift.y() - shift.y();
  if (!StrokesDirectly(*first, pen) || !StrokesDirectly(*second, pen) || !image || DirectTarget(*second, secondShown) != image || secondShown != shown || first->dcClip != second->dcClip ||
      secondShift.x() != shift.x() || rows != std::floor(rows) || std::abs(rows) > 1e6) {
    return false;
  }
  BandStroke stroke(ThreadScratch(), pen, points, count, false);
  if (!stroke.Moves(shift.x(), shift.y(), secondShift.y())) return false;
  const int again = static_cast<int>(rows);
  bool both = false;
  const QRect device = DeviceTransform(*first, true).mapRect(stroke.Reach()).toAlignedRect();
  status = PaintPixelsOn(first, device, [&](QImage& target, const QRect&) {
    both = stroke.Paint(shift.x(), shift.y(), shown, &target, nullptr, nullptr, &again);
  });
  GpStatus secondStatus = Ok;
  if (both) {
    // Drawn with the first: the window learns of the second's area.
    const QRect secondDevice = DeviceTransform(*second, true).mapRect(stroke.Reach()).toAlignedRect();
    secondStatus = PaintPixelsOn(second, secondDevice, [](QImage&, const QRect&) {});
  } else {
    StrokePolyline(second, pen, points, count, false, secondStatus);
  }
  if (status == Ok) status = secondStatus;
  return true;
}

// The curve lies in the hull of its four points: handles within the tolerance of the chord
// (and between its ends) leave it straight. Otherwise a uniform step 1/n strays at most
// 3/4 d / n^2 from the curve, d the larger second difference of the points.
void FlattenCubic(const QPointF& start, const QPointF& c1, const QPointF& c2, const QPointF& end,
                  std::vector<QPointF>& points) {
  constexpr double kTolerance = 0.25;
  constexpr int kMostSteps = 1024;
  const QPointF chord = end - start;
  // Plain square roots: the library's hypot, careful of overflow no pixel reaches, cost a
  // long track's curves more than their stroke.
  const double length = std::sqrt(chord.x() * chord.x() + chord.y() * chord.y());
  auto nearChord = [&](const QPointF& handle) {
    const QPointF h = handle - start;
    const double along = h.x() * chord.x() + h.y() * chord.y();
    return std::abs(h.x() * chord.y() - h.y() * chord.x()) <= kTolerance * length && along >= 0 &&
           along <= length * length;
  };
  int n = 1;
  if (length == 0 || !nearChord(c1) || !nearChord(c2)) {
    const QPointF a = start - 2 * c1 + c2, b = c1 - 2 * c2 + end;
    const double d = std::sqrt(std::max(a.x() * a.x() + a.y() * a.y(), b.x() * b.x() + b.y() * b.y()));
    if (std::isfinite(d)) n = std::clamp(static_cast<int>(std::ceil(std::sqrt(0.75 * d / kTolerance))), 1, kMostSteps);
  }
  for (int k = 1; k < n; ++k) {
    const double u = static_cast<double>(k) / n, v = 1 - u;
    points.push_back(v * v * v * start + 3 * v * v * u * c1 + 3 * v * u * u * c2 + u * u * u * end);
  }
  points.push_back(end);
}

}  // namespace platform::gdiplus
