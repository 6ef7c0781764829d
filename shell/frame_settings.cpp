/*
 * Packs a view's docking wishes into settings and sends them to its parent window.
 */
#include "shell/frame_settings.h"

#include "messages/private_messages.h"
#include "platform/mfc/view.h"

void SendFrameSettings(CView* view, LONG kind, LONG helpId, LONG side, LONG width, LONG height) {
  if (!view || !view->m_hWnd) return;
  RECT r{};
  ::GetWindowRect(view->m_hWnd, &r);
  // Sent, not posted, because the settings object is gone when this function returns.
  FFrameSettings settings(kind, helpId, side, width == -1 ? r.right - r.left : width,
                          height == -1 ? r.bottom - r.top : height);
  ::SendMessage(::GetParent(view->m_hWnd), WM_SET_FRAME_SETTINGS, 0, reinterpret_cast<LPARAM>(&settings));
}
