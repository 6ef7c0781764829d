#include "platform/gdi/text_advances.h"

#include <QHashFunctions>
#include <QTextLayout>

#include <cstdint>
#include <string>
#include <string_view>
#include <tuple>

#include "platform/gdi/recent_cache.h"

namespace platform::gdi {
namespace {

// What MakeQFont makes the font of, and the text.
struct AdvanceKey {
  QString family;
  int pixelSize;
  int weight;
  bool italic;
  bool underline;
  bool strikeOut;
  int stretch;
  bool aliased;
  int spacing;  // added after each character, device pixels
  QString text;

  bool operator==(const AdvanceKey& other) const {
    return std::tie(pixelSize, weight, italic, underline, strikeOut, stretch, aliased, spacing, family, text) ==
           std::tie(other.pixelSize, other.weight, other.italic, other.underline, other.strikeOut, other.stretch,
                    other.aliased, other.spacing, other.family, other.text);
  }
};

struct AdvanceHash {
  std::size_t operator()(const AdvanceKey& key) const {
    return qHashMulti(0, key.text, key.family, key.pixelSize, key.weight, key.italic, key.underline, key.strikeOut,
                      key.stretch, key.aliased, key.spacing);
  }
};

// A whole pass over a national waypoint table's labels (some 72,000), with room for the rest
// of the map's texts: the least recently drawn are forgotten first.
constexpr std::size_t kRemembered = std::size_t{1} << 17;

thread_local std::uint64_t shaped = 0;
thread_local std::uint64_t lookups = 0;

AdvanceKey KeyOf(const RealisedFont& font, const QString& text, int spacing = 0) {
  return AdvanceKey{font.family, font.pixelSize, font.weight, font.italic, font.underline,
                    font.strikeOut, font.stretch, font.aliased, spacing, text};
}

}  // namespace

const TextGlyphRuns& TextGlyphs(const RealisedFont& font, const QFont& qfont, const QString& text, int spacing) {
  thread_local RecentCache<AdvanceKey, TextGlyphRuns, AdvanceHash> glyphs(kRemembered);
  AdvanceKey key = KeyOf(font, text, spacing);
  ++lookups;
  if (const TextGlyphRuns* found = glyphs.Find(key)) return *found;
  return glyphs.Insert(std::move(key), LayOutGlyphs(qfont, text));
}

TextGlyphRuns LayOutGlyphs(const QFont& qfont, const QString& text) {
  ++shaped;
  QTextLayout layout(text, qfont);
  // Else the end of the layout drops the shaped glyphs and glyphRuns shapes the text again.
  layout.setCacheEnabled(true);
  layout.beginLayout();
  const QTextLine line = layout.createLine();
  layout.endLayout();
  return TextGlyphRuns{layout.glyphRuns(), line.isValid() ? line.ascent() : 0, nullptr,
                       line.isValid() ? line.horizontalAdvance() : 0};
}

std::uint64_t ShapedTexts() { return shaped; }

std::uint64_t TextStoreLookups() { return lookups; }

namespace {

// A realisation and a text; found by a view of the text, so a hit copies nothing.
struct MeasureKey {
  const RealisedFont* font;
  std::u16string text;
};

struct MeasureKeyView {
  const RealisedFont* font;
  std::u16string_view text;
};

struct MeasureHash {
  using is_transparent = void;
  std::size_t operator()(const MeasureKeyView& key) const {
    return std::hash<std::u16string_view>()(key.text) ^ (std::hash<const void*>()(key.font) * 31u);
  }
  std::size_t operator()(const MeasureKey& key) const { return (*this)(MeasureKeyView{key.font, key.text}); }
};

struct MeasureEqual {
  using is_transparent = void;
  static MeasureKeyView View(const MeasureKey& key) { return {key.font, key.text}; }
  static MeasureKeyView View(const MeasureKeyView& key) { return key; }
  template <typename A, typename B>
  bool operator()(const A& a, const B& b) const {
    return View(a).font == View(b).font && View(a).text == View(b).text;
  }
};

}  // namespace

TextMeasure MeasureText(const RealisedFont& font, QStringView text) {
  // Each thread its own: the map draws on a thread of its own.
  thread_local RecentCache<MeasureKey, TextMeasure, MeasureHash, MeasureEqual> measures(kRemembered);
  const std::u16string_view view(text.utf16(), static_cast<std::size_t>(text.size()));
  ++lookups;
  if (const TextMeasure* found = measures.Find(MeasureKeyView{&font, view})) return *found;
  ++shaped;
  const QString whole = text.toString();
  const TextMeasure made{QFontMetrics(font.MakeQFont()).horizontalAdvance(whole),
                         static_cast<int>(whole.toUcs4().size())};
  measures.Insert(MeasureKey{&font, std::u16string(view)}, made);
  return made;
}

}  // namespace platform::gdi
