/*
 * Measures single lines of text on a device context, borrowing one where only a window or font is
 * given. The constructors of FMeasuringDC all end in the one taking raw handles, and its
 * destructor undoes the borrowing, so the free functions just check their arguments and ask Get
 * for the context.
 */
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

FMeasuringDC::FMeasuringDC(HWND window, HFONT font) : window_(window), dc_(std::make_unique<CDC>()) {
  dc_->Attach(::GetDC(window));
  // A null font, as a window answers when it uses the system font, leaves the context's own font
  // selected.
  if (font && dc_->GetSafeHdc()) oldFont_ = ::SelectObject(*dc_, font);
}

FMeasuringDC::FMeasuringDC(CWnd* window) : FMeasuringDC(HandleOf(window), FontOf(window)) {}

FMeasuringDC::FMeasuringDC(CFont* font)
    : FMeasuringDC(GetMainWindowHandle(), font ? static_cast<HFONT>(*font) : nullptr) {}

HWND GetMainWindowHandle() { return HandleOf(AfxGetMainWnd()); }

FMeasuringDC::~FMeasuringDC() {
  // The old font goes back before the release, while the handle is still attached. Detach then
  // leaves the CDC without a handle it could delete.
  if (oldFont_) ::SelectObject(*dc_, oldFont_);
  ::ReleaseDC(window_, dc_->Detach());
}

CDC* FMeasuringDC::Get() { return dc_->GetSafeHdc() ? dc_.get() : nullptr; }

SIZE GetDCTextExtent(CDC* dc, const CString& text) {
  if (!dc) return SIZE{0, 0};
  return dc->GetTextExtent(text.GetString(), text.GetLength());
}

int StrTextWidth(CDC* dc, const CString& text) {
  if (!dc || text.IsEmpty()) return 0;
  return dc->GetTextExtent(text.GetString(), text.GetLength()).cx;
}

SIZE GetWindowTextExtent(CWnd* window, const CString& text) {
  if (!window || !window->m_hWnd) return SIZE{0, 0};
  FMeasuringDC dc(window);
  return GetDCTextExtent(dc.Get(), text);
}

SIZE GetFontTextExtent(CFont* font, const CString& text, int mode) {
  // Without a font handle nothing would be selected and the text would be measured in the
  // context's default font.
  if (!font || !font->GetSafeHandle()) return SIZE{0, 0};
  FMeasuringDC dc(font);
  if (dc.Get() && mode == 1) dc.Get()->SetMapMode(MM_LOMETRIC);
  return GetDCTextExtent(dc.Get(), text);
}
