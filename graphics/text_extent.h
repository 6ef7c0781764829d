#pragma once
// Sizes in pixels of one-line texts, width first: in a device context's current font, or in a
// window's own font (the one it answers to WM_GETFONT). (0, 0) without a context or window.
#include <memory>

#include "platform/core/cstring.h"
#include "platform/core/types.h"
#include "platform/gdi/gdi_types.h"
#include "platform/win/window_types.h"

class CDC;
class CWnd;

SIZE GetDCTextExtent(CDC* dc, const CString& text);
SIZE GetWindowTextExtent(CWnd* window, const CString& text);

// A client DC of a window (an information DC of the display for none) with a font selected
// when one is given, for measuring several texts; both go back when it goes.
class FMeasuringDC {
 public:
  FMeasuringDC(HWND window, HFONT font);
  // The window's DC with the window's own font.
  explicit FMeasuringDC(CWnd* window);
  ~FMeasuringDC();
  FMeasuringDC(const FMeasuringDC&) = delete;
  FMeasuringDC& operator=(const FMeasuringDC&) = delete;

  CDC* Get();

 private:
  HWND Window;
  std::unique_ptr<CDC> Dc;
  HGDIOBJ OldFont = nullptr;
};
