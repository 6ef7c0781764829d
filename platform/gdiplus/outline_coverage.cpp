#include "platform/gdiplus/outline_coverage.h"

#include <QPainter>
#include <QPainterPath>
#include <QRgba64>

#include <algorithm>
#include <cstring>
#include <memory>

#include "platform/gdiplus/byte_mul.h"

namespace platform::gdiplus {

bool OutlineCoverage::Fits(const QTransform& toDevice, bool smooth, const QSize& target) const {
  return taken_ && !moved_ && smooth == smooth_ && target == target_ && toDevice == toDevice_;
}

bool OutlineCoverage::FitsMoved(const QTransform& toDevice, bool smooth) const {
  return taken_ && moved_ && smooth == smooth_ && toDevice == toDevice_;
}

namespace {

// The mask the thread fills outlines on, and its painter kept begun: an image and a painter
// made for each outline cost more than filling the small ones (a map's coasts and rivers at a
// small scale are thousands of outlines a few pixels across). Only the corner an outline's area
// takes is cleared, painted (clipped to it) and read.
class ScratchMask {
 public:
  QPainter* For(const QSize& size) {
    if (mask_.width() < size.width() || mask_.height() < size.height()) {
      painter_.reset();
      mask_ = QImage(std::max(mask_.width(), size.width()), std::max(mask_.height(), size.height()),
                     QImage::Format_Alpha8);
      if (mask_.isNull()) return nullptr;
      painter_ = std::make_unique<QPainter>(&mask_);
      painter_->setPen(Qt::NoPen);
      painter_->setBrush(QColor(0, 0, 0));
    }
    for (int y = 0; y < size.height(); ++y) std::memset(mask_.scanLine(y), 0, static_cast<std::size_t>(size.width()));
    painter_->resetTransform();
    painter_->setClipRect(QRect(QPoint(0, 0), size));
    return painter_.get();
  }
  const uchar* Row(int y) const { return mask_.constScanLine(y); }

 private:
  QImage mask_;
  std::unique_ptr<QPainter> painter_;  // ended before the mask goes
};

}  // namespace

void OutlineCoverage::Take(const QPainterPath& outline, const QTransform& toDevice, bool smooth, const QSize& target,
                           const QRect& area) {
  taken_ = true;
  moved_ = false;
  toDevice_ = toDevice;
  smooth_ = smooth;
  target_ = target;
  TakeOver(outline, area);
}

void OutlineCoverage::TakeMoved(const QPainterPath& outline, const QTransform& toDevice, bool smooth) {
  taken_ = true;
  moved_ = true;
  toDevice_ = toDevice;
  smooth_ = smooth;
  target_ = QSize();
  TakeOver(outline, toDevice.mapRect(outline.boundingRect()).toAlignedRect());
}

void OutlineCoverage::TakeOver(const QPainterPath& outline, const QRect& area) {
  coverage_.Clear();
  if (area.isEmpty()) return;
  // An opaque fill on a clear alpha image leaves each pixel's coverage as its alpha.
  thread_local ScratchMask scratch;
  QPainter* painter = scratch.For(area.size());
  if (!painter) {
    taken_ = false;
    return;
  }
  painter->setTransform(toDevice_ * QTransform::fromTranslate(-area.left(), -area.top()));
  painter->setRenderHint(QPainter::Antialiasing, smooth_);
  painter->drawPath(outline);
  for (int y = 0; y < area.height(); ++y) {
    const uchar* row = scratch.Row(y);
    coverage_.AddRow(area.top() + y, area.left(), area.width(), [row](int x) { return row[x]; });
  }
}

namespace {

#ifdef __SSE2__
// The shades of the next four pixels of a run with left pixels left, those past its end clear
// (which leaves their pixels as they were).
inline __m128i FourShades(const std::uint8_t* cover, int left, const std::uint32_t* shown) {
  auto shade = [&](int i) { return static_cast<int>(i < left ? shown[cover[i]] : 0u); };
  return _mm_setr_epi32(shade(0), shade(1), shade(2), shade(3));
}
#endif

// The runs laid over the target within area, each pixel's colour laid times over (kTimes, or
// times when it is 0): four pixels at a time where all four lie within the area, a run being
// mostly a few pixels of a line's edge.
template <int kTimes>
void LayRuns(const platform::gdi::CoverageRuns& coverage, QImage& target, const QRect& area, const std::uint32_t* shown,
             int times, QPoint by) {
  if (kTimes != 0) times = kTimes;
  uchar* const bits = target.bits();
  const qsizetype stride = target.bytesPerLine();
  const int end = std::min(area.right() + 1, target.width());
  const std::vector<platform::gdi::CoverageRuns::Run>& runs = coverage.runs;
  // The runs lie a row apart on a target far larger than the caches: each one's pixels are
  // asked for a few runs ahead, so that laying them does not wait on memory.
  constexpr std::size_t kAhead = 32;
  const std::size_t count = runs.size();
  for (std::size_t i = 0; i < count; ++i) {
    if (i + kAhead < count) {
      const auto& next = runs[i + kAhead];
      const int nextY = next.y + by.y(), nextX = next.x + by.x();
      if (nextY >= area.top() && nextY <= area.bottom()) {
        const uchar* line = bits + stride * nextY;
        __builtin_prefetch(line + static_cast<std::size_t>(std::max(nextX, area.left())) * 4, 1);
        __builtin_prefetch(line + static_cast<std::size_t>(std::min(nextX + next.length - 1, area.right())) * 4, 1);
      }
    }
    const auto& run = runs[i];
    const int y = run.y + by.y(), left = run.x + by.x();
    if (y < area.top() || y > area.bottom()) continue;
    int x = std::max(left, area.left());
    const int to = std::min(left + run.length, area.right() + 1);
    if (x >= to) continue;
    auto* out = reinterpret_cast<std::uint32_t*>(bits + stride * y);
    const std::uint8_t* cover = coverage.cover.data() + run.at + (x - left);
#ifdef __SSE2__
    for (; x < to && x + 4 <= end; x += 4, cover += 4) {
      const __m128i shades = FourShades(cover, to - x, shown);
      auto* const four = reinterpret_cast<__m128i*>(out + x);
      __m128i pixels = _mm_loadu_si128(four);
      for (int time = 0; time < times; ++time) pixels = LayOverFour(pixels, shades);
      _mm_storeu_si128(four, pixels);
    }
#endif
    for (; x < to; ++x, ++cover) {
      for (int time = 0; time < times; ++time) LayOver(out[x], shown[*cover]);
    }
  }
}

}  // namespace

void OutlineCoverage::Paint(QImage& target, const QRect& part, ARGB colour, int times, QPoint by) const {
  if (coverage_.runs.empty()) return;
  // The brush's colour as Qt's solid fill takes it: premultiplied at 16 bits, then 8.
  const std::uint32_t* shown =
      platform::gdi::CoverageShades(qPremultiply(QColor::fromRgba(colour).rgba64()).toArgb32());
  // Once and twice (a one-pixel line) are laid without a loop over the times.
  if (times == 1) {
    LayRuns<1>(coverage_, target, part, shown, times, by);
  } else if (times == 2) {
    LayRuns<2>(coverage_, target, part, shown, times, by);
  } else {
    LayRuns<0>(coverage_, target, part, shown, times, by);
  }
}

}  // namespace platform::gdiplus
