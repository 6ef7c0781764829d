#pragma once
// CWnd: the framework's object for a window. A window created through CreateEx, or attached
// by SubclassWindow, sends its messages to the object's WindowProc; the permanent map finds
// the object of a handle. The framework's window procedure catches CUserException.
#include "platform/core/cstring.h"
#include "platform/core/object.h"
#include "platform/mfc/cmd_target.h"
#include "platform/win/message_queue.h"
#include "platform/win/owner_draw.h"
#include "platform/win/window.h"
#include "platform/win/window_scroll_bars.h"

class CWnd;
class CDC;

// The framework's reflected messages: a control's notification offered to the control's own
// object comes to its WindowProc as WM_REFLECT_BASE + the message (wParam and lParam as sent).
constexpr UINT WM_REFLECT_BASE = 0xBC00;

// The kinds of control of OnCtlColor.
constexpr UINT CTLCOLOR_MSGBOX = 0;
constexpr UINT CTLCOLOR_EDIT = 1;
constexpr UINT CTLCOLOR_LISTBOX = 2;
constexpr UINT CTLCOLOR_BTN = 3;
constexpr UINT CTLCOLOR_DLG = 4;
constexpr UINT CTLCOLOR_SCROLLBAR = 5;
constexpr UINT CTLCOLOR_STATIC = 6;

namespace platform {
inline HWND SafeHwnd(const CWnd* wnd);
}  // namespace platform

class CWnd : public CCmdTarget {
 public:
  CWnd() = default;
  // A window still attached is detached and destroyed (its messages no longer reach the
  // object being destroyed).
  ~CWnd() override;
  CWnd(const CWnd&) = delete;
  CWnd& operator=(const CWnd&) = delete;

  HWND m_hWnd = nullptr;
  HWND GetSafeHwnd() const { return m_hWnd; }
  operator HWND() const { return m_hWnd; }

  // The object attached to a handle, or null.
  static CWnd* FromHandlePermanent(HWND hwnd);
  // The attached object, else a temporary object for the handle (kept until the window is
  // destroyed; it never destroys the window); null for a null or dead handle.
  static CWnd* FromHandle(HWND hwnd);

  // Names the object for the handle without taking its messages; FALSE when either is taken.
  BOOL Attach(HWND hwnd);
  HWND Detach();
  // Attaches and routes the window's messages to WindowProc; DefWindowProc then passes them to
  // the window's own procedure.
  BOOL SubclassWindow(HWND hwnd);
  HWND UnsubclassWindow();
  // SubclassWindow on the item id of parent (FALSE when parent has no such item).
  BOOL SubclassDlgItem(UINT id, CWnd* parent);

  // A null class name creates a window of the framework's own class, whose every message,
  // WM_NCCREATE and WM_CREATE included, reaches WindowProc.
  virtual BOOL CreateEx(DWORD exStyle, LPCTSTR className, LPCTSTR windowName, DWORD style, int x, int y, int width,
                        int height, HWND parent, HMENU idOrMenu, LPVOID param = nullptr);
  BOOL CreateEx(DWORD exStyle, LPCTSTR className, LPCTSTR windowName, DWORD style, const RECT& rect, CWnd* parent,
                UINT id, LPVOID param = nullptr);
  virtual BOOL DestroyWindow();
  // Called by CreateEx before the window is made; may change the class, styles, place and
  // name. FALSE abandons the creation.
  virtual BOOL PreCreateWindow(CREATESTRUCT& cs);

  LRESULT SendMessage(UINT message, WPARAM wParam = 0, LPARAM lParam = 0);
  BOOL PostMessage(UINT message, WPARAM wParam = 0, LPARAM lParam = 0);

