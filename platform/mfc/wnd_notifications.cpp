// The framework's handling of the notifications controls send their parents, with reflection:
// the control's own object sees each one first and may answer it in the parent's place.
#include <vector>

#include "platform/gdi/cdc.h"
#include "platform/mfc/wnd.h"
#include "platform/win/control_colour_messages.h"
#include "platform/win/control_messages.h"

namespace {

// One message in progress, kept as it arrived, so that Default and ReflectLastMsg can use its
// parameters without having them passed down through the handlers.
struct Handling {
  CWnd* wnd;
  UINT message;
  WPARAM wParam;
  LPARAM lParam;
};

// The messages being handled on this thread, innermost last.
thread_local std::vector<Handling> handling;

// Pairs each push with a pop on whatever way the handler ends, an exception included; an entry
// left behind would make Default and ReflectLastMsg act on a message that is over. A copy would
// pop a second time, so copying is deleted.
class HandlingScope {
 public:
  HandlingScope(CWnd* wnd, UINT message, WPARAM wParam, LPARAM lParam) {
    handling.push_back({wnd, message, wParam, lParam});
  }
  ~HandlingScope() { handling.pop_back(); }
  HandlingScope(const HandlingScope&) = delete;
  HandlingScope& operator=(const HandlingScope&) = delete;
};

// The WM_CTLCOLOR messages are numbered in the order of the CTLCOLOR_ constants: WM_CTLCOLOREDIT
// (0x0133) less WM_CTLCOLORMSGBOX (0x0132) gives 1, CTLCOLOR_EDIT.
UINT CtlColorKind(UINT message) { return message - WM_CTLCOLORMSGBOX; }

// The control that sent a notification, from its parameters.
HWND NotifyingControl(UINT message, WPARAM wParam, LPARAM lParam) {
  if (platform::IsCtlColorMessage(message)) return reinterpret_cast<HWND>(lParam);
  switch (message) {
    case WM_COMMAND:
    case WM_HSCROLL:
    case WM_VSCROLL:
    case WM_VKEYTOITEM:
    case WM_CHARTOITEM:
      return reinterpret_cast<HWND>(lParam);
    case WM_NOTIFY:
      // The record begins with the sender's handle.
      return lParam ? *reinterpret_cast<const HWND*>(lParam) : nullptr;
    case WM_DRAWITEM:
      return lParam ? reinterpret_cast<const DRAWITEMSTRUCT*>(lParam)->hwndItem : nullptr;
    case WM_MEASUREITEM: {
      // The record names the control by id only.
      return nullptr;
    }
    case WM_COMPAREITEM:
      return lParam ? reinterpret_cast<const COMPAREITEMSTRUCT*>(lParam)->hwndItem : nullptr;
    case WM_DELETEITEM:
      return lParam ? reinterpret_cast<const DELETEITEMSTRUCT*>(lParam)->hwndItem : nullptr;
  }
  (void)wParam;
  return nullptr;
}

}  // namespace

BOOL CWnd::SubclassDlgItem(UINT id, CWnd* parent) {
  HWND item = parent ? ::GetDlgItem(parent->m_hWnd, static_cast<int>(id)) : nullptr;
  return item ? SubclassWindow(item) : FALSE;
}

BOOL CWnd::OnWndMsg(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* result) {
  // A call through WindowProc has already pushed this message. The second entry matters when an
  // override passes changed parameters to the base: reflection and Default then use the changed
  // ones.
  HandlingScope scope(this, message, wParam, lParam);
  if (platform::IsCtlColorMessage(message)) {
    *result = reinterpret_cast<LRESULT>(OnCtlColor(CDC::FromHandle(reinterpret_cast<HDC>(wParam)),
                                                   FromHandle(reinterpret_cast<HWND>(lParam)), CtlColorKind(message)));
    return TRUE;
  }
  switch (message) {
    case WM_COMMAND:
      // FALSE makes WindowProc hand the command on to DefWindowProc.
      if (!OnCommand(wParam, lParam)) return FALSE;
      *result = 0;
      return TRUE;
    case WM_NOTIFY:
      return OnNotify(wParam, lParam, result);
    case WM_DRAWITEM:
      OnDrawItem(static_cast<int>(wParam), reinterpret_cast<DRAWITEMSTRUCT*>(lParam));
      *result = TRUE;
      return TRUE;
    case WM_MEASUREITEM:
      OnMeasureItem(static_cast<int>(wParam), reinterpret_cast<MEASUREITEMSTRUCT*>(lParam));
      *result = TRUE;
      return TRUE;
    case WM_HSCROLL:
    case WM_VSCROLL:
      if (!lParam) return FALSE;  // the window's own bars
      if (message == WM_HSCROLL) {
        OnHScroll(LOWORD(wParam), HIWORD(wParam), FromHandle(reinterpret_cast<HWND>(lParam)));
      } else {
        OnVScroll(LOWORD(wParam), HIWORD(wParam), FromHandle(reinterpret_cast<HWND>(lParam)));
      }
      *result = 0;
      return TRUE;
    case WM_COMPAREITEM:
    case WM_DELETEITEM:
    case WM_VKEYTOITEM:
    case WM_CHARTOITEM:
      return ReflectLastMsg(NotifyingControl(message, wParam, lParam), result);
  }
  return FALSE;
}

