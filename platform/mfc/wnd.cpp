/*
 * Connects window handles with CWnd objects and sends each window's messages to its object.
 * CreateEx names the object in creating, and the window's first message lets FrameworkWindowProc
 * attach it; a window of another class is subclassed afterwards. From then on the permanent map
 * finds the object for each message, until WM_NCDESTROY detaches it. Handles without an object get
 * a temporary one from FromHandle. Each map has its own mutex, which guards the map but not the
 * objects it points to.
 */
#include "platform/mfc/wnd.h"

#include <algorithm>
#include <memory>
#include <mutex>
#include <unordered_map>
#include <vector>

#include "platform/mfc/user_exception.h"
#include "platform/mfc/win_app.h"

namespace {

constexpr const char* kFrameworkClass = "SkorvelanFrameworkWindow";

struct PermanentMap {
  std::mutex mutex;
  std::unordered_map<HWND, CWnd*> objects;
};

PermanentMap& ThePermanentMap() {
  // Built on first use, so it is ready for whichever static object asks first.
  static PermanentMap map;
  return map;
}

// Temporary objects for handles without an attached object; each is dropped once its window
// is gone.
struct TemporaryMap {
  std::mutex mutex;
  std::unordered_map<HWND, std::unique_ptr<CWnd>> objects;
};

TemporaryMap& TheTemporaryMap() {
  static TemporaryMap map;
  return map;
}

// The object whose CreateEx is running on this thread: it takes the first message of the new
// window.
thread_local CWnd* creating = nullptr;

void RegisterFrameworkClass() {
  // The static's initialiser runs once, so later calls register nothing.
  static const bool registered = [] {
    WNDCLASS c;
    c.lpfnWndProc = FrameworkWindowProc;
    c.lpszClassName = kFrameworkClass;
    return RegisterClass(&c) != 0;
  }();
  (void)registered;
}

}  // namespace

LRESULT FrameworkWindowProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
  CWnd* wnd = CWnd::FromHandlePermanent(hwnd);
  // An unknown handle is taken for the window being created only while that object has none yet.
  if (!wnd && creating && !creating->m_hWnd) {
    wnd = creating;
    // Cleared at once, so a window created from within this one's first messages isn't claimed by
    // the same object.
    creating = nullptr;
    wnd->Attach(hwnd);
  }
  if (!wnd) return ::DefWindowProc(hwnd, message, wParam, lParam);

  LRESULT result = 0;
  try {
    result = wnd->WindowProc(message, wParam, lParam);
  } catch (CException& e) {
    // The operation is abandoned; the application decides what the user is told.
    MSG msg;
    msg.hwnd = hwnd;
    msg.message = message;
    msg.wParam = wParam;
    msg.lParam = lParam;
    CWinApp* app = AfxGetApp();
    result = app ? app->ProcessWndProcException(&e, &msg) : (message == WM_CREATE ? -1 : 0);
  }
  // The order matters: the main window pointer is cleared while wnd can still be compared, and
  // PostNcDestroy comes last because it may delete the object. After it only the local result is
  // used.
  if (message == WM_NCDESTROY) {
    CWinApp* app = AfxGetApp();
    if (app && app->m_pMainWnd == wnd) {
      app->m_pMainWnd = nullptr;
      PostQuitMessage(0);
    }
    // Dropped with the window, so the object carries no old procedure over to another one.
    wnd->m_pfnSuper = nullptr;
    wnd->Detach();
    wnd->PostNcDestroy();
  }
  return result;
}

CWnd::~CWnd() {
  if (!m_hWnd) return;
  // A subclassed window gets its procedure back and lives on: this call already detaches, so
  // Detach below returns null and nothing is destroyed.
  if (m_pfnSuper) UnsubclassWindow();
  // Detached before destruction, so the window's last messages find no object instead of one that
  // is half destroyed.
  HWND hwnd = Detach();
  if (IsWindow(hwnd)) ::DestroyWindow(hwnd);
}

CWnd* CWnd::FromHandlePermanent(HWND hwnd) {
  PermanentMap& map = ThePermanentMap();
  std::lock_guard lock(map.mutex);
  auto it = map.objects.find(hwnd);
  return it == map.objects.end() ? nullptr : it->second;
}

