#include "platform/win/window.h"

#include <algorithm>
#include <cstring>
#include <memory>
#include <mutex>
#include <unordered_map>

#include <unistd.h>

#include "platform/core/cstring.h"
#include "platform/sys/threads.h"
#include "platform/win/message_queue.h"

namespace platform {

namespace {

struct WindowClass {
  WNDCLASS record;
  std::string name;
  ATOM atom = 0;
};

// Every live window and every registered class. The lock guards the maps and the fields that
// other threads read (thread, proc); a window's procedure is never called under it.
struct Registry {
  std::mutex mutex;
  std::unordered_map<HWND, std::unique_ptr<Window>> windows;
  std::vector<WindowClass> classes;
  std::uintptr_t lastHandle = 0x1000;
};

Registry& TheRegistry() {
  static Registry registry;
  return registry;
}

const WindowClass* FindClass(Registry& r, std::string_view name) {
  for (const WindowClass& c : r.classes) {
    if (CompareNoCase(c.name, name) == 0) return &c;
  }
  return nullptr;
}

// Sends WM_DESTROY to the window, destroys its children, sends WM_NCDESTROY and forgets it.
void DestroyTree(HWND hwnd) {
  Window* w = FindWindowObject(hwnd);
  if (!w || w->destroying) return;
  w->destroying = true;
  SendMessage(hwnd, WM_DESTROY, 0, 0);
  std::vector<HWND> children = FindWindowObject(hwnd) ? FindWindowObject(hwnd)->children : std::vector<HWND>();
  for (HWND child : children) DestroyTree(child);
  SendMessage(hwnd, WM_NCDESTROY, 0, 0);

  Registry& r = TheRegistry();
  std::unique_ptr<Window> gone;
  {
    std::lock_guard lock(r.mutex);
    auto it = r.windows.find(hwnd);
    if (it == r.windows.end()) return;
    gone = std::move(it->second);
    r.windows.erase(it);
    if (gone->parent) {
      auto parent = r.windows.find(gone->parent);
      if (parent != r.windows.end()) std::erase(parent->second->children, hwnd);
    }
  }
}

}  // namespace

Window* FindWindowObject(HWND hwnd) {
  Registry& r = TheRegistry();
  std::lock_guard lock(r.mutex);
  auto it = r.windows.find(hwnd);
  return it == r.windows.end() ? nullptr : it->second.get();
}

namespace detail {

bool WindowTarget(HWND hwnd, DWORD* thread, WNDPROC* proc) {
  Registry& r = TheRegistry();
  std::lock_guard lock(r.mutex);
  auto it = r.windows.find(hwnd);
  if (it == r.windows.end()) return false;
  *thread = it->second->thread;
  *proc = it->second->proc;
  return true;
}

}  // namespace detail

}  // namespace platform

using platform::FindWindowObject;
using platform::Window;

ATOM RegisterClass(const WNDCLASS* windowClass) {
  if (!windowClass || !windowClass->lpszClassName || !*windowClass->lpszClassName) return 0;
  if (!windowClass->lpfnWndProc) return 0;
  platform::Registry& r = platform::TheRegistry();
  std::lock_guard lock(r.mutex);
  if (platform::FindClass(r, windowClass->lpszClassName)) return 0;
  platform::WindowClass c;
  c.record = *windowClass;
  c.name = windowClass->lpszClassName;
  c.record.lpszClassName = nullptr;
  c.atom = static_cast<ATOM>(0xC000 + r.classes.size());
  r.classes.push_back(c);
  return c.atom;
}

