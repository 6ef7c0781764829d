/*
 * Keeps the process-wide table of window classes and live windows, and builds the handle-based
 * window calls on it. Creation copies what it needs from the class, enters the window in the
 * table, makes its widget and then lets the window procedure accept or refuse; destruction runs
 * the other way and takes the entry out last. One mutex guards the table and is not recursive, so
 * messages, widget work and recursive calls happen after it is released. Because a procedure may
 * destroy its own window, code that sends a message looks the handle up again before it touches
 * the object. Text and default behaviour go through messages that end in DefWindowProc, so a
 * window procedure can replace them.
 */
#include "platform/win/window.h"

#include <QWidget>
#include <algorithm>
#include <cstring>
#include <memory>
#include <mutex>
#include <unordered_map>

#include <unistd.h>

#include "platform/core/cstring.h"
#include "platform/sys/threads.h"
#include "platform/win/message_queue.h"
#include "platform/win/focus.h"
#include "platform/win/painting.h"
#include "platform/win/thread_contract.h"
#include "platform/win/pointer.h"
#include "platform/win/timers.h"
#include "platform/win/window_scroll_bars.h"
#include "platform/win/window_widget.h"

namespace platform {

namespace {

// A registered class. The name is an own copy and record.lpszClassName is nulled, so nothing here
// depends on the caller's string after registration.
struct WindowClass {
  WNDCLASS record;
  std::string name;
  ATOM atom = 0;
  WidgetFactory factory;  // empty: the layer's own widget
};

// Every live window and every registered class. The lock guards the maps and the fields that
// other threads read (thread, proc); a window's procedure is never called under it.
struct Registry {
  std::mutex mutex;
  // Held by unique_ptr so that a Window keeps its address when the map rehashes; foundWindow_ and
  // the pointers handed out by FindWindowObject rely on that.
  std::unordered_map<HWND, std::unique_ptr<Window>> windows;
  std::vector<WindowClass> classes;
  std::vector<HWND> topLevel;  // Z order, topmost first
  // Raised by 4 before each use, so the first handle is 0x1004. It never goes back, which keeps a
  // stale handle from naming a newer window.
  std::uintptr_t lastHandle = 0x1000;
  // The window found last: a run of calls on one window skips the map.
  HWND foundHandle_ = nullptr;
  // Meaningful only while foundHandle_ is set. DestroyTree clears the handle when that window
  // goes, or the next look-up would return a deleted object.
  Window* foundWindow_ = nullptr;
};

// A function-local static is built on first use, so a class can be registered even from another
// file's static initialiser.
Registry& TheRegistry() {
  static Registry registry;
  return registry;
}

// The object of a live handle, or null; the registry's lock is held.
Window* FindLocked(Registry& r, HWND hwnd) {
  // The null test comes first because an empty cache also holds a null handle.
  if (hwnd && hwnd == r.foundHandle_) return r.foundWindow_;
  auto it = r.windows.find(hwnd);
  if (it == r.windows.end()) return nullptr;
  r.foundHandle_ = hwnd;
  r.foundWindow_ = it->second.get();
  return r.foundWindow_;
}

// Compares names without regard to case. The registry's lock must be held, and the result points
// into the classes vector: it is good only until the lock is released, as a later registration may
// move the elements.
const WindowClass* FindClass(Registry& r, std::string_view name) {
  for (const WindowClass& c : r.classes) {
    if (CompareNoCase(c.name, name) == 0) return &c;
  }
  return nullptr;
}

// Sends WM_DESTROY to the window, destroys its children, sends WM_NCDESTROY and forgets it.
void DestroyTree(HWND hwnd) {
  Window* w = FindWindowObject(hwnd);
  // The flag stops re-entry: a handler that calls DestroyWindow on this window again, say from
  // WM_DESTROY, gets FALSE and the destruction under way goes on.
  if (!w || w->destroying) return;
  w->destroying = true;
  // Windows it owns go first, then the window itself and its children.
  std::vector<HWND> owned;
  {
    // Owned windows are top-level ones whose parent field names this window. They are collected
    // first and destroyed after the lock is released, since each destruction sends messages and
    // changes topLevel.
    Registry& r = TheRegistry();
    std::lock_guard lock(r.mutex);
    for (HWND top : r.topLevel) {
      auto it = r.windows.find(top);
      if (it != r.windows.end() && it->second->parent == hwnd) owned.push_back(top);
    }
  }
  for (HWND o : owned) DestroyTree(o);
  if (w->widget) w->widget->hide();
  SendMessage(hwnd, WM_DESTROY, 0, 0);
  // Looked up afresh because the WM_DESTROY handler has run and may have changed the children. The
  // list is copied because each child removes itself from this window's own list as it goes.
  std::vector<HWND> children = FindWindowObject(hwnd) ? FindWindowObject(hwnd)->children : std::vector<HWND>();
  for (HWND child : children) DestroyTree(child);
  // Timers, focus, pointer, painting and scroll bar state are dropped while the handle is still
  // live, before WM_NCDESTROY, the last message sent here.
  detail::KillWindowTimers(hwnd);
  detail::FocusWindowDestroyed(hwnd);
  detail::ForgetPointer(hwnd);
  detail::ForgetPainting(hwnd);
  detail::ForgetWindowScrollBars(hwnd);
  SendMessage(hwnd, WM_NCDESTROY, 0, 0);

  Registry& r = TheRegistry();
  std::unique_ptr<Window> gone;
  {
    std::lock_guard lock(r.mutex);
    auto it = r.windows.find(hwnd);
    if (it == r.windows.end()) return;
    // Ownership moves out of the map so that the object outlives the lock: its widget is deleted
    // below with the mutex free, and by then the handle no longer resolves.
    gone = std::move(it->second);
    r.windows.erase(it);
    if (r.foundHandle_ == hwnd) r.foundHandle_ = nullptr;
    std::erase(r.topLevel, hwnd);
    if (gone->parent) {
      auto parent = r.windows.find(gone->parent);
      if (parent != r.windows.end()) std::erase(parent->second->children, hwnd);
    }
  }
  detail::DeleteWidget(*gone);
}

// Shared by RegisterClass, which passes an empty factory, and RegisterWidgetClass. Returns 0 for a
// missing name or procedure and for a name already taken in any case, so "Edit" blocks "EDIT".
ATOM AddClass(const WNDCLASS* windowClass, WidgetFactory factory) {
  if (!windowClass || !windowClass->lpszClassName || !*windowClass->lpszClassName) return 0;
  if (!windowClass->lpfnWndProc) return 0;
  Registry& r = TheRegistry();
  std::lock_guard lock(r.mutex);
  if (FindClass(r, windowClass->lpszClassName)) return 0;
  WindowClass c;
  c.record = *windowClass;
  c.name = windowClass->lpszClassName;
  c.record.lpszClassName = nullptr;
  // Atoms follow registration order: the first class gets 0xC000 and the third 0xC002. They stay
  // unique because classes are never removed.
  c.atom = static_cast<ATOM>(0xC000 + r.classes.size());
  c.factory = std::move(factory);
  r.classes.push_back(c);
  return c.atom;
}

}  // namespace

// A handle that names no window gives null before the thread check, so only a live window that
// belongs to another thread can trip it.
Window* FindWindowObject(HWND hwnd) {
  Window* w;
  {
    Registry& r = TheRegistry();
    std::lock_guard lock(r.mutex);
    w = FindLocked(r, hwnd);
    if (!w) return nullptr;
  }
  // The object may go at any moment on its own thread: no other thread may hold it.
  detail::RequireWindowThread(w->thread, "a window call");
  return w;
}

ATOM RegisterWidgetClass(const WNDCLASS* windowClass, WidgetFactory factory) {
  return AddClass(windowClass, std::move(factory));
}

// Returns a copy, so the caller can create or destroy windows while walking it; a handle in it may
// be dead by the time it is reached.
std::vector<HWND> TopLevelWindows() {
  Registry& r = TheRegistry();
  std::lock_guard lock(r.mutex);
  return r.topLevel;
}

namespace detail {

// The result includes the window itself. A window without WS_CHILD gets the whole top-level list,
// whoever owns it.
std::vector<HWND> Siblings(HWND hwnd) {
  Registry& r = TheRegistry();
  std::lock_guard lock(r.mutex);
  auto it = r.windows.find(hwnd);
  if (it == r.windows.end()) return {};
  Window* w = it->second.get();
  if (!(w->style & WS_CHILD)) return r.topLevel;
  auto parent = r.windows.find(w->parent);
  return parent == r.windows.end() ? std::vector<HWND>() : parent->second->children;
}

// Changes only the order in the table; SetWindowPos restacks the widgets when this returns true.
// With children A, B, C, moving C after A gives A, C, B. HWND_TOPMOST and HWND_NOTOPMOST act like
// HWND_TOP, as no separate topmost band is kept.
bool MoveInZOrder(HWND hwnd, HWND insertAfter) {
  Registry& r = TheRegistry();
  std::lock_guard lock(r.mutex);
  auto it = r.windows.find(hwnd);
  if (it == r.windows.end()) return false;
  Window* w = it->second.get();
  std::vector<HWND>* list = &r.topLevel;
  if (w->style & WS_CHILD) {
    auto parent = r.windows.find(w->parent);
    if (parent == r.windows.end()) return false;
    list = &parent->second->children;
  }
  if (insertAfter == hwnd) return true;
  // Worked out on a copy, so an insertAfter that is not a sibling returns false and leaves the
  // real order as it was.
  std::vector<HWND> order = *list;
  std::erase(order, hwnd);
  if (insertAfter == HWND_TOP || insertAfter == HWND_TOPMOST || insertAfter == HWND_NOTOPMOST) {
    order.insert(order.begin(), hwnd);
  } else if (insertAfter == HWND_BOTTOM) {
    order.push_back(hwnd);
  } else {
    auto at = std::find(order.begin(), order.end(), insertAfter);
    if (at == order.end()) return false;
    order.insert(at + 1, hwnd);
  }
  *list = std::move(order);
  return true;
}

// Moves the handle between lists and sets the parent field; it sends no message and touches no
// widget. The WS_CHILD style picks the list on both sides, not whether newParent is null. The
// window arrives on top of its new siblings.
void Reparent(HWND hwnd, HWND newParent) {
  Registry& r = TheRegistry();
  std::lock_guard lock(r.mutex);
  auto it = r.windows.find(hwnd);
  if (it == r.windows.end()) return;
  Window* w = it->second.get();
  if (w->style & WS_CHILD) {
    auto parent = r.windows.find(w->parent);
    if (parent != r.windows.end()) std::erase(parent->second->children, hwnd);
  } else {
    std::erase(r.topLevel, hwnd);
  }
  w->parent = newParent;
  if (w->style & WS_CHILD) {
    auto parent = r.windows.find(newParent);
    if (parent != r.windows.end()) parent->second->children.insert(parent->second->children.begin(), hwnd);
  } else {
    r.topLevel.insert(r.topLevel.begin(), hwnd);
  }
}

// Copies both values in one locked step, so the caller can use the procedure after the lock is
// released. The outputs are left untouched when it returns false.
bool WindowTarget(HWND hwnd, DWORD* thread, WNDPROC* proc) {
  Registry& r = TheRegistry();
  std::lock_guard lock(r.mutex);
  Window* w = FindLocked(r, hwnd);
  if (!w) return false;
  *thread = w->thread;
  *proc = w->proc;
  return true;
}

Window* OwnWindowOrThread(HWND hwnd, DWORD* thread) {
  Registry& r = TheRegistry();
  std::lock_guard lock(r.mutex);
  Window* w = FindLocked(r, hwnd);
  *thread = w ? w->thread : 0;
  if (!w) return nullptr;
  // Only the owner destroys the window: the object stays valid for it after the lock.
  return w->thread == GetCurrentThreadId() ? w : nullptr;
}

}  // namespace detail

}  // namespace platform

