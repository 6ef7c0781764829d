// Visible and enabled states of windows.
#include "platform/win/message_queue.h"
#include "platform/win/focus.h"
#include "platform/win/mdi_client.h"
#include "platform/win/painting.h"
#include "platform/win/system_metrics.h"
#include "platform/win/window.h"
#include "platform/win/window_widget.h"

using platform::FindWindowObject;
using platform::Window;

// Keeps a window's visible, enabled, minimised and maximised states as bits of its style, and
// brings the widget and the focus into line when visibility or enabling changes. ShowWindow
// settles the minimise and maximise bits first, then the placement, and last the visibility, which
// it compares with the state found on entry. ShowWindow and EnableWindow answer the state from
// before the call, not success; the queries only read the bits.
BOOL ShowWindow(HWND hwnd, int command) {
  Window* w = FindWindowObject(hwnd);
  if (!w) return FALSE;
  bool was = (w->style & WS_VISIBLE) != 0;
  bool show = command != SW_HIDE;
  const DWORD oldStyle = w->style;
  switch (command) {
    case SW_SHOWMINIMIZED:
    case SW_MINIMIZE:
    case SW_SHOWMINNOACTIVE:
      w->style = (w->style & ~WS_MAXIMIZE) | WS_MINIMIZE;
      break;
    case SW_SHOWMAXIMIZED:
      w->style = (w->style & ~WS_MINIMIZE) | WS_MAXIMIZE;
      break;
    case SW_SHOWNORMAL:
    case SW_RESTORE:
      w->style &= ~(WS_MINIMIZE | WS_MAXIMIZE);
      break;
  }
  platform::detail::PlaceShownMdiChild(hwnd, command, oldStyle);
  // A maximised top-level window covers the screen whether or not a window manager runs.
  if (!(w->style & WS_CHILD)) {
    // The style already holds the new bits here, so oldStyle tells whether this is a real change.
    // A second SW_SHOWMAXIMIZED must not store the screen-sized rectangle as the one to restore.
    const bool maximise = command == SW_SHOWMAXIMIZED && !(oldStyle & WS_MAXIMIZE);
    const bool restore = (command == SW_SHOWNORMAL || command == SW_RESTORE) && (oldStyle & WS_MAXIMIZE);
    if (maximise) {
      w->normalRect = w->rect;
      w->hasNormalRect = true;
      MoveWindow(hwnd, 0, 0, GetSystemMetrics(SM_CXSCREEN), GetSystemMetrics(SM_CYSCREEN), TRUE);
    } else if (restore && w->hasNormalRect) {
      const RECT normal = w->normalRect;
      w->hasNormalRect = false;
      MoveWindow(hwnd, normal.left, normal.top, normal.right - normal.left, normal.bottom - normal.top, TRUE);
    }
    if (!(w = FindWindowObject(hwnd))) return was;
  }
  if (!(w = FindWindowObject(hwnd))) return was;
  if (show != was) {
    SendMessage(hwnd, WM_SHOWWINDOW, show ? TRUE : FALSE, 0);
    // The procedure may destroy the window while it handles WM_SHOWWINDOW, so the object is looked
    // up again before its style is written.
    if (!(w = FindWindowObject(hwnd))) return was;
    if (show) {
      w->style |= WS_VISIBLE;
    } else {
      w->style &= ~WS_VISIBLE;
    }
    platform::detail::ShowWidget(*w);
    if (show) {
      platform::detail::WindowShown(hwnd);
    } else {
      platform::detail::FocusWindowHidden(hwnd);
    }
  }
  return was ? TRUE : FALSE;
}

BOOL IsWindowVisible(HWND hwnd) {
  Window* w = FindWindowObject(hwnd);
  if (!w) return FALSE;
  // A hidden ancestor hides a child too, so the walk climbs through WS_CHILD windows. It ends
  // after the first window without that bit, whose parent is an owner and does not count.
  for (; w; w = FindWindowObject(w->parent)) {
    if (!(w->style & WS_VISIBLE)) return FALSE;
    if (!(w->style & WS_CHILD)) break;
  }
  return TRUE;
}

BOOL EnableWindow(HWND hwnd, BOOL enable) {
  Window* w = FindWindowObject(hwnd);
  if (!w) return FALSE;
  bool wasDisabled = (w->style & WS_DISABLED) != 0;
  // Equal when a disabled window is disabled again or an enabled one enabled again: nothing
  // changes and no WM_ENABLE is sent.
  if (wasDisabled == !enable) return wasDisabled ? TRUE : FALSE;
  if (enable) {
    w->style &= ~WS_DISABLED;
  } else {
    w->style |= WS_DISABLED;
  }
  platform::detail::EnableWidget(*w);
  if (!enable) platform::detail::FocusWindowDisabled(hwnd);
  SendMessage(hwnd, WM_ENABLE, enable ? TRUE : FALSE, 0);
  return wasDisabled ? TRUE : FALSE;
}

BOOL IsWindowEnabled(HWND hwnd) {
  Window* w = FindWindowObject(hwnd);
  return w && !(w->style & WS_DISABLED);
}

BOOL IsIconic(HWND hwnd) {
  Window* w = FindWindowObject(hwnd);
  return w && (w->style & WS_MINIMIZE);
}

BOOL IsZoomed(HWND hwnd) {
  Window* w = FindWindowObject(hwnd);
  return w && (w->style & WS_MAXIMIZE);
}
