/*
 * Borrows a window's DC and returns it to the same window on destruction.
 */
#include "platform/mfc/client_dc.h"

#include "platform/mfc/wnd.h"
#include "platform/win/painting.h"

CClientDC::CClientDC(CWnd *window) : m_hWnd(platform::SafeHwnd(window)) { Attach(::GetDC(m_hWnd)); }

CClientDC::~CClientDC() {
  // Nothing to release when GetDC failed.
  if (m_hDC) ::ReleaseDC(m_hWnd, Detach());
}