using platform::FindWindowObject;
using platform::Window;

ATOM RegisterClass(const WNDCLASS* windowClass) { return platform::AddClass(windowClass, {}); }

HWND CreateWindowEx(DWORD exStyle, LPCSTR className, LPCSTR windowName, DWORD style, int x, int y, int width,
                    int height, HWND parent, HMENU menuOrId, HINSTANCE instance, LPVOID param) {
  platform::Registry& r = platform::TheRegistry();
  platform::detail::EnsureThreadQueue();
  auto window = std::make_unique<Window>();
  platform::WidgetFactory factory;
  {
    // First locked step: the class fields are copied into the window, since the class pointer is
    // not valid after the lock. An unknown class, a dead parent or a child without a parent fails
    // here, before anything is entered in the table.
    std::lock_guard lock(r.mutex);
    const platform::WindowClass* c = platform::FindClass(r, className ? className : "");
    if (!c) return nullptr;
    if (parent && !r.windows.count(parent)) return nullptr;
    if ((style & WS_CHILD) && !parent) return nullptr;
    window->className = c->name;
    window->classStyle = c->record.style;
    window->classBackground = c->record.hbrBackground;
    window->proc = c->record.lpfnWndProc;
    window->hasBackingImage = !c->factory;
    factory = c->factory;
  }
  // CW_USEDEFAULT counts as 0 for sizes as well as positions: x default with width 200 gives a
  // rectangle from 0 to 200.
  auto coordinate = [](int v) { return v == CW_USEDEFAULT ? 0 : v; };
  // Made hidden; WS_VISIBLE is applied once WM_CREATE has succeeded.
  window->style = style & ~WS_VISIBLE;
  window->exStyle = exStyle;
  window->parent = parent;
  // The menuOrId argument serves two purposes; it is a control id only for a child window.
  window->id = (style & WS_CHILD) ? reinterpret_cast<UINT_PTR>(menuOrId) : 0;
  window->text = windowName ? windowName : "";
  window->instance = instance;
  window->thread = platform::GetCurrentThreadId();
  window->rect = RECT{coordinate(x), coordinate(y), coordinate(x) + coordinate(width),
                      coordinate(y) + coordinate(height)};

  HWND hwnd;
  Window* created = nullptr;
  {
    std::lock_guard lock(r.mutex);
    r.lastHandle += 4;
    hwnd = reinterpret_cast<HWND>(r.lastHandle);
    window->handle = hwnd;
    if (style & WS_CHILD) {
      // A new child goes to the bottom of its siblings, whereas a new top-level window goes on
      // top.
      r.windows.at(parent)->children.push_back(hwnd);
    } else {
      r.topLevel.insert(r.topLevel.begin(), hwnd);
    }
    Window* made = window.get();
    r.windows.emplace(hwnd, std::move(window));
    created = made;
  }
  // Runs with the lock released, so a factory may use window calls, and with the handle already in
  // the table, so those calls find the window.
  platform::detail::CreateWidget(*created, factory);

  CREATESTRUCT create;
  create.lpCreateParams = param;
  create.hInstance = instance;
  create.hMenu = menuOrId;
  create.hwndParent = parent;
  create.x = coordinate(x);
  create.y = coordinate(y);
  create.cx = coordinate(width);
  create.cy = coordinate(height);
  // Carries the style as asked for, WS_VISIBLE included, although the window itself is still
  // hidden at this point.
  create.style = static_cast<LONG>(style);
  create.lpszName = windowName;
  create.lpszClass = className;
  create.dwExStyle = exStyle;
  LPARAM createParam = reinterpret_cast<LPARAM>(&create);
  // A zero from WM_NCCREATE ends creation without WM_CREATE being sent; from WM_CREATE only -1
  // does. A refused window still goes through full destruction, so its procedure also sees
  // WM_DESTROY and WM_NCDESTROY.
  if (!SendMessage(hwnd, WM_NCCREATE, 0, createParam) || SendMessage(hwnd, WM_CREATE, 0, createParam) == -1) {
    DestroyWindow(hwnd);
    return nullptr;
  }
  // Creation may succeed and a handler still destroy the window, so the handle is tested after
  // each group of messages, and the caller gets null instead of a dead handle.
  if (!IsWindow(hwnd)) return nullptr;
  platform::detail::SendSizeAndMove(hwnd);
  if ((style & WS_VISIBLE) && IsWindow(hwnd)) ShowWindow(hwnd, SW_SHOW);
  return IsWindow(hwnd) ? hwnd : nullptr;
}

