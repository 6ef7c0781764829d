/*
 * Appends a text or a gap to a compound field and paints it in the field's own font and state.
 * Create places the element at the right end of those already there, so the order of the calls is
 * the order on screen. Paint asks the owner again for font, enabled and read-only state, so the
 * owner must exist as long as the element can be painted.
 */
#include "ui/static_element.h"

#include "platform/gdi/gdi.h"
#include "platform/mfc/client_dc.h"
#include "platform/win/control_styles.h"
#include "platform/win/system_metrics.h"
#include "ui/compound_wnd.h"
#include "ui/paint_dc.h"

int CStaticElement::Create(UINT, CCompoundWnd* owner, const CString& text, BOOL show) {
  owner_ = owner;
  RECT rect = owner->GetElementsRect();
  rect.left = rect.right;
  const HFONT font = reinterpret_cast<HFONT>(owner->SendMessage(WM_GETFONT));
  {
    CClientDC dc(owner);
    const HGDIOBJ old = font ? ::SelectObject(dc.GetSafeHdc(), font) : nullptr;
    rect.right = rect.left + dc.GetTextExtent(text.GetString(), text.GetLength()).cx;
    if (old) ::SelectObject(dc.GetSafeHdc(), old);
  }
  // The width was measured from the full text above, so a hidden element keeps its gap though it
  // draws nothing.
  text_ = show ? text : CString();
  // The element is a sibling of its owner, not a child.
  CreateEx(0, WC_STATIC, text_.GetString(), WS_CHILD | WS_VISIBLE | SS_NOPREFIX, rect, owner->GetParent(), 0xFFFF);
  SendMessage(WM_SETFONT, reinterpret_cast<WPARAM>(font), FALSE);
  owner->AddElement(this);
  return 1;
}

void CStaticElement::Paint() {
  FPaintDC dc(this);
  const HFONT font = owner_ ? reinterpret_cast<HFONT>(owner_->SendMessage(WM_GETFONT)) : nullptr;
  const HGDIOBJ old = font ? ::SelectObject(dc.GetSafeHdc(), font) : nullptr;
  RECT client;
  GetClientRect(&client);
  TEXTMETRIC metrics{};
  dc.GetTextMetrics(&metrics);
  const bool enabled = owner_ && owner_->IsWindowEnabled();
  dc.SetTextColor(enabled ? RGB(0, 0, 0) : RGB(0x80, 0x80, 0x80));
  dc.SetBkColor(owner_ && owner_->IsReadOnly() ? ::GetSysColor(COLOR_BTNFACE) : RGB(255, 255, 255));
  // ETO_OPAQUE fills the whole client area with the background colour. A height of 20 and a font
  // of 16 put the text at y 2.
  dc.ExtTextOut(0, (client.bottom - metrics.tmHeight) / 2, ETO_OPAQUE, &client, text_.GetString(),
                static_cast<UINT>(text_.GetLength()), nullptr);
  if (old) ::SelectObject(dc.GetSafeHdc(), old);
}

LRESULT CStaticElement::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == WM_PAINT) {
    Paint();
    return 0;
  }
  return CStatic::WindowProc(message, wParam, lParam);
}
