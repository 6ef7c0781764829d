#pragma once
// Progress messages to a window of the caller's own (a page's progress bar) rather than the
// main window; nothing without a window.
#include "platform/mfc/wnd.h"

inline void SendProgressTo(CWnd* window, UINT message, WPARAM wParam, LPARAM lParam) {
  if (window && window->m_hWnd) window->SendMessage(message, wParam, lParam);
}