HWND CreateWindowEx(DWORD exStyle, LPCSTR className, LPCSTR windowName, DWORD style, int x, int y, int width,
                    int height, HWND parent, HMENU menuOrId, HINSTANCE instance, LPVOID param) {
  platform::Registry& r = platform::TheRegistry();
  platform::detail::EnsureThreadQueue();
  auto window = std::make_unique<Window>();
  {
    std::lock_guard lock(r.mutex);
    const platform::WindowClass* c = platform::FindClass(r, className ? className : "");
    if (!c) return nullptr;
    if (parent && !r.windows.count(parent)) return nullptr;
    if ((style & WS_CHILD) && !parent) return nullptr;
    window->className = c->name;
    window->proc = c->record.lpfnWndProc;
  }
  auto coordinate = [](int v) { return v == CW_USEDEFAULT ? 0 : v; };
  window->style = style;
  window->exStyle = exStyle;
  window->parent = parent;
  window->id = (style & WS_CHILD) ? reinterpret_cast<UINT_PTR>(menuOrId) : 0;
  window->text = windowName ? windowName : "";
  window->instance = instance;
  window->thread = platform::GetCurrentThreadId();
  window->rect = RECT{coordinate(x), coordinate(y), coordinate(x) + coordinate(width),
                      coordinate(y) + coordinate(height)};

  HWND hwnd;
  {
    std::lock_guard lock(r.mutex);
    r.lastHandle += 4;
    hwnd = reinterpret_cast<HWND>(r.lastHandle);
    window->handle = hwnd;
    if (parent) r.windows.at(parent)->children.push_back(hwnd);
    r.windows.emplace(hwnd, std::move(window));
  }

  CREATESTRUCT create;
  create.lpCreateParams = param;
  create.hInstance = instance;
  create.hMenu = menuOrId;
  create.hwndParent = parent;
  create.x = coordinate(x);
  create.y = coordinate(y);
  create.cx = coordinate(width);
  create.cy = coordinate(height);
  create.style = static_cast<LONG>(style);
  create.lpszName = windowName;
  create.lpszClass = className;
  create.dwExStyle = exStyle;
  LPARAM createParam = reinterpret_cast<LPARAM>(&create);
  if (!SendMessage(hwnd, WM_NCCREATE, 0, createParam) || SendMessage(hwnd, WM_CREATE, 0, createParam) == -1) {
    DestroyWindow(hwnd);
    return nullptr;
  }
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

BOOL IsWindow(HWND hwnd) { return FindWindowObject(hwnd) != nullptr; }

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

HWND GetDlgItem(HWND parent, int id) {
  Window* w = FindWindowObject(parent);
  if (!w) return nullptr;
  for (HWND child : w->children) {
    if (GetDlgCtrlID(child) == id) return child;
  }
  return nullptr;
}

int GetClassName(HWND hwnd, LPSTR buffer, int size) {
  Window* w = FindWindowObject(hwnd);
  if (!w || !buffer || size <= 0) return 0;
  int n = std::min(static_cast<int>(w->className.size()), size - 1);
  std::memcpy(buffer, w->className.data(), static_cast<std::size_t>(n));
  buffer[n] = '\0';
  return n;
}

LONG GetWindowLong(HWND hwnd, int index) { return static_cast<LONG>(GetWindowLongPtr(hwnd, index)); }

LONG_PTR GetWindowLongPtr(HWND hwnd, int index) {
  Window* w = FindWindowObject(hwnd);
  if (!w) return 0;
  switch (index) {
    case GWLP_WNDPROC: return reinterpret_cast<LONG_PTR>(w->proc);
    case GWLP_HINSTANCE: return reinterpret_cast<LONG_PTR>(w->instance);
    case GWLP_HWNDPARENT: return reinterpret_cast<LONG_PTR>(w->parent);
    case GWLP_ID: return static_cast<LONG_PTR>(w->id);
    case GWL_STYLE: return static_cast<LONG_PTR>(static_cast<LONG>(w->style));
    case GWL_EXSTYLE: return static_cast<LONG_PTR>(static_cast<LONG>(w->exStyle));
    case GWLP_USERDATA: return w->userData;
  }
  return 0;
}

LONG_PTR SetWindowLongPtr(HWND hwnd, int index, LONG_PTR value) {
  platform::Registry& r = platform::TheRegistry();
  std::lock_guard lock(r.mutex);
  auto it = r.windows.find(hwnd);
  if (it == r.windows.end()) return 0;
  Window* w = it->second.get();
  LONG_PTR old = 0;
  switch (index) {
    case GWLP_WNDPROC:
      old = reinterpret_cast<LONG_PTR>(w->proc);
      if (value) w->proc = reinterpret_cast<WNDPROC>(value);
      break;
    case GWLP_ID:
      old = static_cast<LONG_PTR>(w->id);
      w->id = static_cast<UINT_PTR>(value);
      break;
    case GWL_STYLE:
      old = static_cast<LONG_PTR>(static_cast<LONG>(w->style));
      w->style = static_cast<DWORD>(value);
      break;
    case GWL_EXSTYLE:
      old = static_cast<LONG_PTR>(static_cast<LONG>(w->exStyle));
      w->exStyle = static_cast<DWORD>(value);
      break;
    case GWLP_USERDATA:
      old = w->userData;
      w->userData = value;
      break;
  }
  return old;
}

BOOL SetWindowText(HWND hwnd, LPCSTR text) {
  return IsWindow(hwnd) && SendMessage(hwnd, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(text ? text : "")) != 0;
}

int GetWindowText(HWND hwnd, LPSTR buffer, int size) {
  if (!buffer || size <= 0) return 0;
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
      return TRUE;
    case WM_CLOSE:
      DestroyWindow(hwnd);
      return 0;
    case WM_SETTEXT:
      w->text = lParam ? reinterpret_cast<LPCSTR>(lParam) : "";
      return TRUE;
    case WM_GETTEXT: {
      auto* buffer = reinterpret_cast<LPSTR>(lParam);
      if (!buffer || wParam == 0) return 0;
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
