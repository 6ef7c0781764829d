#pragma once
// Text metrics of a window's own font, of a device context's current font and of a font on a
// client DC of the main window; all zero without a window, context or font. Every DC taken
// here is released, with its old font back, before the call returns.
#include "platform/gdi/gdi_types.h"

class CDC;
class CFont;
class CWnd;

TEXTMETRIC GetWindowTextMetrics(CWnd* window);
TEXTMETRIC GetTextMetricsOfDC(CDC* dc);
TEXTMETRIC GetFontTextMetrics(CFont* font);

inline LONG TextMetricHeight(const TEXTMETRIC& metrics) { return metrics.tmHeight; }
inline LONG TextMetricAscent(const TEXTMETRIC& metrics) { return metrics.tmAscent; }
// The width of count average characters.
inline LONG TextMetricCharWidths(const TEXTMETRIC& metrics, int count) { return count * metrics.tmAveCharWidth; }
inline LONG TextMetricExternalLeading(const TEXTMETRIC& metrics) { return metrics.tmExternalLeading; }
