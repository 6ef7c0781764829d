// Sizes of string lists drawn as lines of text.
#include <cstdlib>

#include "foundation/string_list.h"
#include "platform/gdi/cdc.h"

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
