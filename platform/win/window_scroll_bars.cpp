/*
 * Keeps the state of the scroll bars that belong to a window's own frame and connects it to
 * pointer, painting and the Win32 scroll functions. BarOf finds or creates a window's state and
 * fits it to the present client area, so callers fetch it afresh for each operation. A press runs
 * from PressWindowScrollBar through TakeScrollBarPointer to EndPress, remembered per thread and
 * held together by the mouse capture. Calls for SB_CTL bypass this state and go to the control
 * itself, mostly as messages.
 */
#include "platform/win/window_scroll_bars.h"

#include <QPainter>
#include <QWidget>

#include <mutex>
#include <unordered_map>

#include "platform/win/message_queue.h"
#include "platform/win/pointer.h"
#include "platform/win/scroll_bar_state.h"
#include "platform/win/system_metrics.h"
#include "platform/win/window.h"
#include "platform/win/window_widget.h"

namespace platform {

namespace {

struct Bars {
  ScrollBarState horz;
  ScrollBarState vert;
};

struct BarTable {
  // Guards the map alone. The states are used after it is released, which relies on entries not
  // moving and on each window's bars being used on its own thread.
  std::mutex mutex;
  std::unordered_map<HWND, Bars> bars;  // entries stay put while others come and go
};

BarTable& TheBars() {
  static BarTable table;
  return table;
}

// The bar being pressed on this thread's window, if any.
struct Press {
  HWND hwnd = nullptr;
  int bar = SB_VERT;
};
thread_local Press pressed;

bool IsWindowBar(int bar) { return bar == SB_HORZ || bar == SB_VERT; }

// The state of a window's bar, measured along its client area as it is now; null for a handle
// that names no window. Read and changed on the window's own thread.
ScrollBarState* BarOf(HWND hwnd, int bar) {
  // Checked before the lookup, which would otherwise add an entry for a dead handle.
  if (!IsWindowBar(bar) || !IsWindow(hwnd)) return nullptr;
  ScrollBarState* state;
  {
    BarTable& t = TheBars();
    std::lock_guard lock(t.mutex);
    Bars& b = t.bars[hwnd];
    state = bar == SB_VERT ? &b.vert : &b.horz;
  }
  RECT client{};
  GetClientRect(hwnd, &client);
  // A client rectangle starts at (0, 0), so bottom and right are its height and width.
  state->SetGeometry(bar == SB_VERT ? client.bottom : client.right, bar == SB_VERT);
  return state;
}

DWORD StyleBits(int bar) {
  switch (bar) {
    case SB_HORZ: return WS_HSCROLL;
    case SB_VERT: return WS_VSCROLL;
    case SB_BOTH: return WS_HSCROLL | WS_VSCROLL;
  }
  // No style bit belongs to other values, SB_CTL among them; ShowScrollBar takes the 0 as a
  // failure.
  return 0;
}

void Repaint(HWND hwnd) {
  if (QWidget* widget = WidgetOf(hwnd)) widget->update();
}

void Tell(HWND hwnd, int bar, WORD code, int pos = 0) {
  // The position is cut to 16 bits: 70000 arrives as 4464.
  SendMessage(hwnd, bar == SB_VERT ? WM_VSCROLL : WM_HSCROLL, MAKELONG(code, static_cast<WORD>(pos)), 0);
}

void EndPress(bool release) {
  Press p = pressed;
  // Cleared before anything is sent, so a handler that runs during the messages below finds no
  // press in progress.
  pressed = Press{};
  ScrollBarState* s = BarOf(p.hwnd, p.bar);
  if (!s) return;
  // Read ahead of Release, which ends the drag.
  int track = s->TrackPos();
  ScrollBarPart part = s->Release();
  // Capture is given up only if this window still holds it, so that another window's is left
  // alone.
  if (release && GetCapture() == p.hwnd) ReleaseCapture();
  if (part == ScrollBarPart::kThumb) Tell(p.hwnd, p.bar, SB_THUMBPOSITION, track);
  Repaint(p.hwnd);
  Tell(p.hwnd, p.bar, SB_ENDSCROLL);
}

}  // namespace

namespace detail {

void PressWindowScrollBar(HWND hwnd, WPARAM hit, LPARAM screenPoint) {
  int bar = hit == static_cast<WPARAM>(HTVSCROLL) ? SB_VERT : SB_HORZ;
  Window* w = FindWindowObject(hwnd);
  // Ignores the press if the window lacks this bar or is disabled, or if this thread already has a
  // press under way.
  if (!w || !(w->style & StyleBits(bar)) || (w->style & WS_DISABLED) || pressed.hwnd) return;
  ScrollBarState* s = BarOf(hwnd, bar);
  if (!s || s->DisabledArrows() == ESB_DISABLE_BOTH) return;
  // The casts to SHORT keep the sign, as screen positions can be negative: 0xFFF6 becomes -10, not
  // 65526.
  POINT p{static_cast<SHORT>(LOWORD(static_cast<std::uintptr_t>(screenPoint))),
          static_cast<SHORT>(HIWORD(static_cast<std::uintptr_t>(screenPoint)))};
  ScreenToClient(hwnd, &p);
  pressed = Press{hwnd, bar};
  SetCapture(hwnd);
  int code = s->Press(bar == SB_VERT ? p.y : p.x);
  Repaint(hwnd);
  // A negative code means that the press has no scroll message to send.
  if (code >= 0) Tell(hwnd, bar, static_cast<WORD>(code));
}

bool TakeScrollBarPointer(const MSG& msg) {
  if (!pressed.hwnd || msg.hwnd != pressed.hwnd) return false;
  // Leaves the wheel to the usual route even during a press.
  if (msg.message < WM_MOUSEFIRST || msg.message >= WM_MOUSEWHEEL) return false;
  if (GetCapture() != pressed.hwnd) {
    // Someone else took the pointer: the press is over.
    EndPress(false);
    return false;
  }
  int bar = pressed.bar;
  // Already in client coordinates, unlike the point that began the press.
  POINT p{static_cast<SHORT>(LOWORD(static_cast<std::uintptr_t>(msg.lParam))),
          static_cast<SHORT>(HIWORD(static_cast<std::uintptr_t>(msg.lParam)))};
  if (msg.message == WM_MOUSEMOVE) {
    ScrollBarState* s = BarOf(msg.hwnd, bar);
    int track = s ? s->Drag(bar == SB_VERT ? p.y : p.x) : -1;
    if (track >= 0) {
      Repaint(msg.hwnd);
      Tell(msg.hwnd, bar, SB_THUMBTRACK, track);
    }
  } else if (msg.message == WM_LBUTTONUP) {
    EndPress(true);
  }
  // Other button messages are swallowed too, so the window sees no stray clicks during a press.
  return true;
}

void PaintWindowScrollBars(QPainter& painter, HWND hwnd, const QRect& client) {
  Window* w = FindWindowObject(hwnd);
  if (!w || !(w->style & (WS_HSCROLL | WS_VSCROLL))) return;
  QColor background(GetRValue(GetSysColor(COLOR_SCROLLBAR)), GetGValue(GetSysColor(COLOR_SCROLLBAR)),
                    GetBValue(GetSysColor(COLOR_SCROLLBAR)));
  bool enabled = !(w->style & WS_DISABLED);
  auto paint = [&](int bar, const QRect& r) {
    ScrollBarState* s = BarOf(hwnd, bar);
    if (!s) return;
    s->Paint(painter, r, enabled && s->DisabledArrows() != ESB_DISABLE_BOTH, background);
  };
  if (w->style & WS_VSCROLL) {
    // The bar lies just outside the client area. Left plus width is used because QRect::right() is
    // one less: with left 1 and width 181 it starts at 182.
    paint(SB_VERT, QRect(client.left() + client.width(), client.top(), GetSystemMetrics(SM_CXVSCROLL), client.height()));
  }
  if (w->style & WS_HSCROLL) {
    paint(SB_HORZ, QRect(client.left(), client.top() + client.height(), client.width(), GetSystemMetrics(SM_CYHSCROLL)));
  }
}

void ForgetWindowScrollBars(HWND hwnd) {
  // Otherwise the press would outlive its window and block further ones on this thread.
  if (pressed.hwnd == hwnd) pressed = Press{};
  BarTable& t = TheBars();
  std::lock_guard lock(t.mutex);
  t.bars.erase(hwnd);
}

}  // namespace detail

}  // namespace platform