// For a control's command lParam is its handle and the high word of wParam its code: 0x03000065
// gives id 101 and code 0x0300, EN_CHANGE. Without a control the high word just tells an
// accelerator (1) from a menu (0), so both go out as CN_COMMAND.
BOOL CWnd::OnCommand(WPARAM wParam, LPARAM lParam) {
  if (lParam && ReflectLastMsg(reinterpret_cast<HWND>(lParam))) return TRUE;
  const int code = lParam ? static_cast<int>(HIWORD(wParam)) : CN_COMMAND;
  return OnCmdMsg(LOWORD(wParam), code, nullptr, nullptr);
}

BOOL CWnd::OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* result) {
  (void)wParam;
  return ReflectLastMsg(NotifyingControl(WM_NOTIFY, 0, lParam), result);
}

HBRUSH CWnd::OnCtlColor(CDC*, CWnd* control, UINT) {
  LRESULT result = 0;
  // A null brush from the control counts as no answer, and Default then supplies one.
  if (control && ReflectLastMsg(control->m_hWnd, &result)) return reinterpret_cast<HBRUSH>(result);
  return reinterpret_cast<HBRUSH>(Default());
}

void CWnd::OnDrawItem(int, DRAWITEMSTRUCT* item) {
  if (item && ReflectLastMsg(item->hwndItem)) return;
  Default();
}

void CWnd::OnMeasureItem(int id, MEASUREITEMSTRUCT* item) {
  // A menu item has no control window, so it is kept out of the search by id.
  if (item && item->CtlType != ODT_MENU && ReflectLastMsg(::GetDlgItem(m_hWnd, id))) return;
  Default();
}

void CWnd::OnHScroll(UINT, UINT, CWnd* bar) {
  if (bar && ReflectLastMsg(bar->m_hWnd)) return;
  Default();
}

void CWnd::OnVScroll(UINT, UINT, CWnd* bar) {
  if (bar && ReflectLastMsg(bar->m_hWnd)) return;
  Default();
}

BOOL CWnd::OnChildNotify(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* result) {
  return ReflectChildNotify(message, wParam, lParam, result);
}

BOOL CWnd::ReflectChildNotify(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* result) {
  // Calls the object directly, without the message queue. WM_DRAWITEM (0x002B), for example,
  // arrives as 0xBC2B, and WindowProc pushes an entry of its own for it above the parent's.
  LRESULT answer = WindowProc(WM_REFLECT_BASE + message, wParam, lParam);
  if (!answer) return FALSE;
  if (result) *result = answer;
  return TRUE;
}

BOOL CWnd::ReflectLastMsg(HWND child, LRESULT* result) {
  if (!child || handling.empty()) return FALSE;
  CWnd* object = FromHandlePermanent(child);
  if (!object) return FALSE;
  // The innermost entry is the notification now being handled. Its fields are passed by value and
  // h is not used after the call, so nested messages may grow the vector and move its entries.
  const Handling& h = handling.back();
  LRESULT ignored = 0;
  return object->OnChildNotify(h.message, h.wParam, h.lParam, result ? result : &ignored);
}

LRESULT CWnd::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
  // Default() serves overrides of OnWndMsg that handle a message before the base sees it.
  HandlingScope scope(this, message, wParam, lParam);
  LRESULT result = 0;
  if (OnWndMsg(message, wParam, lParam, &result)) return result;
  return DefWindowProc(message, wParam, lParam);
}

LRESULT CWnd::Default() {
  // Searches from the innermost entry for one of this object, since messages of other windows may
  // lie above it: a parent calling Default gets its own message, not one reflected to a control.
  // Outside any message of this object the answer is 0.
  for (auto it = handling.rbegin(); it != handling.rend(); ++it) {
    if (it->wnd == this) return DefWindowProc(it->message, it->wParam, it->lParam);
  }
  return 0;
}