  CWnd* GetParent() const;
  CWnd* SetParent(CWnd* parent) { return FromHandle(::SetParent(m_hWnd, platform::SafeHwnd(parent))); }
  CWnd* GetDlgItem(int id) const { return FromHandle(::GetDlgItem(m_hWnd, id)); }
  CWnd* GetWindow(UINT command) const { return FromHandle(::GetWindow(m_hWnd, command)); }
  CWnd* GetTopWindow() const { return FromHandle(::GetTopWindow(m_hWnd)); }
  CWnd* GetNextWindow(UINT command = GW_HWNDNEXT) const { return FromHandle(::GetNextWindow(m_hWnd, command)); }
  BOOL IsChild(const CWnd* wnd) const { return ::IsChild(m_hWnd, platform::SafeHwnd(wnd)); }
  int GetDlgCtrlID() const { return ::GetDlgCtrlID(m_hWnd); }
  DWORD GetStyle() const { return static_cast<DWORD>(::GetWindowLong(m_hWnd, GWL_STYLE)); }
  DWORD GetExStyle() const { return static_cast<DWORD>(::GetWindowLong(m_hWnd, GWL_EXSTYLE)); }
  // Removes, then adds style bits; FALSE when nothing changed. Flags other than 0 go to
  // SetWindowPos with SWP_NOSIZE, SWP_NOMOVE, SWP_NOZORDER and SWP_NOACTIVATE.
  BOOL ModifyStyle(DWORD remove, DWORD add, UINT flags = 0);
  BOOL ModifyStyleEx(DWORD remove, DWORD add, UINT flags = 0);

  void GetWindowRect(LPRECT rect) const { ::GetWindowRect(m_hWnd, rect); }
  void GetClientRect(LPRECT rect) const { ::GetClientRect(m_hWnd, rect); }
  void ClientToScreen(LPPOINT point) const { ::ClientToScreen(m_hWnd, point); }
  void ClientToScreen(LPRECT rect) const { ::MapWindowPoints(m_hWnd, nullptr, reinterpret_cast<LPPOINT>(rect), 2); }
  void ScreenToClient(LPPOINT point) const { ::ScreenToClient(m_hWnd, point); }
  void ScreenToClient(LPRECT rect) const { ::MapWindowPoints(nullptr, m_hWnd, reinterpret_cast<LPPOINT>(rect), 2); }
  void MoveWindow(int x, int y, int width, int height, BOOL repaint = TRUE) {
    ::MoveWindow(m_hWnd, x, y, width, height, repaint);
  }
  void MoveWindow(LPCRECT rect, BOOL repaint = TRUE) {
    ::MoveWindow(m_hWnd, rect->left, rect->top, rect->right - rect->left, rect->bottom - rect->top, repaint);
  }
  // insertAfter: a window, or the handles HWND_TOP, HWND_BOTTOM... through &wndTop and the like.
  BOOL SetWindowPos(const CWnd* insertAfter, int x, int y, int width, int height, UINT flags) {
    return ::SetWindowPos(m_hWnd, platform::SafeHwnd(insertAfter), x, y, width, height, flags);
  }
  BOOL ShowWindow(int command) { return ::ShowWindow(m_hWnd, command); }
  BOOL IsWindowVisible() const { return ::IsWindowVisible(m_hWnd); }
  BOOL EnableWindow(BOOL enable = TRUE) { return ::EnableWindow(m_hWnd, enable); }
  BOOL IsWindowEnabled() const { return ::IsWindowEnabled(m_hWnd); }
  BOOL IsIconic() const { return ::IsIconic(m_hWnd); }
  BOOL IsZoomed() const { return ::IsZoomed(m_hWnd); }

  // The window's own scroll bars (SB_HORZ, SB_VERT; SB_BOTH to show or hide both).
  void ShowScrollBar(UINT bar, BOOL show = TRUE) { ::ShowScrollBar(m_hWnd, static_cast<int>(bar), show); }
  int SetScrollPos(int bar, int pos, BOOL redraw = TRUE) { return ::SetScrollPos(m_hWnd, bar, pos, redraw); }
  int GetScrollPos(int bar) const { return ::GetScrollPos(m_hWnd, bar); }
  void SetScrollRange(int bar, int min, int max, BOOL redraw = TRUE) {
    ::SetScrollRange(m_hWnd, bar, min, max, redraw);
  }
  void GetScrollRange(int bar, int* min, int* max) const { ::GetScrollRange(m_hWnd, bar, min, max); }
  BOOL SetScrollInfo(int bar, LPSCROLLINFO info, BOOL redraw = TRUE) {
    ::SetScrollInfo(m_hWnd, bar, info, redraw);
    return TRUE;
  }
  BOOL GetScrollInfo(int bar, LPSCROLLINFO info, UINT mask = SIF_ALL) {
    info->fMask = mask;
    return ::GetScrollInfo(m_hWnd, bar, info);
  }
  // The greatest position the bar takes: its maximum less the page.
  int GetScrollLimit(int bar);
  BOOL EnableScrollBar(int bar, UINT arrows = ESB_ENABLE_BOTH) {
    return ::EnableScrollBar(m_hWnd, static_cast<UINT>(bar), arrows);
  }

