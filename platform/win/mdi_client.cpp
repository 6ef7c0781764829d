/*
 * Emulates the Win32 MDI client window and the default behaviour of its children. An activation
 * request reaches the client as WM_MDIACTIVATE, goes to the child as WM_CHILDACTIVATE, and comes
 * back through DefMDIChildProc to Activate, which records the new active child and tells both
 * children. Maximising, minimising and restoring change a child's style bits and then move it
 * within the client. These paths share two maps, one of active children by client and one of
 * normal rectangles by child.
 */
#include "platform/win/mdi_client.h"

#include <QApplication>
#include <QEvent>
#include <QWidget>
#include <algorithm>
#include <cstring>
#include <map>

#include "platform/win/focus.h"
#include "platform/win/keyboard.h"
#include "platform/win/message_queue.h"
#include "platform/win/system_metrics.h"
#include "platform/win/window.h"

namespace {

struct ClientState {
  HWND active = nullptr;
};

// Client and child states belong to the user-interface thread, as the windows do.
std::map<HWND, ClientState>& Clients() {
  static std::map<HWND, ClientState> clients;
  return clients;
}

// The normal rectangle of a maximised or minimised child, put back on restore.
std::map<HWND, RECT>& NormalRects() {
  static std::map<HWND, RECT> rects;
  return rects;
}

// Null unless the direct parent is an MDI client, so a control inside a child gives null; callers
// use that as their test for an MDI child.
HWND ClientOf(HWND child) {
  HWND parent = GetParent(child);
  return platform::IsMdiClient(parent) ? parent : nullptr;
}

RECT RectInParent(HWND hwnd) {
  RECT r;
  GetWindowRect(hwnd, &r);
  MapWindowPoints(nullptr, GetParent(hwnd), reinterpret_cast<LPPOINT>(&r), 2);
  return r;
}

void SetStyleBits(HWND hwnd, DWORD remove, DWORD add) {
  DWORD style = static_cast<DWORD>(GetWindowLong(hwnd, GWL_STYLE));
  DWORD changed = (style & ~remove) | add;
  if (changed != style) SetWindowLong(hwnd, GWL_STYLE, static_cast<LONG>(changed));
}

void RememberNormal(HWND child) {
  // Must run before the state bits change. A child going from maximised to minimised keeps the
  // rectangle saved earlier, not the one that fills the client.
  if (!IsIconic(child) && !IsZoomed(child)) NormalRects()[child] = RectInParent(child);
}

void Move(HWND hwnd, const RECT& r) {
  SetWindowPos(hwnd, nullptr, r.left, r.top, r.right - r.left, r.bottom - r.top, SWP_NOZORDER | SWP_NOACTIVATE);
}

// The window rectangle whose client area covers the MDI client's: the frame edges lie outside.
void PlaceMaximised(HWND child) {
  HWND client = ClientOf(child);
  RECT area;
  GetClientRect(client, &area);
  RECT in = platform::NonClientInsets(child);
  // With insets of 4 left, right and bottom and 24 on top, a client area of 800 by 600 gives (-4,
  // -24, 804, 604).
  Move(child, RECT{-in.left, -in.top, area.right + in.right, area.bottom + in.bottom});
}

// Minimised children line up along the bottom of the client area, left to right.
void PlaceMinimised(HWND child) {
  HWND client = ClientOf(child);
  RECT area;
  GetClientRect(client, &area);
  RECT in = platform::NonClientInsets(child);
  const int width = 160;
  const int height = in.top + in.bottom;
  int slot = 0;
  for (HWND sibling = GetWindow(client, GW_CHILD); sibling; sibling = GetWindow(sibling, GW_HWNDNEXT)) {
    if (sibling != child && IsIconic(sibling)) ++slot;
  }
  // At least one per row, or a client narrower than 160 would cause a division by zero below. In
  // 800 by 600 with five siblings already minimised, slot 5 wraps to x 0 in the second row up, and
  // y is 600 less two heights.
  const int perRow = std::max(1, static_cast<int>(area.right) / width);
  const int x = (slot % perRow) * width;
  const int y = std::max(0, static_cast<int>(area.bottom) - height * (1 + slot / perRow));
  Move(child, RECT{x, y, x + width, y + height});
}

void Redraw(HWND hwnd) {
  if (!IsWindow(hwnd)) return;
  SetWindowPos(hwnd, nullptr, 0, 0, 0, 0,
               SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE | SWP_FRAMECHANGED);
}

void Maximise(HWND child);
void Restore(HWND child);

void Activate(HWND client, HWND child) {
  ClientState& state = Clients()[client];
  if (state.active == child) return;
  HWND previous = state.active;
  const bool handOver = previous && IsZoomed(previous);
  // Set before the calls below: raising the child leads to WM_WINDOWPOSCHANGED, and
  // DefMDIChildProc would start another activation if the child were not yet the active one.
  // Nested requests for the same child return at the check above.
  state.active = child;
  if (child) SetWindowPos(child, HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE);
  if (previous && IsWindow(previous))
    SendMessage(previous, WM_MDIACTIVATE, reinterpret_cast<WPARAM>(previous), reinterpret_cast<LPARAM>(child));
  if (child)
    SendMessage(child, WM_MDIACTIVATE, reinterpret_cast<WPARAM>(previous), reinterpret_cast<LPARAM>(child));
  if (handOver && child && IsWindow(previous)) {
    // The maximised state passes to the new child, and the previous one returns to its normal
    // rectangle.
    Restore(previous);
    Maximise(child);
  }
  Redraw(previous);
  Redraw(child);
  if (child && IsWindowVisible(child)) SetFocus(child);
}

void Maximise(HWND child) {
  HWND client = ClientOf(child);
  if (!client) return;
  RememberNormal(child);
  SetStyleBits(child, WS_MINIMIZE, WS_MAXIMIZE);
  PlaceMaximised(child);
  // Comes last because Activate may hand over the maximised state and call Maximise again. The
  // child is zoomed by then, so RememberNormal keeps the true normal rectangle.
  if (Clients()[client].active != child) SendMessage(child, WM_CHILDACTIVATE, 0, 0);
}

void Minimise(HWND child) {
  if (!ClientOf(child)) return;
  RememberNormal(child);
  SetStyleBits(child, WS_MAXIMIZE, WS_MINIMIZE);
  PlaceMinimised(child);
}

void Restore(HWND child) {
  if (!ClientOf(child) || (!IsIconic(child) && !IsZoomed(child))) return;
  // Both bits go, so a child maximised and then minimised returns to normal size rather than to
  // maximised. Without a remembered rectangle it stays where it is.
  SetStyleBits(child, WS_MINIMIZE | WS_MAXIMIZE, 0);
  auto it = NormalRects().find(child);
  if (it != NormalRects().end()) Move(child, it->second);
}

// The next (or previous) child after the active one in Z order, skipping hidden ones.
HWND NextChild(HWND client, HWND from, bool previous) {
  std::vector<HWND> children;
  for (HWND c = GetWindow(client, GW_CHILD); c; c = GetWindow(c, GW_HWNDNEXT)) {
    // The starting child is kept even when hidden, so that its neighbours can be found. In the
    // order A, B, C, next from C wraps to A and previous from A wraps to C.
    if (c == from || IsWindowVisible(c)) children.push_back(c);
  }
  if (children.size() < 2) return nullptr;
  auto it = std::find(children.begin(), children.end(), from);
  if (it == children.end()) return children.front();
  if (previous) return it == children.begin() ? children.back() : *(it - 1);
  return (it + 1 == children.end()) ? children.front() : *(it + 1);
}

// A press anywhere in an MDI child (its caption, its view, a control) activates the child, as
// WM_MOUSEACTIVATE does on Windows.
class ClickActivation : public QObject {
 public:
  using QObject::QObject;
  bool eventFilter(QObject* object, QEvent* event) override {
    if (event->type() != QEvent::MouseButtonPress || !object->isWidgetType()) return false;
    HWND hwnd = nullptr;
    // A widget may have no window handle, so the climb goes through parent widgets to the nearest
    // one that does, then through parent windows to the innermost MDI child.
    for (auto* w = static_cast<QWidget*>(object); w && !hwnd; w = w->parentWidget()) hwnd = platform::WindowOfWidget(w);
    for (; hwnd; hwnd = GetParent(hwnd)) {
      HWND client = ClientOf(hwnd);
      if (!client) continue;
      if (Clients()[client].active != hwnd) SendMessage(hwnd, WM_CHILDACTIVATE, 0, 0);
      break;
    }
    return false;
  }
};

LRESULT MdiClientProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
  ClientState& state = Clients()[hwnd];
  switch (message) {
    case WM_MDIACTIVATE: {
      HWND child = reinterpret_cast<HWND>(wParam);
      if (GetParent(child) == hwnd && state.active != child) {
        SendMessage(child, WM_CHILDACTIVATE, 0, 0);
        Activate(hwnd, child);  // a child that keeps WM_CHILDACTIVATE to itself is still activated
      }
      return 0;
    }
    case WM_MDIGETACTIVE:
      if (lParam) *reinterpret_cast<BOOL*>(lParam) = state.active && IsZoomed(state.active);
      return reinterpret_cast<LRESULT>(state.active);
    case WM_MDIMAXIMIZE:
      Maximise(reinterpret_cast<HWND>(wParam));
      return 0;
    case WM_MDIRESTORE:
      Restore(reinterpret_cast<HWND>(wParam));
      return 0;
    case WM_MDINEXT: {
      // A null wParam starts from the active child; a nonzero lParam goes backwards. The move
      // itself is an ordinary WM_MDIACTIVATE, so it sends the same messages as other activations.
      HWND from = wParam ? reinterpret_cast<HWND>(wParam) : state.active;
      if (HWND next = NextChild(hwnd, from, lParam != 0)) SendMessage(hwnd, WM_MDIACTIVATE, reinterpret_cast<WPARAM>(next), 0);
      return 0;
    }
    case WM_MDIDESTROY:
      if (GetParent(reinterpret_cast<HWND>(wParam)) == hwnd) DestroyWindow(reinterpret_cast<HWND>(wParam));
      return 0;
    case WM_SIZE:
      if (state.active && IsZoomed(state.active)) PlaceMaximised(state.active);
      for (HWND c = GetWindow(hwnd, GW_CHILD); c; c = GetWindow(c, GW_HWNDNEXT)) {
        if (IsIconic(c)) PlaceMinimised(c);
      }
      break;
    case WM_NCDESTROY:
      Clients().erase(hwnd);
      break;
  }
  return DefWindowProc(hwnd, message, wParam, lParam);
}

}  // namespace

