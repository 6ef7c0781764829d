/*
 * Lets instrument windows get their fonts and flight by sending messages to their parent, so they
 * need not know which kind of window hosts them. The remaining helpers choose the text colour and
 * measure text.
 */
#include "replay/instrument_look.h"

#include "flight/flight_facts.h"
#include "foundation/item_set.h"
#include "graphics/font_list.h"
#include "messages/private_messages.h"
#include "platform/mfc/client_dc.h"
#include "platform/mfc/wnd.h"

namespace {

// The handle is tested first, so asking before the window is created yields null and the callers
// fall back.
CWnd* ParentOf(CWnd* window) { return window && window->m_hWnd ? window->GetParent() : nullptr; }

}  // namespace

CFont* FindInstrumentFont(CWnd* window, LONG id) {
  CWnd* parent = ParentOf(window);
  if (!parent) return nullptr;
  // The answer is a pointer carried in the message result; zero means that nobody supplied a font
  // set.
  const auto* set = reinterpret_cast<const FItemSet*>(parent->SendMessage(WM_GET_INSTRUMENT_FONTS, 0, 0));
  return set ? FFontFinder(set).FindById(id) : nullptr;
}

COLORREF InstrumentTextColour(const CFlight* flight) {
  return flight ? FlightTrackColour(flight) : kInstrumentDefaultText;
}

CFlight* AskOwnerFlight(CWnd* window) {
  CWnd* parent = ParentOf(window);
  return parent ? reinterpret_cast<CFlight*>(parent->SendMessage(WM_GET_CURRENT_FLIGHT, 0, 0)) : nullptr;
}

SIZE InstrumentTextExtent(CWnd* window, CFont* font, const char* text) {
  if (!font || !window || !window->m_hWnd) return SIZE{0, 0};
  CClientDC dc(window);
  CFont* old = dc.SelectObject(font);
  const SIZE size = dc.GetTextExtent(text);
  // The old font returns before the DC is released, so the caller's font is not left selected.
  dc.SelectObject(old);
  return size;
}
