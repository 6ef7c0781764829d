/*
 * Shortens a text by handing the cutter a function that measures each candidate on the device
 * context, then stores and returns the result.
 */
#include "graphics/text_fit.h"

#include "graphics/text_extent.h"
#include "messages/str_fit.h"
#include "platform/mfc/wnd.h"

CString StrFitToDC(CString& text, CDC* dc, int width) {
  text = StrFitToWidth(text, width, [dc](const CString& shown) { return GetDCTextExtent(dc, shown).cx; });
  return text;
}

CString StrFitToWindow(CString& text, CWnd* window, int width) {
  // Without a window handle the width stays as given, even when it is 0 or less.
  if (width <= 0 && window && window->m_hWnd) {
    RECT client{};
    window->GetClientRect(&client);
    width = client.right - client.left;
  }
  FMeasuringDC dc(window);
  return StrFitToDC(text, window ? dc.Get() : nullptr, width);
}

CString StrFitToDCMiddle(CString& text, CDC* dc, int width) {
  text = StrFitToWidthMiddle(text, width, [dc](const CString& shown) { return GetDCTextExtent(dc, shown).cx; });
  return text;
}
