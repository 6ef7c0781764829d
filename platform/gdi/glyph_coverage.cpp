/*
 * Draws single glyphs on scratch images and turns their alpha into runs, so that a repeated glyph
 * costs a lookup rather than a painter. CoverageOfGlyph looks in the thread's cache first and
 * calls Draw only on a miss. A result that is not whole is kept too, so a glyph that cannot be
 * used is not drawn again while it stays there. The cache and the draw counter are both thread
 * local, so neither needs a lock.
 */
#include "platform/gdi/glyph_coverage.h"

#include <QColor>
#include <QImage>
#include <QPainter>
#include <QRectF>

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <functional>
#include <utility>

#include "platform/gdi/recent_cache.h"

namespace platform::gdi {
namespace {

struct GlyphKey {
  QRawFont font;
  quint32 index = 0;
  int flags = 0;
  qreal x = 0;
  qreal y = 0;
  bool operator==(const GlyphKey& other) const {
    // The numbers come before the font, so keys that differ in glyph or offset never reach the
    // font comparison. Offsets must match exactly, which the 64ths of a pixel passed by
    // KeptLineState do, as a double holds them without rounding.
    return index == other.index && flags == other.flags && x == other.x && y == other.y && font == other.font;
  }
};

struct GlyphHash {
  std::size_t operator()(const GlyphKey& key) const {
    std::size_t seed = qHash(key.font);
    for (const std::size_t part : {std::hash<quint32>()(key.index), std::hash<int>()(key.flags),
                                   std::hash<qreal>()(key.x), std::hash<qreal>()(key.y)})
      seed ^= part + 0x9e3779b97f4a7c15ULL + (seed << 6) + (seed >> 2);
    return seed;
  }
};

// Room round the glyph's box: ink beyond its box by more than this is not kept.
constexpr int kRoom = 8;
// Glyphs of a few faces and sizes at a few offsets each.
constexpr std::size_t kKeptGlyphs = 4096;

thread_local std::uint64_t drawnGlyphs = 0;

GlyphCoverage Draw(const GlyphKey& key) {
  ++drawnGlyphs;
  GlyphCoverage coverage;
  const QRectF box = key.font.boundingRect(key.index).translated(key.x, key.y);
  // The image's pixel (0, 0) lies at (left, top) from the whole pixel.
  const int left = static_cast<int>(std::floor(box.left())) - kRoom;
  const int top = static_cast<int>(std::floor(box.top())) - kRoom;
  // For a box from -0.5 to 7.25, left is -1 - 8 = -9 and the width 8 + 9 + 8 = 25, so the image
  // covers pixels -9 to 15.
  const int width = static_cast<int>(std::ceil(box.right())) - left + kRoom;
  const int height = static_cast<int>(std::ceil(box.bottom())) - top + kRoom;
  if (width <= 0 || height <= 0 || width > 4096 || height > 1024) return coverage;
  QImage image(width, height, QImage::Format_ARGB32_Premultiplied);
  if (image.isNull()) return coverage;
  // A new QImage's pixels are uninitialised, and stray alpha would be read below as ink.
  image.fill(0u);
  QGlyphRun one;
  one.setRawFont(key.font);
  one.setFlags(QGlyphRun::GlyphRunFlags(key.flags));
  one.setGlyphIndexes({key.index});
  one.setPositions({QPointF(0, 0)});
  {
    // The painter must end with this block, before the pixels are read.
    QPainter painter(&image);
    painter.setPen(QColor(255, 255, 255));
    painter.drawGlyphRun(QPointF(key.x - left, key.y - top), one);
  }
  for (int y = 0; y < height; ++y) {
    const auto* row = reinterpret_cast<const QRgb*>(image.constScanLine(y));
    // Ink on the outermost pixels may go on beyond the image, so the glyph is given up. Rows added
    // before that stay in the runs while whole stays false, so callers must test whole first.
    if ((y == 0 || y == height - 1 || qAlpha(row[0]) != 0 || qAlpha(row[width - 1]) != 0) &&
        (std::any_of(row, row + width, [](QRgb pixel) { return qAlpha(pixel) != 0; })))
      return coverage;
    coverage.runs.AddRow(top + y, left, width, [row](int x) { return qAlpha(row[x]); });
  }
  coverage.runs.runs.shrink_to_fit();
  coverage.runs.cover.shrink_to_fit();
  coverage.whole = true;
  return coverage;
}

}  // namespace

const GlyphCoverage& CoverageOfGlyph(const QRawFont& font, quint32 index, QGlyphRun::GlyphRunFlags flags,
                                     const QPointF& offset) {
  thread_local RecentCache<GlyphKey, GlyphCoverage, GlyphHash> kept(kKeptGlyphs);
  GlyphKey key{font, index, static_cast<int>(flags), offset.x(), offset.y()};
  if (const GlyphCoverage* found = kept.Find(key)) return *found;
  GlyphCoverage drawn = Draw(key);
  return kept.Insert(std::move(key), std::move(drawn));
}

std::size_t KeptGlyphs() { return kKeptGlyphs; }

std::uint64_t DrawnGlyphs() { return drawnGlyphs; }

}  // namespace platform::gdi