CWnd* CWnd::FromHandle(HWND hwnd) {
  if (!hwnd) return nullptr;
  if (CWnd* permanent = FromHandlePermanent(hwnd)) return permanent;
  TemporaryMap& map = TheTemporaryMap();
  // Declared outside the locked block, so the dropped objects are deleted after the mutex is
  // released.
  std::vector<std::unique_ptr<CWnd>> dead;
  CWnd* found = nullptr;
  {
    std::lock_guard lock(map.mutex);
    // Each lookup that gets this far first clears out objects of vanished windows, so a reused
    // handle value is less likely to meet an old object.
    for (auto it = map.objects.begin(); it != map.objects.end();) {
      if (!IsWindow(it->first)) {
        it->second->m_hWnd = nullptr;  // a temporary never destroys its window
        dead.push_back(std::move(it->second));
        it = map.objects.erase(it);
      } else {
        ++it;
      }
    }
    if (IsWindow(hwnd)) {
      // Repeated calls for a living window give the same object, which the map owns; callers must
      // not delete it.
      std::unique_ptr<CWnd>& slot = map.objects[hwnd];
      if (!slot) {
        slot = std::make_unique<CWnd>();
        slot->m_hWnd = hwnd;
      }
      found = slot.get();
    }
  }
  return found;
}