HWND CreateWindow(LPCSTR className, LPCSTR windowName, DWORD style, int x, int y, int width, int height, HWND parent,
                  HMENU menuOrId, HINSTANCE instance, LPVOID param) {
  return CreateWindowEx(0, className, windowName, style, x, y, width, height, parent, menuOrId, instance, param);
}

BOOL DestroyWindow(HWND hwnd) {
  Window* w = FindWindowObject(hwnd);
  if (!w || w->thread != platform::GetCurrentThreadId() || w->destroying) return FALSE;
  platform::DestroyTree(hwnd);
  return TRUE;
}

// Uses WindowTarget instead of FindWindowObject, so any thread may ask. It stays true during
// WM_DESTROY and WM_NCDESTROY.
BOOL IsWindow(HWND hwnd) {
  DWORD thread = 0;
  WNDPROC proc = nullptr;
  return platform::detail::WindowTarget(hwnd, &thread, &proc) ? TRUE : FALSE;
}

// Climbs the parent chain, so it matches at any depth. The climb stops at the first window without
// WS_CHILD: an owner does not count as a parent, nor a window as its own child.
BOOL IsChild(HWND parent, HWND hwnd) {
  for (Window* w = FindWindowObject(hwnd); w && (w->style & WS_CHILD); w = FindWindowObject(w->parent)) {
    if (w->parent == parent) return TRUE;
  }
  return FALSE;
}

