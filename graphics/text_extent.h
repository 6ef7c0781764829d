#pragma once
// Sizes in pixels of one-line texts, width first: in a device context's current font, in a
// window's own font (the one it answers to WM_GETFONT), or in a font on a client DC of the main
// window. (0, 0) without a context, window or font.
#include <memory>

#include "platform/core/cstring.h"
#include "platform/core/types.h"
#include "platform/gdi/gdi_types.h"
#include "platform/win/window_types.h"

class CDC;
class CFont;
class CWnd;

SIZE GetDCTextExtent(CDC* dc, const CString& text);
// The width in logical units of the text in one line, in the context's current font; 0
// without a context.
int StrTextWidth(CDC* dc, const CString& text);
SIZE GetWindowTextExtent(CWnd* window, const CString& text);
// Mode 1 measures in MM_LOMETRIC.
SIZE GetFontTextExtent(CFont* font, const CString& text, int mode);

// The application's main window; null when there is none. Its client DC is where fonts are
// measured; on any thread but the window's own that DC is the display's information DC, which
// measures alike.
HWND GetMainWindowHandle();

// A client DC of a window (an information DC of the display for none) with a font selected
// when one is given, for measuring several texts; both go back when it goes.
class FMeasuringDC {
 public:
  FMeasuringDC(HWND window, HFONT font);
  // The window's DC with the window's own font.
  explicit FMeasuringDC(CWnd* window);
  // A client DC of the main window with the font.
  explicit FMeasuringDC(CFont* font);
  ~FMeasuringDC();
  FMeasuringDC(const FMeasuringDC&) = delete;
  FMeasuringDC& operator=(const FMeasuringDC&) = delete;

  CDC* Get();

 private:
  HWND window_;
  std::unique_ptr<CDC> dc_;
  HGDIOBJ oldFont_ = nullptr;
};
