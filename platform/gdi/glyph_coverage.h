#pragma once
// A glyph's anti-aliased coverage drawn alone, kept by the thread (for platform/gdi only): the
// first pass over a national table's labels stamps tens of thousands of texts made of a few
// dozen glyphs, and drawing every glyph of every text anew begins a painter for each.
#include <QGlyphRun>
#include <QPointF>
#include <QRawFont>

#include <cstddef>
#include <cstdint>

#include "platform/gdi/coverage_runs.h"

namespace platform::gdi {

struct GlyphCoverage {
  // All the glyph's ink is in the runs: none reached the edge of the room drawn round its box.
  bool whole = false;
  // Its covered stretches, row after row and left to right, from the whole pixel its position
  // lies in.
  CoverageRuns runs;
};

// The glyph drawn alone in opaque white over nothing, with drawGlyphRun and the run's flags, at
// the offset (each part in [0, 1)) from a whole pixel: drawn there, or anywhere a whole number of
// pixels away, it paints these runs. The reference lasts while the thread asks for fewer than
// KeptGlyphs() glyphs more: the least recently used glyph is forgotten first.
const GlyphCoverage& CoverageOfGlyph(const QRawFont& font, quint32 index, QGlyphRun::GlyphRunFlags flags,
                                     const QPointF& offset);

// How many glyphs the thread keeps.
std::size_t KeptGlyphs();

// How many glyphs this thread has drawn alone, not finding them kept: tests count it to show
// that a glyph stamped again is not drawn again.
std::uint64_t DrawnGlyphs();

}  // namespace platform::gdi
