/*
 * The window and font versions each set up an FMeasuringDC and pass its context to
 * GetTextMetricsOfDC, which makes the one GDI query.
 */
#include "graphics/text_metrics.h"

#include "graphics/text_extent.h"
#include "platform/gdi/cdc.h"
#include "platform/mfc/wnd.h"

TEXTMETRIC GetTextMetricsOfDC(CDC* dc) {
  TEXTMETRIC metrics{};
  // Cleared again on failure, so a partly filled structure never gets out.
  if (dc && dc->GetSafeHdc() && !dc->GetTextMetrics(&metrics)) metrics = TEXTMETRIC{};
  return metrics;
}

TEXTMETRIC GetWindowTextMetrics(CWnd* window) {
  if (!window || !window->m_hWnd) return TEXTMETRIC{};
  FMeasuringDC dc(window);
  return GetTextMetricsOfDC(dc.Get());
}

TEXTMETRIC GetFontTextMetrics(CFont* font) {
  if (!font || !font->GetSafeHandle()) return TEXTMETRIC{};
  FMeasuringDC dc(font);
  return GetTextMetricsOfDC(dc.Get());
}