LRESULT DefMDIChildProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
  HWND client = ClientOf(hwnd);
  if (!client) return DefWindowProc(hwnd, message, wParam, lParam);
  switch (message) {
    case WM_SYSCOMMAND:
      // Windows uses the low four bits of a system command internally, so they are masked off:
      // 0xF032 becomes 0xF030, SC_MAXIMIZE.
      switch (wParam & 0xFFF0) {
        case SC_MAXIMIZE:
          Maximise(hwnd);
          return 0;
        case SC_MINIMIZE:
          Minimise(hwnd);
          return 0;
        case SC_RESTORE:
          Restore(hwnd);
          return 0;
        case SC_NEXTWINDOW:
        case SC_PREVWINDOW:
          SendMessage(client, WM_MDINEXT, 0, (wParam & 0xFFF0) == SC_PREVWINDOW);
          return 0;
        case SC_MOVE:
        case SC_SIZE:
          return 0;  // the user's own drag (DragWindowEdge)
      }
      break;
    case WM_CHILDACTIVATE:
      Activate(client, hwnd);
      return 0;
    case WM_WINDOWPOSCHANGED: {
      const auto* pos = reinterpret_cast<const WINDOWPOS*>(lParam);
      LRESULT result = DefWindowProc(hwnd, message, wParam, lParam);
      // HWND_TOP is the null handle, so a plain move that passes nullptr looks the same here; the
      // flags tell them apart. Move sets both flags and so does not activate.
      if (pos && pos->hwndInsertAfter == HWND_TOP && !(pos->flags & (SWP_NOZORDER | SWP_NOACTIVATE)) &&
          Clients()[client].active != hwnd && IsWindowVisible(hwnd))
        SendMessage(hwnd, WM_CHILDACTIVATE, 0, 0);
      return result;
    }
    case WM_CLOSE:
      SendMessage(client, WM_MDIDESTROY, reinterpret_cast<WPARAM>(hwnd), 0);
      return 0;
    case WM_DESTROY: {
      ClientState& state = Clients()[client];
      NormalRects().erase(hwnd);
      if (state.active == hwnd) {
        const bool wasMaximised = IsZoomed(hwnd);
        // Chosen while the dying child is still in the sibling list, since NextChild looks up its
        // place there.
        HWND next = NextChild(client, hwnd, false);
        // Cleared first, so the later Activate finds no previous child: it sends no second
        // deactivation and hands over no maximised state, which is why that is done separately
        // below.
        state.active = nullptr;
        SendMessage(hwnd, WM_MDIACTIVATE, reinterpret_cast<WPARAM>(hwnd), reinterpret_cast<LPARAM>(next));
        if (next) {
          SendMessage(next, WM_CHILDACTIVATE, 0, 0);
          Activate(client, next);
          if (wasMaximised) Maximise(next);
        }
      }
      break;
    }
  }
  return DefWindowProc(hwnd, message, wParam, lParam);
}