using platform::BarOf;

BOOL ShowScrollBar(HWND hwnd, int bar, BOOL show) {
  // For a control the handle is the bar itself, so the whole window is shown or hidden.
  if (bar == SB_CTL) return IsWindow(hwnd) ? (ShowWindow(hwnd, show ? SW_SHOW : SW_HIDE), TRUE) : FALSE;
  platform::Window* w = platform::FindWindowObject(hwnd);
  DWORD bits = platform::StyleBits(bar);
  if (!w || !bits) return FALSE;
  DWORD style = show ? (w->style | bits) : (w->style & ~bits);
  // Without a change the frame need not be worked out again.
  if (style == w->style) return TRUE;
  RECT old{};
  // Must come before the style changes, as FrameChanged is given the client size from before.
  GetClientRect(hwnd, &old);
  w->style = style;
  platform::detail::FrameChanged(hwnd, SIZE{old.right, old.bottom});
  return TRUE;
}

BOOL EnableScrollBar(HWND hwnd, UINT bar, UINT arrows) {
  if (bar == SB_CTL) return static_cast<BOOL>(SendMessage(hwnd, SBM_ENABLE_ARROWS, arrows, 0));
  bool any = false;
  for (int one : {SB_HORZ, SB_VERT}) {
    // SB_BOTH passes for either bar; an unknown value matches neither and the result is FALSE.
    if (bar != SB_BOTH && static_cast<int>(bar) != one) continue;
    if (platform::ScrollBarState* s = BarOf(hwnd, one)) {
      s->SetDisabledArrows(arrows);
      any = true;
    }
  }
  if (any) platform::Repaint(hwnd);
  return any ? TRUE : FALSE;
}

