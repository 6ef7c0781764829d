#include "platform/gdiplus/outline_coverage.h"

#include <QPainter>
#include <QPainterPath>
#include <QRgba64>

#include <algorithm>

#include "platform/gdiplus/byte_mul.h"

namespace platform::gdiplus {

bool OutlineCoverage::Fits(const QTransform& toDevice, bool smooth, const QSize& target) const {
  return taken_ && smooth == smooth_ && target == target_ && toDevice == toDevice_;
}

void OutlineCoverage::Take(const QPainterPath& outline, const QTransform& toDevice, bool smooth, const QSize& target,
                           const QRect& area) {
  taken_ = true;
  toDevice_ = toDevice;
  smooth_ = smooth;
  target_ = target;
  coverage_.Clear();
  if (area.isEmpty()) return;
  // An opaque fill on a clear alpha image leaves each pixel's coverage as its alpha.
  QImage mask(area.size(), QImage::Format_Alpha8);
  if (mask.isNull()) {
    taken_ = false;
    return;
  }
  mask.fill(0);
  {
    QPainter painter(&mask);
    painter.setTransform(toDevice * QTransform::fromTranslate(-area.left(), -area.top()));
    painter.setRenderHint(QPainter::Antialiasing, smooth);
    painter.setPen(Qt::NoPen);
    painter.setBrush(QColor(0, 0, 0));
    painter.drawPath(outline);
  }
  for (int y = 0; y < mask.height(); ++y) {
    const uchar* row = mask.constScanLine(y);
    coverage_.AddRow(area.top() + y, area.left(), mask.width(), [row](int x) { return row[x]; });
  }
}

void OutlineCoverage::Paint(QImage& target, const QRect& part, ARGB colour) const {
  const std::vector<platform::gdi::CoverageRuns::Run>& runs = coverage_.runs;
  if (runs.empty()) return;
  // The brush's colour as Qt's solid fill takes it: premultiplied at 16 bits, then 8.
  const std::uint32_t* shown =
      platform::gdi::CoverageShades(qPremultiply(QColor::fromRgba(colour).rgba64()).toArgb32());
  uchar* bits = target.bits();
  const qsizetype stride = target.bytesPerLine();
  // The runs lie a row apart on a target far larger than the caches: each one's pixels are
  // asked for a few runs ahead, so that laying them does not wait on memory.
  constexpr std::size_t kAhead = 32;
  const std::size_t count = runs.size();
  for (std::size_t i = 0; i < count; ++i) {
    if (i + kAhead < count) {
      const auto& next = runs[i + kAhead];
      if (next.y >= part.top() && next.y <= part.bottom()) {
        const uchar* line = bits + stride * next.y;
        __builtin_prefetch(line + static_cast<std::size_t>(std::max(next.x, part.left())) * 4, 1);
        __builtin_prefetch(line + static_cast<std::size_t>(std::min(next.x + next.length - 1, part.right())) * 4, 1);
      }
    }
    const auto& run = runs[i];
    if (run.y < part.top() || run.y > part.bottom()) continue;
    const int from = std::max(run.x, part.left());
    const int to = std::min(run.x + run.length, part.right() + 1);
    if (from >= to) continue;
    auto* out = reinterpret_cast<std::uint32_t*>(bits + stride * run.y);
    const std::uint8_t* cover = coverage_.cover.data() + run.at + (from - run.x);
    for (int x = from; x < to; ++x, ++cover) LayOver(out[x], shown[*cover]);
  }
}

}  // namespace platform::gdiplus
