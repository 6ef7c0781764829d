#pragma once
// The advance widths of texts in realised fonts, remembered by the thread (for platform/gdi
// only): a map's labels are measured again at every redraw, each several times (shadows, then
// the text), and Qt shapes the text anew for every measure.
#include <QFontMetrics>
#include <QString>

#include "platform/gdi/font.h"

namespace platform::gdi {

// fm.horizontalAdvance(text), where fm measures font.MakeQFont().
int TextAdvance(const RealisedFont& font, const QFontMetrics& fm, const QString& text);

}  // namespace platform::gdi
