// Sizes of string lists drawn as lines of text.
#include "graphics/string_list_measure.h"

#include <cstdlib>

#include "foundation/string_list.h"
#include "graphics/text_extent.h"
#include "platform/gdi/cdc.h"
#include "platform/mfc/wnd.h"
#include "platform/win/painting.h"
#include "platform/win/window_messages.h"

SIZE GetWidestLineExtent(const FStringList& lines, CDC* dc) {
  SIZE widest{0, 0};
  if (!dc) return widest;
  // Lets the first entry count even at width 0, so that its height replaces the initial 0.
  bool measured = false;
  for (POSITION pos = lines.GetHeadPosition(); pos;) {
    const CString& entry = lines.GetNext(pos);
    const SIZE extent = dc->GetTextExtent(entry.GetString(), entry.GetLength());
    if (!measured || extent.cx > widest.cx) widest = extent;  // of equal widths the first
    measured = true;
  }
  return widest;
}

SIZE GetWidestLineExtentIn(const FStringList& lines, CWnd* window) {
  // A null handle must stop here, as GetDC would take it for the whole screen and measure there.
  if (!window || !window->m_hWnd) return SIZE{0, 0};
  FMeasuringDC dc(window);
  return GetWidestLineExtent(lines, dc.Get());
}

SIZE GetLinesSize(const FStringList& lines, CDC* dc, int characterExtra, int lineSpacing) {
  if (!dc) return SIZE{0, 0};
  // The extra spacing is state of the caller's device context, so it is put back right after
  // measuring.
  const int oldExtra = dc->SetTextCharacterExtra(characterExtra);
  const SIZE widest = GetWidestLineExtent(lines, dc);
  dc->SetTextCharacterExtra(oldExtra);
  const LONG count = static_cast<LONG>(lines.GetCount());
  LONG height = count * (std::labs(widest.cy) + lineSpacing) - lineSpacing;
  // Every mode but MM_TEXT is treated as having y upwards, where the lines run towards smaller y.
  if (dc->GetMapMode() != MM_TEXT) height = -height;
  return SIZE{widest.cx, height};
}

SIZE GetLinesFontSize(const FStringList& lines, CFont* font, int characterExtra, int lineSpacing, int mode) {
  FMeasuringDC dc(font);
  if (!dc.Get()) return SIZE{0, 0};
  const int oldMode = dc.Get()->GetMapMode();
  // Must precede the measuring, since text extents come in the units of the current mapping mode.
  if (mode == 1) dc.Get()->SetMapMode(MM_LOMETRIC);
  const SIZE size = GetLinesSize(lines, dc.Get(), characterExtra, lineSpacing);
  dc.Get()->SetMapMode(oldMode);
  return size;
}

SIZE GetLinesFontSizeOf(const FStringList& lines, CFont* font, int characterExtra, int lineSpacing) {
  // -1 is not 1, so the mapping mode stays as it is.
  return font ? GetLinesFontSize(lines, font, characterExtra, lineSpacing, -1) : SIZE{0, 0};
}
