// Sizes of string lists drawn as lines of text.
#include <cstdlib>

#include "foundation/point.h"
#include "foundation/string_list.h"
#include "graphics/text_extent.h"
#include "platform/gdi/cdc.h"
#include "platform/mfc/wnd.h"
#include "platform/win/painting.h"
#include "platform/win/window_messages.h"

SIZE FStringList::GetTextExtent(CDC* dc) const {
  SIZE widest{0, 0};
  if (!dc) return widest;
  bool measured = false;
  for (POSITION pos = GetHeadPosition(); pos;) {
    const CString& entry = GetNext(pos);
    const SIZE extent = dc->GetTextExtent(entry.GetString(), entry.GetLength());
    if (!measured || extent.cx > widest.cx) widest = extent;  // of equal widths the first
    measured = true;
  }
  return widest;
}

SIZE FStringList::GetWindowTextExtent(CWnd* window) const {
  if (!window || !window->m_hWnd) return SIZE{0, 0};
  FMeasuringDC dc(window);
  return GetTextExtent(dc.Get());
}

SIZE FStringList::GetTextSize(CDC* dc, int characterExtra, int lineSpacing) const {
  if (!dc) return SIZE{0, 0};
  const int oldExtra = dc->SetTextCharacterExtra(characterExtra);
  const SIZE widest = GetTextExtent(dc);
  dc->SetTextCharacterExtra(oldExtra);
  const LONG count = static_cast<LONG>(GetCount());
  LONG height = count * (std::labs(widest.cy) + lineSpacing) - lineSpacing;
  if (dc->GetMapMode() != MM_TEXT) height = -height;
  return SIZE{widest.cx, height};
}

SIZE FStringList::GetFontTextSize(CFont* font, int characterExtra, int lineSpacing, int mode) const {
  FMeasuringDC dc(font);
  if (!dc.Get()) return SIZE{0, 0};
  const int oldMode = dc.Get()->GetMapMode();
  if (mode == 1) dc.Get()->SetMapMode(MM_LOMETRIC);
  const SIZE size = GetTextSize(dc.Get(), characterExtra, lineSpacing);
  dc.Get()->SetMapMode(oldMode);
  return size;
}

SIZE FStringList::GetFontTextSizeOf(CFont* font, int characterExtra, int lineSpacing) const {
  return font ? GetFontTextSize(font, characterExtra, lineSpacing, -1) : SIZE{0, 0};
}

SIZE FStringList::GetLinesExtent(CDC* dc, int characterExtra, int lineSpacing) const {
  return GetTextSize(dc, characterExtra, lineSpacing);
}

SIZE FStringList::GetTextExtent(CFont* font, const FPoint& spacing) const {
  return GetFontTextSizeOf(font, spacing.x, spacing.y);
}