  void SetWindowText(LPCTSTR text) { ::SetWindowText(m_hWnd, text); }
  void GetWindowText(CString& text) const;

  // Offered every queued message for this window or a child before it is dispatched (by the
  // application's PreTranslateMessage); TRUE consumes it.
  virtual BOOL PreTranslateMessage(MSG* msg);

  // Called by the framework's window procedure for every message of the window: OnWndMsg,
  // then DefWindowProc for what it leaves.
  virtual LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam);

  // The framework's own handling (wnd_notifications.cpp): WM_COMMAND to OnCommand, WM_NOTIFY to
  // OnNotify, WM_CTLCOLOR... to OnCtlColor, WM_DRAWITEM and WM_MEASUREITEM to OnDrawItem and
  // OnMeasureItem, a control's WM_HSCROLL and WM_VSCROLL to OnHScroll and OnVScroll, and
  // WM_COMPAREITEM, WM_DELETEITEM, WM_VKEYTOITEM and WM_CHARTOITEM to the control's object
  // (reflection). TRUE with *result when the message was handled.
  virtual BOOL OnWndMsg(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* result);
  // Each base handler first offers the message to the control's own object (ReflectLastMsg),
  // then does the default processing; WM_COMMAND and WM_NOTIFY answer FALSE when nothing took
  // them. A WM_COMMAND not taken by the control goes to OnCmdMsg (a menu's or an
  // accelerator's as CN_COMMAND, a control's with its notification code).
  virtual BOOL OnCommand(WPARAM wParam, LPARAM lParam);
  virtual BOOL OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* result);
  virtual HBRUSH OnCtlColor(CDC* dc, CWnd* control, UINT kind);
  virtual void OnDrawItem(int id, DRAWITEMSTRUCT* item);
  virtual void OnMeasureItem(int id, MEASUREITEMSTRUCT* item);
  virtual void OnHScroll(UINT code, UINT position, CWnd* bar);
  virtual void OnVScroll(UINT code, UINT position, CWnd* bar);
  // A notification this control sent its parent, offered here first; TRUE (with *result) when
  // this object handled it, and the parent then does nothing more.
  virtual BOOL OnChildNotify(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* result);
  // The default OnChildNotify: WM_REFLECT_BASE + message to WindowProc; a non-zero answer
  // handles it (for WM_CTLCOLOR... the answer is the brush).
  BOOL ReflectChildNotify(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* result);
  // Offers the message being handled to the object of child (when it has one).
  static BOOL ReflectLastMsg(HWND child, LRESULT* result = nullptr);
  // DefWindowProc with the message being handled.
  LRESULT Default();

 protected:
  virtual LRESULT DefWindowProc(UINT message, WPARAM wParam, LPARAM lParam);
  // After the last message (WM_NCDESTROY), when the object is detached; objects that own
  // themselves delete themselves here.
  virtual void PostNcDestroy() {}

  WNDPROC m_pfnSuper = nullptr;  // the window's own procedure, for a subclassed window

 private:
  friend LRESULT FrameworkWindowProc(HWND, UINT, WPARAM, LPARAM);
};

// The procedure of the framework's windows and of subclassed ones.
LRESULT FrameworkWindowProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);

namespace platform {

// The handle of a window object that may be null (calling GetSafeHwnd through a null pointer
// is not allowed here).
inline HWND SafeHwnd(const CWnd* wnd) { return wnd ? wnd->m_hWnd : nullptr; }

}  // namespace platform

// The framework's stand-ins for the special insert-after handles of SetWindowPos.
extern const CWnd& wndTop;
extern const CWnd& wndBottom;
extern const CWnd& wndTopMost;
extern const CWnd& wndNoTopMost;
