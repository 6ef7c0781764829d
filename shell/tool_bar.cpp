/*
 * Makes the font when the bar object is built, before any window exists, and owns it until
 * destruction, so callers must not delete it.
 */
#include "shell/tool_bar.h"

#include "platform/gdi/gdi.h"

FToolBar::FToolBar()
    : font_(::CreateFont(15, 0, 0, 0, 400, FALSE, FALSE, FALSE, 0, OUT_DEFAULT_PRECIS, CLIP_DEFAULT_PRECIS,
                         DEFAULT_QUALITY, 38, "MS Sans Serif")) {}

FToolBar::~FToolBar() {
  if (font_) ::DeleteObject(font_);
}

HFONT FToolBar::GetTextFont() const {
  if (font_) return font_;
  return m_hWnd ? reinterpret_cast<HFONT>(::SendMessage(m_hWnd, WM_GETFONT, 0, 0)) : nullptr;
}