HWND GetParent(HWND hwnd) {
  Window* w = FindWindowObject(hwnd);
  return w ? w->parent : nullptr;
}

int GetDlgCtrlID(HWND hwnd) {
  Window* w = FindWindowObject(hwnd);
  return w && (w->style & WS_CHILD) ? static_cast<int>(w->id) : 0;
}

// Searches direct children only; when ids repeat, the topmost match in Z order wins.
HWND GetDlgItem(HWND parent, int id) {
  Window* w = FindWindowObject(parent);
  if (!w) return nullptr;
  for (HWND child : w->children) {
    if (GetDlgCtrlID(child) == id) return child;
  }
  return nullptr;
}

// Truncates to fit and always terminates: a size of 4 with "Button" stores "But" and returns 3.
int GetClassName(HWND hwnd, LPSTR buffer, int size) {
  Window* w = FindWindowObject(hwnd);
  if (!w || !buffer || size <= 0) return 0;
  int n = std::min(static_cast<int>(w->className.size()), size - 1);
  std::memcpy(buffer, w->className.data(), static_cast<std::size_t>(n));
  buffer[n] = '\0';
  return n;
}

LONG GetWindowLong(HWND hwnd, int index) { return static_cast<LONG>(GetWindowLongPtr(hwnd, index)); }

