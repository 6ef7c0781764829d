#include "graphics/text_extent.h"

#include "platform/gdi/cdc.h"
#include "platform/mfc/win_app.h"
#include "platform/mfc/wnd.h"
#include "platform/win/painting.h"
#include "platform/win/window_messages.h"

namespace {

HWND HandleOf(CWnd* window) { return window ? window->m_hWnd : nullptr; }

HFONT FontOf(CWnd* window) {
  HWND handle = HandleOf(window);
  return handle ? reinterpret_cast<HFONT>(::SendMessage(handle, WM_GETFONT, 0, 0)) : nullptr;
}

}  // namespace

FMeasuringDC::FMeasuringDC(HWND window, HFONT font) : Window(window), Dc(std::make_unique<CDC>()) {
  Dc->Attach(::GetDC(window));
  if (font && Dc->GetSafeHdc()) OldFont = ::SelectObject(*Dc, font);
}

FMeasuringDC::FMeasuringDC(CWnd* window) : FMeasuringDC(HandleOf(window), FontOf(window)) {}

FMeasuringDC::FMeasuringDC(CFont* font)
    : FMeasuringDC(GetMainWindowHandle(), font ? static_cast<HFONT>(*font) : nullptr) {}

HWND GetMainWindowHandle() { return HandleOf(AfxGetMainWnd()); }

FMeasuringDC::~FMeasuringDC() {
  if (OldFont) ::SelectObject(*Dc, OldFont);
  ::ReleaseDC(Window, Dc->Detach());
}

CDC* FMeasuringDC::Get() { return Dc->GetSafeHdc() ? Dc.get() : nullptr; }

SIZE GetDCTextExtent(CDC* dc, const CString& text) {
  if (!dc) return SIZE{0, 0};
  return dc->GetTextExtent(text.GetString(), text.GetLength());
}

SIZE GetWindowTextExtent(CWnd* window, const CString& text) {
  if (!window || !window->m_hWnd) return SIZE{0, 0};
  FMeasuringDC dc(window);
  return GetDCTextExtent(dc.Get(), text);
}

SIZE GetFontTextExtent(CFont* font, const CString& text, int mode) {
  if (!font || !font->GetSafeHandle()) return SIZE{0, 0};
  FMeasuringDC dc(font);
  if (dc.Get() && mode == 1) dc.Get()->SetMapMode(MM_LOMETRIC);
  return GetDCTextExtent(dc.Get(), text);
}
