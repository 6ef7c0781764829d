#pragma once
// CWnd: the framework's object for a window. A window created through CreateEx, or attached
// by SubclassWindow, sends its messages to the object's WindowProc; the permanent map finds
// the object of a handle. The framework's window procedure catches CUserException.
#include "platform/core/cstring.h"
#include "platform/core/object.h"
#include "platform/win/message_queue.h"
#include "platform/win/window.h"

class CWnd : public CObject {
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

  // Names the object for the handle without taking its messages; FALSE when either is taken.
  BOOL Attach(HWND hwnd);
  HWND Detach();
  // Attaches and routes the window's messages to WindowProc; DefWindowProc then passes them to
  // the window's own procedure.
  BOOL SubclassWindow(HWND hwnd);
  HWND UnsubclassWindow();

  // A null class name creates a window of the framework's own class, whose every message,
  // WM_NCCREATE and WM_CREATE included, reaches WindowProc.
  virtual BOOL CreateEx(DWORD exStyle, LPCTSTR className, LPCTSTR windowName, DWORD style, int x, int y, int width,
                        int height, HWND parent, HMENU idOrMenu, LPVOID param = nullptr);
  BOOL CreateEx(DWORD exStyle, LPCTSTR className, LPCTSTR windowName, DWORD style, const RECT& rect, CWnd* parent,
                UINT id, LPVOID param = nullptr);
  virtual BOOL DestroyWindow();

  LRESULT SendMessage(UINT message, WPARAM wParam = 0, LPARAM lParam = 0);
  BOOL PostMessage(UINT message, WPARAM wParam = 0, LPARAM lParam = 0);

  CWnd* GetParent() const;
  int GetDlgCtrlID() const { return ::GetDlgCtrlID(m_hWnd); }
  DWORD GetStyle() const { return static_cast<DWORD>(::GetWindowLong(m_hWnd, GWL_STYLE)); }
  void SetWindowText(LPCTSTR text) { ::SetWindowText(m_hWnd, text); }
  void GetWindowText(CString& text) const;

  // Offered every queued message for this window or a child before it is dispatched (by the
  // application's PreTranslateMessage); TRUE consumes it.
  virtual BOOL PreTranslateMessage(MSG* msg);

  // Called by the framework's window procedure for every message of the window.
  virtual LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam);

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
