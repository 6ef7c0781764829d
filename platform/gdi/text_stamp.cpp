#include "platform/gdi/text_stamp.h"

#include <QPainter>
#include <QRawFont>
#include <QTextLayout>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <utility>
#include <vector>

#include "platform/gdi/glyph_coverage.h"
#include "platform/gdi/text_advances.h"
#include "platform/gdiplus/byte_mul.h"
#include "platform/gdiplus/eight_pixel_blend.h"

namespace platform::gdi {
namespace {

// Whether the pixels are all 0, compared at once: the stamp's pixels are read one by one only
// where a glyph's ink can be.
bool Clear(const QRgb* pixels, int count) {
  static constexpr int kChunk = 4096;
  static constexpr QRgb kNone[kChunk] = {};
  for (; count > 0; pixels += kChunk, count -= kChunk) {
    if (std::memcmp(pixels, kNone, static_cast<std::size_t>(std::min(count, kChunk)) * sizeof(QRgb)) != 0) return false;
  }
  return true;
}

// Room round the glyphs' boxes for their anti-aliased edges; ink on the margin's edge means a
// glyph reached beyond it, and the stamp is not used.
constexpr int kMargin = 3;

}  // namespace

TextStamp::TextStamp(const TextGlyphRuns& glyphs, bool checked) {
  // The glyphs' own boxes: a run's box ends at its advance, which letter spacing can bring in.
  QRectF bounds;
  for (const QGlyphRun& run : glyphs.runs) {
    const QRawFont font = run.rawFont();
    const QList<quint32> indexes = run.glyphIndexes();
    const QList<QPointF> positions = run.positions();
    for (qsizetype i = 0; i < indexes.size(); ++i) bounds |= font.boundingRect(indexes[i]).translated(positions[i]);
  }
  if (glyphs.runs.isEmpty() || bounds.isEmpty()) return;
  const int ascent = static_cast<int>(std::ceil(glyphs.ascent));
  // The image's pixel (0, 0) lies at (left, top) from the line's start on its baseline.
  const int left = static_cast<int>(std::floor(bounds.left())) - kMargin;
  const int top = static_cast<int>(std::floor(bounds.top())) - ascent - kMargin;
  const int width = static_cast<int>(std::ceil(bounds.right())) - left + kMargin;
  const int height = static_cast<int>(std::ceil(bounds.bottom())) - ascent - top + kMargin;
  if (width <= 0 || height <= 0 || width > 4096 || height > 1024) return;
  // Made for the first glyph not kept by the thread.
  QImage glyph;
  const QPointF at(-left, -top - glyphs.ascent);
  // Glyph after glyph, from the line's start on its baseline. The thread's own room, kept from
  // stamp to stamp: a pass over a national table's labels makes tens of thousands of these, and
  // room made and freed for each leaves the allocator a heap of odd sizes to search.
  thread_local CoverageRuns glyphRuns;
  glyphRuns.Clear();
  // Each glyph alone on a clear image: opaque white over nothing leaves its coverage as alpha.
  // Its runs follow the glyph before's, so that a pixel two glyphs share gets both in turn.
  for (const QGlyphRun& run : glyphs.runs) {
    const QRawFont font = run.rawFont();
    const QList<quint32> indexes = run.glyphIndexes();
    const QList<QPointF> positions = run.positions();
    for (qsizetype i = 0; i < indexes.size(); ++i) {
      // Kept, the glyph's runs are placed as drawing it here would place them.
      const QPointF drawnAt = at + positions[i];
      const QPointF pixel(std::floor(drawnAt.x()), std::floor(drawnAt.y()));
      const GlyphCoverage& kept = CoverageOfGlyph(font, indexes[i], run.flags(), drawnAt - pixel);
      if (kept.whole) {
        if (!Place(kept.runs, QPoint(static_cast<int>(pixel.x()), static_cast<int>(pixel.y())), QSize(width, height),
                   QPoint(left, top), glyphRuns))
          return;
        continue;
      }
      if (glyph.isNull()) glyph = QImage(width, height, QImage::Format_ARGB32_Premultiplied);
      if (glyph.isNull()) return;
      QGlyphRun one = run;
      one.setGlyphIndexes({indexes[i]});
      one.setPositions({positions[i]});
      glyph.fill(0u);
      {
        QPainter painter(&glyph);
        if (painter.layoutDirection() == Qt::RightToLeft) return;
        painter.setPen(QColor(255, 255, 255));
        painter.drawGlyphRun(at, one);
      }
      // The columns the glyph's box (and its margin) covers: a row found clear outside them is
      // read within them only, the rest of a label's width being nothing for this glyph.
      const QRectF box = font.boundingRect(indexes[i]).translated(positions[i]);
      const int from = std::clamp(static_cast<int>(std::floor(box.left())) - left - kMargin, 0, width);
      const int to = std::clamp(static_cast<int>(std::ceil(box.right())) - left + kMargin, from, width);
      for (int y = 0; y < height; ++y) {
        const auto* whole = reinterpret_cast<const QRgb*>(glyph.constScanLine(y));
        const bool narrow = Clear(whole, from) && Clear(whole + to, width - to);
        const int start = narrow ? from : 0;
        const int count = narrow ? to - from : width;
        const QRgb* row = whole + start;
        const bool edge = y == 0 || y == height - 1;
        if ((edge && std::any_of(row, row + count, [](QRgb pixel) { return qAlpha(pixel) != 0; })) ||
            qAlpha(whole[0]) != 0 || qAlpha(whole[width - 1]) != 0)
          return;
        const std::size_t before = glyphRuns.runs.size();
        glyphRuns.AddRow(top + y, left + start, count, [row](int x) { return qAlpha(row[x]); });
        for (std::size_t i = before; i < glyphRuns.runs.size(); ++i) {
          const CoverageRuns::Run& added = glyphRuns.runs[i];
          box_ |= QRect(added.x, added.y, added.length, 1);
        }
      }
    }
  }
  Layer(glyphRuns);
  usable_ = !checked || StampsMatchTheGlyphs();
}

bool TextStamp::Place(const CoverageRuns& kept, const QPoint& whole, const QSize& image, const QPoint& origin,
                      CoverageRuns& glyphRuns) {
  for (const CoverageRuns::Run& run : kept.runs) {
    const int y = whole.y() + run.y;
    if (y < 0 || y >= image.height()) continue;
    const int from = std::max(whole.x() + run.x, 0);
    const int to = std::min(whole.x() + run.x + run.length, image.width());
    if (from >= to) continue;
    if (y == 0 || y == image.height() - 1 || from == 0 || to == image.width()) return false;
    const auto cover = kept.cover.begin() + static_cast<std::ptrdiff_t>(run.at) + (from - whole.x() - run.x);
    glyphRuns.runs.push_back(CoverageRuns::Run{origin.y() + y, origin.x() + from, to - from, glyphRuns.cover.size()});
    glyphRuns.cover.insert(glyphRuns.cover.end(), cover, cover + (to - from));
    box_ |= QRect(origin.x() + from, origin.y() + y, to - from, 1);
  }
  return true;
}

void TextStamp::Layer(const CoverageRuns& glyphs) {
  if (box_.isEmpty()) return;
  const auto width = static_cast<std::size_t>(box_.width());
  // The thread's room, kept from stamp to stamp as the glyphs' runs are.
  thread_local std::vector<std::uint8_t> first;
  thread_local std::vector<bool> covered;
  first.assign(width * static_cast<std::size_t>(box_.height()), 0);
  covered.assign(first.size(), false);
  for (const CoverageRuns::Run& run : glyphs.runs) {
    const std::size_t rowAt = static_cast<std::size_t>(run.y - box_.top()) * width;
    auto pixel = [&](int i) { return rowAt + static_cast<std::size_t>(run.x + i - box_.left()); };
    auto cover = [&](int i) { return glyphs.cover.begin() + static_cast<std::ptrdiff_t>(run.at) + i; };
    for (int i = 0; i < run.length;) {
      if (!covered[pixel(i)]) {
        covered[pixel(i)] = true;
        first[pixel(i)] = *cover(i);
        ++i;
        continue;
      }
      // Pixels an earlier glyph covered: their blends follow the first ones.
      const int from = i;
      while (i < run.length && covered[pixel(i)]) ++i;
      again_.runs.push_back(CoverageRuns::Run{run.y, run.x + from, i - from, again_.cover.size()});
      again_.cover.insert(again_.cover.end(), cover(from), cover(i));
    }
  }
  // Kept for as long as the text: each row's span measured first, then laid in exactly the room.
  thread_local std::vector<std::pair<int, int>> spans;
  spans.assign(static_cast<std::size_t>(box_.height()), {0, 0});
  std::size_t rows = 0, bytes = 0;
  for (int y = 0; y < box_.height(); ++y) {
    const std::uint8_t* row = first.data() + static_cast<std::size_t>(y) * width;
    int from = 0, to = box_.width();
    while (from < to && row[from] == 0) ++from;
    while (to > from && row[to - 1] == 0) --to;
    spans[static_cast<std::size_t>(y)] = {from, to};
    rows += from < to ? 1 : 0;
    bytes += static_cast<std::size_t>(to - from);
  }
  rows_.runs.reserve(rows);
  rows_.cover.reserve(bytes);
  for (int y = 0; y < box_.height(); ++y) {
    const auto [from, to] = spans[static_cast<std::size_t>(y)];
    if (from == to) continue;
    const std::uint8_t* row = first.data() + static_cast<std::size_t>(y) * width;
    rows_.runs.push_back(CoverageRuns::Run{box_.top() + y, box_.left() + from, to - from, rows_.cover.size()});
    rows_.cover.insert(rows_.cover.end(), row + from, row + to);
  }
  again_.runs.shrink_to_fit();
  again_.cover.shrink_to_fit();
}

bool TextStamp::Takes(const QImage& target) {
  return target.format() == QImage::Format_ARGB32_Premultiplied || target.format() == QImage::Format_RGB32;
}

namespace {

const bool kByEights = platform::gdiplus::BlendsEightAtATime();

}  // namespace

void LayCoverageRuns(const CoverageRuns& coverage, QImage& target, const QRect& area, int x, int y,
                     const std::uint32_t* shown) {
  uchar* bits = target.bits();
  const qsizetype stride = target.bytesPerLine();
  for (const CoverageRuns::Run& run : coverage.runs) {
    const int row = y + run.y;
    if (row < area.top() || row > area.bottom()) continue;
    const int from = std::max(x + run.x, area.left());
    const int to = std::min(x + run.x + run.length, area.right() + 1);
    if (from >= to) continue;
    auto* out = reinterpret_cast<std::uint32_t*>(bits + stride * row) + from;
    const std::uint8_t* cover = coverage.cover.data() + run.at + (from - x - run.x);
    if (kByEights) {
      platform::gdiplus::LayCoverageByEights(out, cover, to - from, shown);
    } else {
      platform::gdiplus::LayCoverage(out, cover, to - from, shown);
    }
  }
}

void TextStamp::Paint(QImage& target, const QRect& clip, int x, int y, QRgb colour) const {
  const QRect area = clip & target.rect();
  if (!area.intersects(box_.translated(x, y))) return;
  const std::uint32_t* shown = CoverageShades(colour | 0xFF000000u);
  LayCoverageRuns(rows_, target, area, x, y, shown);
  LayCoverageRuns(again_, target, area, x, y, shown);
}

// Tried on a few letters over a shaded background.
bool TextStamp::StampsMatchTheGlyphs() {
  static const bool match = [] {
    QFont font(QStringLiteral("Liberation Sans"));
    font.setPixelSize(13);
    font.setKerning(false);
    font.setHintingPreference(QFont::PreferFullHinting);
    font.setStyleStrategy(QFont::PreferAntialias);
    font.setLetterSpacing(QFont::AbsoluteSpacing, -2);  // glyphs sharing pixels too
    QTextLayout layout(QStringLiteral("Wave 7g AVA"), font);
    layout.beginLayout();
    const QTextLine line = layout.createLine();
    layout.endLayout();
    TextGlyphRuns glyphs{layout.glyphRuns(), line.isValid() ? line.ascent() : 0, nullptr, 0};
    const TextStamp stamp(glyphs, false);
    if (!stamp.Usable()) return false;
    for (const QImage::Format format : {QImage::Format_RGB32, QImage::Format_ARGB32_Premultiplied}) {
      QImage drawn(100, 30, format);
      for (int y = 0; y < 30; ++y) {
        for (int x = 0; x < 100; ++x) drawn.setPixel(x, y, qRgb(x * 2, 255 - y * 8, (x * y) & 255));
      }
      QImage laid = drawn;
      for (const QRgb colour : {qRgb(255, 255, 255), qRgb(20, 30, 120)}) {
        {
          QPainter painter(&drawn);
          painter.setPen(QColor(colour));
          for (const QGlyphRun& run : glyphs.runs) painter.drawGlyphRun(QPointF(5, 20 - glyphs.ascent), run);
        }
        stamp.Paint(laid, laid.rect(), 5, 20, colour);
      }
      if (drawn != laid) return false;
    }
    return true;
  }();
  return match;
}

}  // namespace platform::gdi
