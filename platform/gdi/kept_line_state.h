#pragma once
// What a KeptLine holds (for platform/gdi only): what the line was laid out from, its width and,
// where the thread's kept glyph coverage paints what its drawing paints, where each glyph goes.
// A few bytes a glyph in one block: a national table keeps tens of thousands of these.
#include <QImage>
#include <QRawFont>
#include <QRect>
#include <QRgb>

#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

#include "platform/gdi/font.h"
#include "platform/gdi/gdi_types.h"

namespace platform::gdi {

struct GlyphCoverage;
struct TextGlyphRuns;

class KeptLineState {
 public:
  // Where drawGlyphRun puts a glyph's origin, from the line's start on its baseline, in 64ths of
  // a pixel: Qt lays text out in those, so the whole pixel and the offset within it are exact.
  struct Glyph {
    std::uint32_t index;
    std::int32_t x;
    std::int32_t y;
  };

  // A line drawn as an unkept one is (no glyphs placed).
  static std::unique_ptr<KeptLineState> Unplaced(const RealisedFont* font, int extra, UINT format,
                                                 const char* bytes, std::size_t length, int width);
  // The glyphs placed, where they are one run at places Qt lays out (whole 64ths of a pixel) and
  // the thread's kept coverage paints what drawing them paints; null otherwise. Laid only where
  // FindCoverage finds each glyph kept whole.
  static std::unique_ptr<KeptLineState> Placed(const RealisedFont* font, int extra, UINT format, const char* bytes,
                                               std::size_t length, int width, const TextGlyphRuns& glyphs);

  static void operator delete(void* state) { ::operator delete(state); }

  // Laid out on this thread from the same realisation, spacing, text and those bits of the format
  // that lay a single line out (the rest only place it in its box).
  bool Holds(const RealisedFont* f, int spacing, UINT fmt, const char* chars, std::size_t count) const;
  // Laid out from the same realisation and text, on any thread, whatever the spacing and format.
  bool HoldsText(const RealisedFont* f, const char* chars, std::size_t count) const;
  bool IsPlaced() const { return glyphFont_.isValid(); }
  int Width() const { return width_; }

  // The kept coverage of each glyph, looked up once for every pass of a drawing; false (nothing
  // found) where one is no longer kept whole. Valid while the thread looks up fewer glyphs than
  // its store keeps.
  bool FindCoverage(std::vector<const GlyphCoverage*>& found) const;
  // The coverage laid in the opaque colour over the target within the clip (device pixels), the
  // line's start at x and its baseline at y, glyph after glyph as Qt blends them.
  void Paint(const std::vector<const GlyphCoverage*>& coverage, QImage& target, const QRect& clip, int x, int y,
             QRgb colour) const;

 private:
  struct Room {
    std::size_t bytes;
  };
  static void* operator new(std::size_t size, Room room) { return ::operator new(size + room.bytes); }
  static void operator delete(void* state, Room) { ::operator delete(state); }
  static std::unique_ptr<KeptLineState> Make(const RealisedFont* font, int extra, UINT format, const char* bytes,
                                             std::size_t length, int width, std::size_t glyphs);

  KeptLineState() = default;
  Glyph* Glyphs() { return reinterpret_cast<Glyph*>(this + 1); }
  const Glyph* Glyphs() const { return reinterpret_cast<const Glyph*>(this + 1); }
  // The line's bytes follow its glyphs.
  const char* Bytes() const { return reinterpret_cast<const char*>(Glyphs() + count_); }

  // What the line was laid out from: realisations live as long as the process and never
  // change, so the same one lays the text out the same way.
  const RealisedFont* font_ = nullptr;
  int extra_ = 0;
  UINT format_ = 0;
  int width_ = 0;
  // The thread that laid it out: its glyph font is that thread's, and Qt's fonts are not shared
  // between threads.
  std::uint32_t thread_ = 0;
  // The glyphs' font and run flags; null where the line is drawn as an unkept one.
  QRawFont glyphFont_;
  int glyphFlags_ = 0;
  std::uint32_t length_ = 0;
  std::uint32_t count_ = 0;
};

static_assert(sizeof(KeptLineState) % alignof(KeptLineState::Glyph) == 0);

}  // namespace platform::gdi
