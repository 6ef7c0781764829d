#include "ui/paint_dc.h"

#include "platform/mfc/wnd.h"

FPaintDC::FPaintDC(CWnd* window) : hwnd_(window->m_hWnd) { Attach(::BeginPaint(hwnd_, &paint_)); }

FPaintDC::~FPaintDC() {
  // EndPaint releases the DC, so the wrapper lets go of it first.
  Detach();
  ::EndPaint(hwnd_, &paint_);
}
