/*
 * Hands each message to HandleChildMessage, except that a mouse move is swallowed with result 0
 * until the main frame is ready, and otherwise clears the map read-outs first.
 */
#include "app/skorvelan_child.h"

#include "app/child_frame.h"
#include "app/main_frame.h"
#include "platform/win/pointer.h"
#include "platform/win/window_messages.h"

IMPLEMENT_DYNCREATE(FSkorvelanChild)

BOOL FSkorvelanChild::OnWndMsg(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* result) {
  switch (message) {
    case WM_MOUSEMOVE:
    case WM_NCMOUSEMOVE:
      if (!FMainFrame::IsReady()) {
        *result = 0;
        return TRUE;
      }
      ClearMapReadOuts();
      break;
    default:
      break;
  }
  return HandleChildMessage(*this, kind_, message, wParam, lParam, result);
}
