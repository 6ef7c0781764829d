// The rectangle's drawing operations on a device context.
#include "graphics/rect.h"

#include "platform/core/cstring.h"
#include "platform/gdi/cdc.h"
#include "platform/gdi/gdi.h"

namespace {

UINT DrawTextFormat(DWORD flags) {
  UINT format = DT_SINGLELINE | DT_NOPREFIX;
  if (flags & kSideLeft)
    format |= DT_LEFT;
  else if (flags & kSideRight)
    format |= DT_RIGHT;
  else
    format |= DT_CENTER;
  if (flags & kSideTop)
    format |= DT_TOP;
  else if (flags & kSideBottom)
    format |= DT_BOTTOM;
  else
    format |= DT_VCENTER;
  return format;
}

}  // namespace

void FRect::Fill(CDC* dc, COLORREF colour) const {
  if (!dc || !dc->m_hDC || IsEmpty()) return;
  HBRUSH brush = ::CreateSolidBrush(colour);
  ::FillRect(dc->m_hDC, this, brush);
  ::DeleteObject(brush);
}

void FRect::DrawText(CDC* dc, const CString& text, COLORREF colour, COLORREF secondColour, DWORD flags,
                     int offset) const {
  if (!dc || !dc->m_hDC || IsUndefined()) return;
  const int oldMode = ::SetBkMode(dc->m_hDC, TRANSPARENT);
  const COLORREF oldColour = ::GetTextColor(dc->m_hDC);
  const UINT format = DrawTextFormat(flags);
  if (secondColour != static_cast<COLORREF>(-1)) {
    RECT shadow{left + offset, top + offset, right + offset, bottom + offset};
    ::SetTextColor(dc->m_hDC, secondColour);
    ::DrawText(dc->m_hDC, text.GetString(), text.GetLength(), &shadow, format);
  }
  RECT r = *this;
  ::SetTextColor(dc->m_hDC, colour);
  ::DrawText(dc->m_hDC, text.GetString(), text.GetLength(), &r, format);
  ::SetTextColor(dc->m_hDC, oldColour);
  ::SetBkMode(dc->m_hDC, oldMode);
}

void FRect::DrawOpaqueText(CDC* dc, const CString& text, COLORREF textColour, COLORREF background,
                           DWORD flags) const {
  if (!dc || !dc->m_hDC || IsUndefined()) return;
  SIZE extent{0, 0};
  ::GetTextExtentPoint32(dc->m_hDC, text.GetString(), text.GetLength(), &extent);
  int x = left + (right - left - extent.cx) / 2;
  if (flags & kSideLeft) x = left;
  if (flags & kSideRight) x = right - extent.cx;
  const int y = top + (bottom - top - extent.cy) / 2;
  const COLORREF oldText = ::SetTextColor(dc->m_hDC, textColour);
  const COLORREF oldBack = ::SetBkColor(dc->m_hDC, background);
  ::ExtTextOut(dc->m_hDC, x, y, ETO_OPAQUE | ETO_CLIPPED, this, text.GetString(),
               static_cast<UINT>(text.GetLength()), nullptr);
  ::SetBkColor(dc->m_hDC, oldBack);
  ::SetTextColor(dc->m_hDC, oldText);
}