LONG SetWindowLong(HWND hwnd, int index, LONG value) {
  return static_cast<LONG>(SetWindowLongPtr(hwnd, index, static_cast<LONG_PTR>(value)));
}

LONG_PTR GetWindowLongPtr(HWND hwnd, int index) {
  Window* w = FindWindowObject(hwnd);
  if (!w) return 0;
  switch (index) {
    case GWLP_WNDPROC: return reinterpret_cast<LONG_PTR>(w->proc);
    case GWLP_HINSTANCE: return reinterpret_cast<LONG_PTR>(w->instance);
    case GWLP_HWNDPARENT: return reinterpret_cast<LONG_PTR>(w->parent);
    case GWLP_ID: return static_cast<LONG_PTR>(w->id);
    // The cast through LONG makes a style with its top bit set, such as WS_POPUP, come back
    // negative, the same value GetWindowLong gives.
    case GWL_STYLE: return static_cast<LONG_PTR>(static_cast<LONG>(w->style));
    case GWL_EXSTYLE: return static_cast<LONG_PTR>(static_cast<LONG>(w->exStyle));
    case GWLP_USERDATA: return w->userData;
  }
  return 0;
}

// Styles are changed with messages around the write and need the window's own thread. The other
// indexes are written under the lock without a message, as other threads read the procedure. An
// index not handled here changes nothing and returns 0.
LONG_PTR SetWindowLongPtr(HWND hwnd, int index, LONG_PTR value) {
  if (index == GWL_STYLE || index == GWL_EXSTYLE) {
    Window* w = FindWindowObject(hwnd);
    if (!w) return 0;
    DWORD& field = index == GWL_STYLE ? w->style : w->exStyle;
    STYLESTRUCT change{field, static_cast<DWORD>(value)};
    SendMessage(hwnd, WM_STYLECHANGING, static_cast<WPARAM>(index), reinterpret_cast<LPARAM>(&change));
    if (!(w = FindWindowObject(hwnd))) return 0;
    // The WM_STYLECHANGING handler may have edited change.styleNew or set the style itself, so the
    // old value is read again just before the write.
    DWORD& current = index == GWL_STYLE ? w->style : w->exStyle;
    LONG_PTR old = static_cast<LONG_PTR>(static_cast<LONG>(current));
    change.styleOld = current;
    current = change.styleNew;
    platform::detail::StyleChanged(*w, change.styleOld, index == GWL_STYLE);
    SendMessage(hwnd, WM_STYLECHANGED, static_cast<WPARAM>(index), reinterpret_cast<LPARAM>(&change));
    return old;
  }
  platform::Registry& r = platform::TheRegistry();
  std::lock_guard lock(r.mutex);
  auto it = r.windows.find(hwnd);
  if (it == r.windows.end()) return 0;
  Window* w = it->second.get();
  LONG_PTR old = 0;
  switch (index) {
    case GWLP_WNDPROC:
      old = reinterpret_cast<LONG_PTR>(w->proc);
      // A null procedure is ignored, though the current one is still returned.
      if (value) w->proc = reinterpret_cast<WNDPROC>(value);
      break;
    case GWLP_ID:
      old = static_cast<LONG_PTR>(w->id);
      w->id = static_cast<UINT_PTR>(value);
      break;
    case GWLP_USERDATA:
      old = w->userData;
      w->userData = value;
      break;
  }
  return old;
}

