/*
 * Ties BeginPaint and EndPaint to the lifetime of one DC object.
 */
#include "platform/mfc/paint_dc.h"

#include "platform/mfc/wnd.h"

CPaintDC::CPaintDC(CWnd* window) : m_hWnd(platform::SafeHwnd(window)) { Attach(::BeginPaint(m_hWnd, &m_ps)); }

CPaintDC::~CPaintDC() {
  // EndPaint releases the DC, so the base class must let go of it first.
  Detach();
  ::EndPaint(m_hWnd, &m_ps);
}