int SetScrollInfo(HWND hwnd, int bar, LPCSCROLLINFO info, BOOL redraw) {
  if (!info) return 0;
  if (bar == SB_CTL) {
    return static_cast<int>(SendMessage(hwnd, SBM_SETSCROLLINFO, redraw, reinterpret_cast<LPARAM>(info)));
  }
  platform::ScrollBarState* s = BarOf(hwnd, bar);
  if (!s) return 0;
  int pos = s->SetInfo(*info);
  // A new range or page can change whether the bar is needed; a new position alone leaves its
  // visibility as it is.
  if (info->fMask & (SIF_RANGE | SIF_PAGE)) {
    bool needed = s->IsNeeded();
    if (info->fMask & SIF_DISABLENOSCROLL) {
      // With SIF_DISABLENOSCROLL an unneeded bar stays in view, greyed out, and the client area
      // keeps its width or height.
      s->SetDisabledArrows(needed ? ESB_ENABLE_BOTH : ESB_DISABLE_BOTH);
      ShowScrollBar(hwnd, bar, TRUE);
    } else {
      ShowScrollBar(hwnd, bar, needed);
    }
  }
  if (redraw) platform::Repaint(hwnd);
  return pos;
}

BOOL GetScrollInfo(HWND hwnd, int bar, LPSCROLLINFO info) {
  if (!info) return FALSE;
  if (bar == SB_CTL) return static_cast<BOOL>(SendMessage(hwnd, SBM_GETSCROLLINFO, 0, reinterpret_cast<LPARAM>(info)));
  platform::ScrollBarState* s = BarOf(hwnd, bar);
  if (!s) return FALSE;
  s->GetInfo(info);
  return TRUE;
}

int SetScrollPos(HWND hwnd, int bar, int pos, BOOL redraw) {
  if (bar == SB_CTL) return static_cast<int>(SendMessage(hwnd, SBM_SETPOS, static_cast<WPARAM>(pos), redraw));
  platform::ScrollBarState* s = BarOf(hwnd, bar);
  if (!s) return 0;
  int old = s->SetPos(pos);
  if (redraw) platform::Repaint(hwnd);
  return old;
}

int GetScrollPos(HWND hwnd, int bar) {
  if (bar == SB_CTL) return static_cast<int>(SendMessage(hwnd, SBM_GETPOS, 0, 0));
  platform::ScrollBarState* s = BarOf(hwnd, bar);
  // 0 stands for a missing window as well as for a real position.
  return s ? s->Pos() : 0;
}

BOOL SetScrollRange(HWND hwnd, int bar, int min, int max, BOOL redraw) {
  if (bar == SB_CTL) {
    SendMessage(hwnd, redraw ? SBM_SETRANGEREDRAW : SBM_SETRANGE, static_cast<WPARAM>(min), max);
    return IsWindow(hwnd);
  }
  // Checked here because SetScrollInfo returns a position, whose 0 could not be told from a
  // failure.
  if (!BarOf(hwnd, bar)) return FALSE;
  SCROLLINFO info;
  info.fMask = SIF_RANGE;
  info.nMin = min;
  info.nMax = max;
  // Goes through SetScrollInfo so that a range with nothing to scroll hides the bar.
  SetScrollInfo(hwnd, bar, &info, redraw);
  return TRUE;
}

BOOL GetScrollRange(HWND hwnd, int bar, int* min, int* max) {
  if (bar == SB_CTL) {
    SendMessage(hwnd, SBM_GETRANGE, reinterpret_cast<WPARAM>(min), reinterpret_cast<LPARAM>(max));
    return IsWindow(hwnd);
  }
  platform::ScrollBarState* s = BarOf(hwnd, bar);
  if (!s) return FALSE;
  // Either pointer may be null if the caller wants just one end.
  if (min) *min = s->Min();
  if (max) *max = s->Max();
  return TRUE;
}