namespace platform {

HWND CreateMdiClient(HWND frame, UINT id) {
  static const bool registered = [] {
    WNDCLASS c;
    c.lpfnWndProc = MdiClientProc;
    c.hbrBackground = reinterpret_cast<HBRUSH>(static_cast<std::intptr_t>(COLOR_APPWORKSPACE + 1));
    c.lpszClassName = kMdiClientClass;
    return RegisterClass(&c) != 0;
  }();
  (void)registered;
  // Tried once per process, so the QApplication must exist before the first client is created. The
  // application owns the filter as its parent.
  static const bool filtering = [] {
    if (auto* app = qobject_cast<QApplication*>(QCoreApplication::instance())) {
      app->installEventFilter(new ClickActivation(app));
      return true;
    }
    return false;
  }();
  (void)filtering;
  RECT area{};
  GetClientRect(frame, &area);
  return CreateWindowEx(WS_EX_CLIENTEDGE, kMdiClientClass, nullptr,
                        WS_CHILD | WS_VISIBLE | WS_CLIPCHILDREN | WS_CLIPSIBLINGS, 0, 0, area.right, area.bottom,
                        frame, reinterpret_cast<HMENU>(static_cast<std::uintptr_t>(id)), nullptr, nullptr);
}

bool IsMdiClient(HWND hwnd) {
  if (!hwnd) return false;
  char name[32] = {};
  return GetClassName(hwnd, name, sizeof name) > 0 && std::strcmp(name, kMdiClientClass) == 0;
}

bool IsMdiChild(HWND hwnd) { return ClientOf(hwnd) != nullptr; }

HWND ActiveMdiChild(HWND client, BOOL* maximized) {
  if (maximized) *maximized = FALSE;
  if (!IsMdiClient(client)) return nullptr;
  return reinterpret_cast<HWND>(SendMessage(client, WM_MDIGETACTIVE, 0, reinterpret_cast<LPARAM>(maximized)));
}

void DragWindowEdge(HWND hwnd, WPARAM edge, RECT rect) {
  platform::detail::SetKeyDown(static_cast<int>(VK_LBUTTON), true);
  SendMessage(hwnd, WM_ENTERSIZEMOVE, 0, 0);
  // The handler may change rect through the pointer; SetWindowPos then uses the changed values.
  SendMessage(hwnd, WM_SIZING, edge, reinterpret_cast<LPARAM>(&rect));
  SetWindowPos(hwnd, nullptr, rect.left, rect.top, rect.right - rect.left, rect.bottom - rect.top,
               SWP_NOZORDER | SWP_NOACTIVATE);
  platform::detail::SetKeyDown(static_cast<int>(VK_LBUTTON), false);
  SendMessage(hwnd, WM_EXITSIZEMOVE, 0, 0);
}

}  // namespace platform

