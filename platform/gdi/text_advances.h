#pragma once
// The advance widths of texts in realised fonts, remembered by the thread (for platform/gdi
// only): a map's labels are measured again at every redraw, each several times (shadows, then
// the text), and Qt shapes the text anew for every measure.
#include <QFontMetrics>
#include <QGlyphRun>
#include <QList>
#include <QString>

#include <memory>

#include "platform/gdi/font.h"

namespace platform::gdi {

class TextStamp;

// fm.horizontalAdvance(text), where fm measures font.MakeQFont().
int TextAdvance(const RealisedFont& font, const QFontMetrics& fm, const QString& text);

// The glyphs of the text laid out on one line in qfont (font.MakeQFont(), with spacing pixels
// of absolute letter spacing when not 0), and the line's ascent, where their baseline lies:
// drawn with drawGlyphRun that far above the baseline they paint what drawText paints, without
// shaping the text again.
struct TextGlyphRuns {
  QList<QGlyphRun> runs;
  qreal ascent = 0;
  // Their coverage, made at the first drawing that can lay it (text_stamp.h).
  mutable std::shared_ptr<const TextStamp> stamp;
};
const TextGlyphRuns& TextGlyphs(const RealisedFont& font, const QFont& qfont, const QString& text, int spacing = 0);

}  // namespace platform::gdi
