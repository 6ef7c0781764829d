/*
 * Keeps a laid-out line in one allocation: the KeptLineState, then its glyphs, then its text
 * bytes. Placed turns a glyph run into 64ths of a pixel, Unplaced stores no glyphs, and both build
 * on Make. For a repeated drawing, Holds tells whether the line still fits, FindCoverage collects
 * a pointer into the thread's cache for each glyph, and Paint lays those runs on the image. The
 * pointers must be used before further glyph lookups can push their entries out.
 */
#include "platform/gdi/kept_line.h"

#include <QGlyphRun>
#include <QList>
#include <QPointF>

#include <atomic>
#include <cmath>
#include <cstdint>
#include <cstring>

#include "platform/gdi/coverage_runs.h"
#include "platform/gdi/glyph_coverage.h"
#include "platform/gdi/kept_line_state.h"
#include "platform/gdi/text_advances.h"
#include "platform/gdi/text_stamp.h"

namespace platform::gdi {

namespace {

// Set for each thread at its first kept line; 0 is none.
std::atomic<std::uint32_t> threads{0};

// The increment comes first, so the first thread gets 1 and 0 stays free. Unlike a system thread
// id, a serial does not pass to a later thread when its owner ends, short of the counter wrapping.
std::uint32_t ThisThread() {
  thread_local const std::uint32_t serial = ++threads;
  return serial;
}

// The bits of a single line's format that change its characters: the prefixes.
UINT LayingBits(UINT format) { return format & (DT_NOPREFIX | DT_HIDEPREFIX | DT_PREFIXONLY); }

}  // namespace

// Defined here, where KeptLineState is complete, as destroying the unique_ptr requires.
KeptLine::KeptLine() = default;
KeptLine::~KeptLine() = default;
KeptLine::KeptLine(const KeptLine&) {}
// Assignment drops this line's own state as well, since it was laid out for the text being
// replaced; self-assignment keeps it.
KeptLine& KeptLine::operator=(const KeptLine& other) {
  if (this != &other) state_.reset();
  return *this;
}

void KeptLine::Clear() { state_.reset(); }

std::unique_ptr<KeptLineState> KeptLineState::Make(const RealisedFont* font, int extra, UINT format,
                                                   const char* bytes, std::size_t length, int width,
                                                   std::size_t glyphs) {
  // Three glyphs of 12 bytes and a text of 5 bytes ask for 3 * 12 + 5 = 41 bytes behind the
  // object.
  std::unique_ptr<KeptLineState> state(new (Room{glyphs * sizeof(Glyph) + length}) KeptLineState());
  state->font_ = font;
  state->extra_ = extra;
  // Only the prefix bits are stored, so a line laid out centred is found again when drawn
  // right-aligned.
  state->format_ = LayingBits(format);
  state->width_ = width;
  state->thread_ = ThisThread();
  state->count_ = static_cast<std::uint32_t>(glyphs);
  state->length_ = static_cast<std::uint32_t>(length);
  // The text goes right after the last glyph, where Bytes() finds it through count_.
  if (length > 0) std::memcpy(reinterpret_cast<char*>(state->Glyphs() + glyphs), bytes, length);
  return state;
}

std::unique_ptr<KeptLineState> KeptLineState::Unplaced(const RealisedFont* font, int extra, UINT format,
                                                       const char* bytes, std::size_t length, int width) {
  return Make(font, extra, format, bytes, length, width, 0);
}

std::unique_ptr<KeptLineState> KeptLineState::Placed(const RealisedFont* font, int extra, UINT format,
                                                     const char* bytes, std::size_t length, int width,
                                                     const TextGlyphRuns& glyphs) {
  if (glyphs.runs.size() != 1 || !TextStamp::StampsMatchTheGlyphs()) return nullptr;
  const QGlyphRun& run = glyphs.runs.front();
  const QList<quint32> indexes = run.glyphIndexes();
  const QList<QPointF> positions = run.positions();
  const auto count = static_cast<std::size_t>(indexes.size());
  // Every glyph's coverage is found together for a drawing, so all must stay kept meanwhile.
  if (count == 0 || positions.size() != indexes.size() || count >= KeptGlyphs()) return nullptr;
  std::unique_ptr<KeptLineState> state = Make(font, extra, format, bytes, length, width, count);
  constexpr double kLimit = 1 << 30;
  for (std::size_t i = 0; i < count; ++i) {
    // An x of 10.265625 becomes 657, later split into pixel 657 >> 6 = 10 and offset 657 & 63 =
    // 17.
    const double x = positions[static_cast<qsizetype>(i)].x() * 64;
    // Run positions count from the top of the line, so the ascent is taken off to measure from the
    // baseline.
    const double y = (positions[static_cast<qsizetype>(i)].y() - glyphs.ascent) * 64;
    // A place between 64ths would be shifted by rounding, and the limit keeps the casts below
    // within 32 bits.
    if (x != std::floor(x) || y != std::floor(y) || std::fabs(x) > kLimit || std::fabs(y) > kLimit) return nullptr;
    state->Glyphs()[i] = Glyph{indexes[static_cast<qsizetype>(i)], static_cast<std::int32_t>(x),
                               static_cast<std::int32_t>(y)};
  }
  state->glyphFont_ = run.rawFont();
  state->glyphFlags_ = static_cast<int>(run.flags());
  // IsPlaced() goes by the font's validity, so a state with an invalid font would hold glyphs and
  // yet count as unplaced.
  return state->glyphFont_.isValid() ? std::move(state) : nullptr;
}

bool KeptLineState::Holds(const RealisedFont* f, int spacing, UINT fmt, const char* chars, std::size_t count) const {
  return extra_ == spacing && format_ == LayingBits(fmt) && thread_ == ThisThread() && HoldsText(f, chars, count);
}

bool KeptLineState::HoldsText(const RealisedFont* f, const char* chars, std::size_t count) const {
  // The lengths are compared first, so memcmp never reads past the stored bytes.
  return font_ == f && length_ == count && (count == 0 || std::memcmp(Bytes(), chars, count) == 0);
}

bool KeptLineState::FindCoverage(std::vector<const GlyphCoverage*>& found) const {
  found.clear();
  const auto flags = QGlyphRun::GlyphRunFlags(glyphFlags_);
  for (const Glyph* glyph = Glyphs(); glyph != Glyphs() + count_; ++glyph) {
    // The offset within its whole pixel, as drawing the glyph there finds it.
    const QPointF offset((glyph->x & 63) / 64.0, (glyph->y & 63) / 64.0);
    const GlyphCoverage& coverage = CoverageOfGlyph(glyphFont_, glyph->index, flags, offset);
    // On false, found may already hold the glyphs before this one, so it is of use only after
    // true.
    if (!coverage.whole) return false;
    found.push_back(&coverage);
  }
  return true;
}

void KeptLineState::Paint(const std::vector<const GlyphCoverage*>& coverage, QImage& target, const QRect& clip,
                          int x, int y, QRgb colour) const {
  const QRect area = clip & target.rect();
  // The list must come from this same line: one of another length paints nothing rather than being
  // indexed out of step.
  if (area.isEmpty() || coverage.size() != count_) return;
  const std::uint32_t* shades = CoverageShades(colour | 0xFF000000u);
  for (std::size_t i = 0; i < count_; ++i) {
    const Glyph& glyph = Glyphs()[i];
    // The shift rounds down, in step with the mask in FindCoverage: an x of -10 gives pixel -1 and
    // offset 54, and -64 + 54 = -10.
    LayCoverageRuns(coverage[i]->runs, target, area, x + (glyph.x >> 6), y + (glyph.y >> 6), shades);
  }
}

}  // namespace platform::gdi
