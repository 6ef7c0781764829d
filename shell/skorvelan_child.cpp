/*
 * Swallows pointer moves until the main frame is ready; from then on they clear the map's
 * read-outs and go on, like other messages, to HandleChildMessage with the frame's kind.
 */
#include "shell/skorvelan_child.h"

#include "platform/win/pointer.h"
#include "platform/win/window_messages.h"
#include "shell/child_frame.h"
#include "shell/main_frame.h"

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