namespace platform::detail {

void PlaceShownMdiChild(HWND hwnd, int command, DWORD oldStyle) {
  if (!ClientOf(hwnd)) return;
  const DWORD states = WS_MINIMIZE | WS_MAXIMIZE;
  // Maximise and Restore look at the child's present state, so the bits it had before the show
  // command are put back first. Otherwise a normal child already marked maximised would not have
  // its rectangle remembered.
  auto putBack = [&] { SetStyleBits(hwnd, states, oldStyle & states); };
  switch (command) {
    case SW_SHOWMAXIMIZED:
      if (oldStyle & WS_MAXIMIZE) return;
      putBack();
      Maximise(hwnd);
      break;
    case SW_SHOWMINIMIZED:
    case SW_MINIMIZE:
    case SW_SHOWMINNOACTIVE:
      if (oldStyle & WS_MINIMIZE) return;
      putBack();
      Minimise(hwnd);
      break;
    case SW_SHOWNORMAL:
    case SW_RESTORE:
      putBack();
      Restore(hwnd);
      break;
  }
}

bool IsActiveMdiChild(HWND hwnd) {
  HWND client = ClientOf(hwnd);
  if (!client) return false;
  auto it = Clients().find(client);
  return it != Clients().end() && it->second.active == hwnd;
}

}  // namespace platform::detail
