/*
 * Hands the frame to the main frame under its index on WM_CREATE and a null on WM_DESTROY; both
 * messages then go on to the base class, while the kind query ends here.
 */
#include "app/top_child.h"

#include "app/skorvelan_main.h"
#include "messages/private_messages.h"
#include "platform/win/window_messages.h"

namespace {

void Register(int index, CWnd* frame) {
  if (auto* main = dynamic_cast<FSkorvelanMain*>(GetMainFrame())) main->SetTopChild(index, frame);
}

}  // namespace

BOOL CZkvTopChild::OnWndMsg(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* result) {
  switch (message) {
    case WM_QUERY_FRAME_KIND:
      *result = kind_;
      return TRUE;
    case WM_CREATE:
      Register(index_, this);
      break;
    case WM_DESTROY:
      Register(index_, nullptr);
      break;
    default:
      break;
  }
  return CMDIChildWnd::OnWndMsg(message, wParam, lParam, result);
}