// The text travels as WM_SETTEXT, so the window procedure decides; DefWindowProc stores it. Null
// text is sent as an empty string.
BOOL SetWindowText(HWND hwnd, LPCSTR text) {
  return IsWindow(hwnd) && SendMessage(hwnd, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(text ? text : "")) != 0;
}

int GetWindowText(HWND hwnd, LPSTR buffer, int size) {
  if (!buffer || size <= 0) return 0;
  // Terminated beforehand, so the caller reads an empty string when the procedure does not fill
  // the buffer.
  buffer[0] = '\0';
  return static_cast<int>(SendMessage(hwnd, WM_GETTEXT, static_cast<WPARAM>(size), reinterpret_cast<LPARAM>(buffer)));
}

int GetWindowTextLength(HWND hwnd) { return static_cast<int>(SendMessage(hwnd, WM_GETTEXTLENGTH, 0, 0)); }

DWORD GetWindowThreadProcessId(HWND hwnd, DWORD* processId) {
  DWORD thread = 0;
  WNDPROC proc = nullptr;
  if (!platform::detail::WindowTarget(hwnd, &thread, &proc)) return 0;
  if (processId) *processId = static_cast<DWORD>(getpid());
  return thread;
}

LRESULT DefWindowProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
  Window* w = FindWindowObject(hwnd);
  if (!w) return 0;
  switch (message) {
    case WM_NCCREATE:
      // CreateWindowEx takes 0 as a refusal, so this message needs its own answer; WM_CREATE can
      // fall through to 0, which means go on.
      return TRUE;
    case WM_CLOSE:
      // The window object is gone after this call, so nothing below may use w.
      DestroyWindow(hwnd);
      return 0;
    case WM_SETTEXT:
      w->text = lParam ? reinterpret_cast<LPCSTR>(lParam) : "";
      platform::detail::TextChanged(*w);
      return TRUE;
    case WM_PAINT:
    case WM_ERASEBKGND:
    case WM_SETREDRAW:
      return platform::detail::DefaultPaintMessage(hwnd, message, wParam, lParam);
    case WM_NCHITTEST:
      return platform::detail::DefaultHitTest(hwnd, lParam);
    case WM_NCLBUTTONDOWN:
    case WM_NCLBUTTONDBLCLK:
      if (w->hasBackingImage && (wParam == static_cast<WPARAM>(HTHSCROLL) || wParam == static_cast<WPARAM>(HTVSCROLL))) {
        platform::detail::PressWindowScrollBar(hwnd, wParam, lParam);
      }
      return 0;
    case WM_SYSCOMMAND:
      // The low four bits are not part of the command: 0xF063 masks to 0xF060, SC_CLOSE. Sending
      // WM_CLOSE lets the window decline to close.
      if ((wParam & 0xFFF0) == SC_CLOSE) SendMessage(hwnd, WM_CLOSE, 0, 0);
      return 0;
    case WM_WINDOWPOSCHANGED: {
      const auto* pos = reinterpret_cast<const WINDOWPOS*>(lParam);
      // After a position change, WM_SIZE and WM_MOVE come from here, so a procedure that keeps
      // WM_WINDOWPOSCHANGED to itself gets neither. The flags tell what really changed, as
      // SetWindowPos and FrameChanged fill them in.
      if (pos && !(pos->flags & SWP_NOSIZE)) {
        RECT client;
        GetClientRect(hwnd, &client);
        SendMessage(hwnd, WM_SIZE, IsIconic(hwnd) ? SIZE_MINIMIZED : (IsZoomed(hwnd) ? SIZE_MAXIMIZED : SIZE_RESTORED),
                    MAKELPARAM(static_cast<WORD>(client.right), static_cast<WORD>(client.bottom)));
      }
      if (pos && !(pos->flags & SWP_NOMOVE)) {
        POINT origin{0, 0};
        // Mapping the client origin gives WM_MOVE the client corner, not the window corner:
        // relative to the parent's client area for a child, on the screen otherwise.
        MapWindowPoints(hwnd, (GetWindowLong(hwnd, GWL_STYLE) & WS_CHILD) ? GetParent(hwnd) : nullptr, &origin, 1);
        SendMessage(hwnd, WM_MOVE, 0, MAKELPARAM(static_cast<WORD>(origin.x), static_cast<WORD>(origin.y)));
      }
      return 0;
    }
    case WM_GETTEXT: {
      auto* buffer = reinterpret_cast<LPSTR>(lParam);
      if (!buffer || wParam == 0) return 0;
      // wParam counts the terminator: with 5, the text "Window" yields "Wind" and a result of 4.
      std::size_t n = std::min(w->text.size(), static_cast<std::size_t>(wParam) - 1);
      std::memcpy(buffer, w->text.data(), n);
      buffer[n] = '\0';
      return static_cast<LRESULT>(n);
    }
    case WM_GETTEXTLENGTH:
      return static_cast<LRESULT>(w->text.size());
  }
  return 0;
}

LRESULT CallWindowProc(WNDPROC proc, HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
  return proc ? proc(hwnd, message, wParam, lParam) : 0;
}
