/*
 * Draws a framed box with one centred line of text, and repaints it when the text or colours
 * change. SetText only stores the values and invalidates the window; the drawing happens in Paint,
 * reached through WM_PAINT. Paint asks the virtual getters for font and colours, so a derived
 * class can change them without its own painting.
 */
#include "ui/text_window.h"

#include "graphics/application_palette.h"
#include "foundation/colour_list.h"
#include "foundation/rect.h"
#include "graphics/rect_drawing.h"
#include "graphics/rect_text.h"
#include "graphics/application.h"
#include "platform/win/control_styles.h"
#include "platform/win/painting.h"
#include "ui/paint_dc.h"

BOOL FTextWindow::Create(UINT id, const RECT& rect, CWnd* parent, const CString& text) {
  if (FRect(rect).IsEmpty()) return FALSE;
  text_ = text;
  return CStatic::Create(text.GetString(), WS_CHILD | WS_VISIBLE, rect, parent, id);
}

BOOL FTextWindow::SubclassItem(UINT id, CWnd* dialog, const CString& text) {
  text_ = text;
  return dialog && SubclassDlgItem(id, dialog);
}

void FTextWindow::SetText(const CString& text, const FColourList& colours, BOOL redrawNow) {
  text_ = text;
  // Works on a copy, because taking colours off the head empties the list. Two colours replace
  // text and background and leave the frame as it was.
  FColourList rest(colours);
  COLORREF* targets[] = {&textColour_, &backColour_, &frameColour_};
  for (COLORREF* target : targets) {
    if (rest.GetCount() == 0) break;
    *target = rest.RemoveHeadRGB();
  }
  if (!m_hWnd) return;
  if (redrawNow)
    ::RedrawWindow(m_hWnd, nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW);
  else
    ::InvalidateRect(m_hWnd, nullptr, TRUE);
}

HFONT FTextWindow::GetFont() { return m_hWnd ? reinterpret_cast<HFONT>(SendMessage(WM_GETFONT)) : nullptr; }

void FTextWindow::Paint(CDC* dc) {
  FApplication* app = GetApplication();
  CPalette* palette = app ? app->GetPalette() : nullptr;
  CPalette* oldPalette = palette ? dc->SelectPalette(palette, FALSE) : nullptr;
  const HFONT font = GetFont();
  HGDIOBJ oldFont = font ? ::SelectObject(dc->GetSafeHdc(), font) : nullptr;
  RECT client;
  GetClientRect(&client);
  const FRect box(client);
  FillRectFramed(box, dc, GetBackColour(), GetFrameColour(), 1);
  DrawTextIn(box, dc, text_, GetTextColour(), static_cast<COLORREF>(-1), kSideCentre, 0);
  // Font and palette are put back before the caller's paint DC ends, so nothing of this window
  // stays selected in it.
  if (oldFont) ::SelectObject(dc->GetSafeHdc(), oldFont);
  if (oldPalette) dc->SelectPalette(oldPalette, FALSE);
}

LRESULT FTextWindow::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == WM_PAINT) {
    FPaintDC dc(this);
    Paint(&dc);
    return 0;
  }
  return FStatic::WindowProc(message, wParam, lParam);
}
