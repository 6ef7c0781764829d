/*
 * Computes the area dialogs are centred on from the size and screen position of one client window.
 * The margin chosen from that client's width shrinks both the area and the work rectangle it is
 * finally moved into.
 */
#include "ui/dialog_area.h"

#include <algorithm>

#include "platform/mfc/framework_ids.h"
#include "platform/win/system_metrics.h"
#include "platform/win/window.h"
#include "ui/window_helpers.h"

namespace {

HWND ClientOf(HWND frame) {
  if (!frame) return nullptr;
  if (HWND pane = ::GetDlgItem(frame, AFX_IDW_PANE_FIRST)) return pane;
  HWND top = ::GetTopWindow(frame);
  return top ? top : frame;
}

}  // namespace

int ScreenMarginOf(HWND frame) {
  const LONG width = GetClientRectOrUndefined(ClientOf(frame)).Size().x;
  if (width >= 1024) return 30;
  if (width < 800) return 10;
  return 20;
}

FRect ScreenWorkRectOf(HWND frame) {
  const LONG margin = ScreenMarginOf(frame);
  return FRect(margin, margin, ::GetSystemMetrics(SM_CXSCREEN) - margin,
               ::GetSystemMetrics(SM_CYSCREEN) - margin - 20);
}

FRect DialogAreaOf(HWND frame) {
  const HWND client = ClientOf(frame);
  FRect area = GetClientRectOrUndefined(client);
  // With no client rectangle the clamps below still yield 800 by 600.
  if (area.IsUndefined()) area = FRect(0, 0, 0, 0);
  // A client 700 wide and 500 high becomes 800 by 600 before its margin of 10 comes off.
  area.right = std::clamp<LONG>(area.right, 800, 1024);
  area.bottom = std::clamp<LONG>(area.bottom, 600, 648);
  area.Inflate(-ScreenMarginOf(frame));
  const FRect screen = GetWindowRectOrUndefined(client);
  if (!screen.IsUndefined()) area.CentreOnRect(screen);
  area.MoveInside(ScreenWorkRectOf(frame));
  return area;
}
