#include "platform/gdi/text_advances.h"

#include <QHash>
#include <QHashFunctions>
#include <QTextLayout>

#include <tuple>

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

int TextAdvance(const RealisedFont& font, const QFontMetrics& fm, const QString& text) {
  thread_local QHash<AdvanceKey, int> advances;
  AdvanceKey key = KeyOf(font, text);
  if (const auto found = advances.constFind(key); found != advances.cend()) return found.value();
  const int advance = fm.horizontalAdvance(text);
  if (advances.size() >= kRemembered) advances.clear();
  advances.insert(std::move(key), advance);
  return advance;
}

}  // namespace platform::gdi
