// Sizes of string lists drawn as lines of text.
#include <cstdlib>

#include "foundation/string_list.h"
#include "platform/gdi/cdc.h"
#include "platform/mfc/win_app.h"
#include "platform/mfc/wnd.h"
#include "platform/win/painting.h"
#include "platform/win/window_messages.h"

namespace {

// A client DC of a window (an information DC of the display for none), with a font selected
// when one is given; both go back when the measuring is done.
class MeasuringDC {
 public:
  // For a null window GetDC gives a DC of the whole screen.
  MeasuringDC(HWND window, HFONT font) : window_(window) {
    dc_.Attach(::GetDC(window));
    if (font && dc_.GetSafeHdc()) oldFont_ = ::SelectObject(dc_, font);
  }
  // The old font goes back before the DC is released. Detach takes the handle away from dc_, whose
  // destructor would otherwise delete a DC that has to be released instead.
  ~MeasuringDC() {
    if (oldFont_) ::SelectObject(dc_, oldFont_);
    ::ReleaseDC(window_, dc_.Detach());
  }
  // A copy would release the same DC twice.
  MeasuringDC(const MeasuringDC&) = delete;
  MeasuringDC& operator=(const MeasuringDC&) = delete;

  CDC* Get() { return dc_.GetSafeHdc() ? &dc_ : nullptr; }

 private:
  // Kept because ReleaseDC needs the window that GetDC was called with.
  HWND window_;
  CDC dc_;
  HGDIOBJ oldFont_ = nullptr;
};

}  // namespace

SIZE FStringList::GetTextExtent(CDC* dc) const {
  SIZE widest{0, 0};
  if (!dc) return widest;
  // Lets the first entry count even at width 0, so its height is not lost.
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
  // Null when the window uses the system font; nothing is selected then and the DC's default font
  // measures.
  const HFONT font = reinterpret_cast<HFONT>(::SendMessage(window->m_hWnd, WM_GETFONT, 0, 0));
  MeasuringDC dc(window->m_hWnd, font);
  return GetTextExtent(dc.Get());
}

SIZE FStringList::GetTextSize(CDC* dc, int characterExtra, int lineSpacing) const {
  if (!dc) return SIZE{0, 0};
  // The extra spacing widens the measured extents, so it is set before measuring and put back
  // afterwards.
  const int oldExtra = dc->SetTextCharacterExtra(characterExtra);
  const SIZE widest = GetTextExtent(dc);
  dc->SetTextCharacterExtra(oldExtra);
  const LONG count = static_cast<LONG>(GetCount());
  // Each line takes the height of the widest entry, with spacing only between lines: three lines
  // of 16 with spacing 2 give 3 * 18 - 2 = 52.
  LONG height = count * (std::labs(widest.cy) + lineSpacing) - lineSpacing;
  // In the metric modes y grows upwards, so 52 downwards is -52.
  if (dc->GetMapMode() != MM_TEXT) height = -height;
  return SIZE{widest.cx, height};
}

SIZE FStringList::GetFontTextSize(CFont* font, int characterExtra, int lineSpacing, int mode) const {
  CWnd* main = AfxGetMainWnd();
  const HWND window = main ? main->m_hWnd : nullptr;
  MeasuringDC dc(window, font ? static_cast<HFONT>(*font) : nullptr);
  if (!dc.Get()) return SIZE{0, 0};
  const int oldMode = dc.Get()->GetMapMode();
  // Mode 1 gives sizes in tenths of a millimetre, with the height negative; other values measure
  // in the mode the DC already has.
  if (mode == 1) dc.Get()->SetMapMode(MM_LOMETRIC);
  const SIZE size = GetTextSize(dc.Get(), characterExtra, lineSpacing);
  dc.Get()->SetMapMode(oldMode);
  return size;
}

SIZE FStringList::GetFontTextSizeOf(CFont* font, int characterExtra, int lineSpacing) const {
  return font ? GetFontTextSize(font, characterExtra, lineSpacing, -1) : SIZE{0, 0};
}
