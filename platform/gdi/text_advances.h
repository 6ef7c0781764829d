#pragma once
// The advance widths of texts in realised fonts, remembered by the thread (for platform/gdi
// only): a map's labels are measured again at every redraw, each several times (shadows, then
// the text), and Qt shapes the text anew for every measure.
#include <QFontMetrics>
#include <QGlyphRun>
#include <QList>
#include <QString>
#include <QStringView>

#include <cstdint>
#include <memory>

#include "platform/gdi/font.h"

namespace platform::gdi {

class TextStamp;

// A text's advance in a realised font (device pixels, without letter spacing) and its count of
// characters, which letter spacing widens it by.
struct TextMeasure {
  int advance = 0;
  int chars = 0;
};

// The text measured in the font, as QFontMetrics of font.MakeQFont() measures it. Remembered by
// the realisation's identity: realisations are made once per face, style and size, never change
// and live as long as the process, so an entry cannot outlive its font or go stale.
TextMeasure MeasureText(const RealisedFont& font, QStringView text);

// The glyphs of the text laid out on one line in qfont (font.MakeQFont(), with spacing pixels
// of absolute letter spacing when not 0), and the line's ascent, where their baseline lies:
// drawn with drawGlyphRun that far above the baseline they paint what drawText paints, without
// shaping the text again.
struct TextGlyphRuns {
  QList<QGlyphRun> runs;
  qreal ascent = 0;
  // Their coverage, made at the first drawing that can lay it (text_stamp.h).
  mutable std::shared_ptr<const TextStamp> stamp;
  // The line's advance, trailing spaces and letter spacing included: without letter spacing,
  // rounded, what MeasureText gives.
  qreal advance = 0;
};
// The reference lasts until the thread's next call.
const TextGlyphRuns& TextGlyphs(const RealisedFont& font, const QFont& qfont, const QString& text, int spacing = 0);

// The same laid out anew and not kept by the thread: for a caller that keeps what it needs of
// them itself (kept_line.h).
TextGlyphRuns LayOutGlyphs(const QFont& qfont, const QString& text);

// How many texts this thread has measured or laid out anew, not finding them kept: tests
// count it to show that a text drawn again is not shaped again.
std::uint64_t ShapedTexts();
// How many times this thread has looked a text up in its stores, found or not: tests count it
// to show that a line kept by its caller is drawn without them.
std::uint64_t TextStoreLookups();

}  // namespace platform::gdi
