#include "platform/gdi/text_advances.h"

#include <QHash>
#include <QHashFunctions>
#include <QTextLayout>

#include <string>
#include <string_view>
#include <tuple>
#include <unordered_map>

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

size_t qHash(const AdvanceKey& key, size_t seed = 0) {
  return qHashMulti(seed, key.text, key.family, key.pixelSize, key.weight, key.italic, key.underline, key.strikeOut,
                    key.stretch, key.aliased, key.spacing);
}

// Enough for the names of a full map; beyond it the memory starts again.
constexpr qsizetype kRemembered = 8192;

AdvanceKey KeyOf(const RealisedFont& font, const QString& text, int spacing = 0) {
  return AdvanceKey{font.family, font.pixelSize, font.weight, font.italic, font.underline,
                    font.strikeOut, font.stretch, font.aliased, spacing, text};
}

}  // namespace

const TextGlyphRuns& TextGlyphs(const RealisedFont& font, const QFont& qfont, const QString& text, int spacing) {
  thread_local QHash<AdvanceKey, TextGlyphRuns> glyphs;
  AdvanceKey key = KeyOf(font, text, spacing);
  if (const auto found = glyphs.constFind(key); found != glyphs.cend()) return found.value();
  QTextLayout layout(text, qfont);
  layout.beginLayout();
  const QTextLine line = layout.createLine();
  layout.endLayout();
  if (glyphs.size() >= kRemembered) glyphs.clear();
  TextGlyphRuns made{layout.glyphRuns(), line.isValid() ? line.ascent() : 0, nullptr};
  return glyphs.insert(std::move(key), std::move(made)).value();
}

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
  thread_local std::unordered_map<MeasureKey, TextMeasure, MeasureHash, MeasureEqual> measures;
  const std::u16string_view view(text.utf16(), static_cast<std::size_t>(text.size()));
  if (const auto found = measures.find(MeasureKeyView{&font, view}); found != measures.end()) return found->second;
  const QString whole = text.toString();
  const TextMeasure made{QFontMetrics(font.MakeQFont()).horizontalAdvance(whole),
                         static_cast<int>(whole.toUcs4().size())};
  if (measures.size() >= static_cast<std::size_t>(kRemembered)) measures.clear();
  measures.emplace(MeasureKey{&font, std::u16string(view)}, made);
  return made;
}

}  // namespace platform::gdi
