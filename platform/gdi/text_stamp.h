#pragma once
// A text's anti-aliased coverage, kept with its glyphs (for platform/gdi only): a map's labels
// are drawn at every redraw, a shadowed one three times, and laying kept coverage over the
// target costs a fraction of a painter's glyph drawing, which begins a painter as well.
#include <QImage>
#include <QPoint>
#include <QRect>
#include <QSize>
#include <QRgb>

#include <cstdint>

#include "platform/gdi/coverage_runs.h"

namespace platform::gdi {

struct TextGlyphRuns;

class TextStamp {
 public:
  // The coverage of the glyphs drawn with drawGlyphRun at (0, -ascent) from a line's start on
  // its baseline, glyph after glyph as Qt blends them. Usable only where laying it paints what
  // that drawing paints: glyphs within the margin kept round their boxes, a painter laid out
  // left to right, and Qt blending text as laid here.
  explicit TextStamp(const TextGlyphRuns& glyphs) : TextStamp(glyphs, true) {}
  bool Usable() const { return usable_; }
  // Whether stamps can be laid on the image: a 32-bit target Qt blends glyphs on as here.
  static bool Takes(const QImage& target);
  // The opaque colour laid by the coverage over the target within the clip (device pixels),
  // the line's start at x and its baseline at y, as Qt's glyph drawing lays it.
  void Paint(QImage& target, const QRect& clip, int x, int y, QRgb colour) const;
  // Whether laying coverage kept glyph after glyph paints what Qt's glyph drawing paints (it
  // could blend text with a gamma of its own): tried once.
  static bool StampsMatchTheGlyphs();

 private:
  // Unchecked, for the check itself.
  TextStamp(const TextGlyphRuns& glyphs, bool checked);

  // A kept glyph's runs from the whole pixel at whole in an image of the size whose pixel (0, 0)
  // lies at origin from the line's start on its baseline, added as reading that image after
  // drawing the glyph there would add them; false where that reading finds ink on the image's
  // edge, which makes the stamp unusable.
  bool Place(const CoverageRuns& kept, const QPoint& whole, const QSize& image, const QPoint& origin,
             CoverageRuns& glyphRuns);

  // The glyph runs laid out as Paint lays them: every pixel's first blend in one span a row,
  // then the blends of glyphs that share pixels, in turn.
  void Layer(const CoverageRuns& glyphs);

  bool usable_ = false;
  QRect box_;  // of the runs
  // From the line's start on its baseline: a row's first blends, pixels between its glyphs
  // taking coverage 0, which leaves the target as it is (a label's rows cost one span each
  // rather than a run a glyph); and each later blend of a shared pixel.
  CoverageRuns rows_;
  CoverageRuns again_;
};

// The runs' coverage in the shades (CoverageShades) laid over the target within the area (inside
// the target), the runs moved by (x, y).
void LayCoverageRuns(const CoverageRuns& runs, QImage& target, const QRect& area, int x, int y,
                     const std::uint32_t* shades);

}  // namespace platform::gdi