BOOL CWnd::ModifyStyle(DWORD remove, DWORD add, UINT flags) {
  DWORD old = GetStyle();
  // A bit in both remove and add ends up set: old 5, remove 4, add 2 gives 3.
  DWORD style = (old & ~remove) | add;
  if (style == old) return FALSE;
  ::SetWindowLong(m_hWnd, GWL_STYLE, static_cast<LONG>(style));
  // The added flags make the zero position and size count for nothing; only the caller's flags
  // take effect.
  if (flags) ::SetWindowPos(m_hWnd, nullptr, 0, 0, 0, 0, flags | SWP_NOSIZE | SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
  return TRUE;
}

BOOL CWnd::ModifyStyleEx(DWORD remove, DWORD add, UINT flags) {
  DWORD old = GetExStyle();
  DWORD style = (old & ~remove) | add;
  // FALSE means that the bits were already as asked, so no window call was made.
  if (style == old) return FALSE;
  ::SetWindowLong(m_hWnd, GWL_EXSTYLE, static_cast<LONG>(style));
  if (flags) ::SetWindowPos(m_hWnd, nullptr, 0, 0, 0, 0, flags | SWP_NOSIZE | SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
  return TRUE;
}

BOOL CWnd::Attach(HWND hwnd) {
  if (m_hWnd || !IsWindow(hwnd)) return FALSE;
  PermanentMap& map = ThePermanentMap();
  std::lock_guard lock(map.mutex);
  // One handle has one object: a handle already in the map keeps its entry, and this object stays
  // without a window.
  if (!map.objects.emplace(hwnd, this).second) return FALSE;
  m_hWnd = hwnd;
  return TRUE;
}

// Only breaks the link; the window and its procedure stay as they are.
HWND CWnd::Detach() {
  HWND hwnd = m_hWnd;
  if (!hwnd) return nullptr;
  PermanentMap& map = ThePermanentMap();
  std::lock_guard lock(map.mutex);
  map.objects.erase(hwnd);
  m_hWnd = nullptr;
  return hwnd;
}

BOOL CWnd::SubclassWindow(HWND hwnd) {
  // Attached before the procedure is swapped, so the first message through the framework's
  // procedure finds its object.
  if (!Attach(hwnd)) return FALSE;
  LONG_PTR framework = reinterpret_cast<LONG_PTR>(FrameworkWindowProc);
  auto old = reinterpret_cast<WNDPROC>(SetWindowLongPtr(hwnd, GWLP_WNDPROC, framework));
  // If the window already uses the framework's procedure, keeping it here would make DefWindowProc
  // call back into it without end.
  if (old != FrameworkWindowProc) m_pfnSuper = old;
  return TRUE;
}

HWND CWnd::UnsubclassWindow() {
  // Needs m_hWnd, so it comes before Detach.
  if (m_pfnSuper) SetWindowLongPtr(m_hWnd, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(m_pfnSuper));
  m_pfnSuper = nullptr;
  return Detach();
}

BOOL CWnd::CreateEx(DWORD exStyle, LPCTSTR className, LPCTSTR windowName, DWORD style, int x, int y, int width,
                    int height, HWND parent, HMENU idOrMenu, LPVOID param) {
  if (m_hWnd) return FALSE;
  if (!className) {
    RegisterFrameworkClass();
    className = kFrameworkClass;
  }
  CREATESTRUCT cs;
  cs.dwExStyle = exStyle;
  cs.lpszClass = className;
  cs.lpszName = windowName;
  cs.style = static_cast<LONG>(style);
  cs.x = x;
  cs.y = y;
  cs.cx = width;
  cs.cy = height;
  cs.hwndParent = parent;
  cs.hMenu = idOrMenu;
  cs.lpCreateParams = param;
  // May change any field or refuse the window, which is why the creation below reads everything
  // from cs.
  if (!PreCreateWindow(cs)) return FALSE;
  // Creations can nest on a thread; the outer object is put back afterwards, whether or not this
  // one was claimed or created.
  CWnd* outer = creating;
  creating = this;
  HWND hwnd = ::CreateWindowEx(cs.dwExStyle, cs.lpszClass, cs.lpszName, static_cast<DWORD>(cs.style), cs.x, cs.y,
                               cs.cx, cs.cy, cs.hwndParent, cs.hMenu, nullptr, cs.lpCreateParams);
  creating = outer;
  // A window of another class never called the framework's procedure: take it over now.
  if (hwnd && !m_hWnd) SubclassWindow(hwnd);
  return hwnd != nullptr;
}

BOOL CWnd::CreateEx(DWORD exStyle, LPCTSTR className, LPCTSTR windowName, DWORD style, const RECT& rect, CWnd* parent,
                    UINT id, LPVOID param) {
  // The rectangle's edges become a size, and a child's id travels in the menu parameter.
  return CreateEx(exStyle, className, windowName, style, rect.left, rect.top, rect.right - rect.left,
                  rect.bottom - rect.top, platform::SafeHwnd(parent),
                  reinterpret_cast<HMENU>(static_cast<UINT_PTR>(id)), param);
}

BOOL CWnd::PreCreateWindow(CREATESTRUCT&) { return TRUE; }

BOOL CWnd::DestroyWindow() { return m_hWnd ? ::DestroyWindow(m_hWnd) : FALSE; }

LRESULT CWnd::SendMessage(UINT message, WPARAM wParam, LPARAM lParam) {
  return ::SendMessage(m_hWnd, message, wParam, lParam);
}

BOOL CWnd::PostMessage(UINT message, WPARAM wParam, LPARAM lParam) {
  return ::PostMessage(m_hWnd, message, wParam, lParam);
}

// May be a temporary object, when the parent has none attached.
CWnd* CWnd::GetParent() const { return FromHandle(::GetParent(m_hWnd)); }

namespace {

// Objects that only carry a special handle value; they are never attached or destroyed.
struct SpecialHandle : CWnd {
  explicit SpecialHandle(HWND hwnd) { m_hWnd = hwnd; }
  // Cleared so that the base destructor finds no window to detach or destroy.
  ~SpecialHandle() override { m_hWnd = nullptr; }
};

const SpecialHandle top(HWND_TOP);
const SpecialHandle bottom(HWND_BOTTOM);
const SpecialHandle topMost(HWND_TOPMOST);
const SpecialHandle noTopMost(HWND_NOTOPMOST);

}  // namespace

const CWnd& wndTop = top;
const CWnd& wndBottom = bottom;
const CWnd& wndTopMost = topMost;
const CWnd& wndNoTopMost = noTopMost;

int CWnd::GetScrollLimit(int bar) {
  SCROLLINFO info;
  info.fMask = SIF_RANGE | SIF_PAGE;
  if (!::GetScrollInfo(m_hWnd, bar, &info)) return 0;
  // The last position that still shows a full page: range 0 to 99 with page 10 gives 99 - 9 = 90.
  // A page of 0 gives 99, and a page larger than the range gives nMin.
  return std::max(info.nMin, info.nMax - std::max(0, static_cast<int>(info.nPage) - 1));
}

void CWnd::GetWindowText(CString& text) const {
  // One more than the length, for the closing null; an empty title thus still has a buffer.
  std::vector<char> buffer(static_cast<std::size_t>(::GetWindowTextLength(m_hWnd)) + 1);
  int length = ::GetWindowText(m_hWnd, buffer.data(), static_cast<int>(buffer.size()));
  text = CString(buffer.data(), length);
}

BOOL CWnd::PreTranslateMessage(MSG*) { return FALSE; }

LRESULT CWnd::DefWindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
  // A subclassed window's own procedure does the default work, so a control keeps its behaviour.
  if (m_pfnSuper) return ::CallWindowProc(m_pfnSuper, m_hWnd, message, wParam, lParam);
  return ::DefWindowProc(m_hWnd, message, wParam, lParam);
}
