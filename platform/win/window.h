#pragma once
// Window objects behind handles: class, styles, parent and children in creation order, control
// id, text, window procedure. A window belongs to the thread that created it; its procedure
// runs on that thread only.
#include <string>
#include <vector>

#include "platform/win/window_messages.h"
#include "platform/win/window_types.h"

class QWidget;

namespace platform {

// The object a handle names. Read and changed on the window's own thread only; other threads
// reach a window through PostMessage and SendMessage.
class Window {
 public:
  HWND handle = nullptr;
  std::string className;  // as the class was registered
  DWORD style = 0;
  DWORD exStyle = 0;
  HWND parent = nullptr;  // the parent of a child window, the owner of a top-level one
  UINT_PTR id = 0;
  std::string text;
  WNDPROC proc = nullptr;
  LONG_PTR userData = 0;
  HINSTANCE instance = nullptr;
  DWORD thread = 0;
  RECT rect;                   // as created
  std::vector<HWND> children;  // in creation order
  QWidget* widget = nullptr;   // the Qt widget that shows the window, when it has one
  bool destroying = false;
};

// The object of a live handle, or null. Valid on the window's thread until it is destroyed.
Window* FindWindowObject(HWND hwnd);

}  // namespace platform

ATOM RegisterClass(const WNDCLASS* windowClass);
HWND CreateWindowEx(DWORD exStyle, LPCSTR className, LPCSTR windowName, DWORD style, int x, int y, int width,
                    int height, HWND parent, HMENU menuOrId, HINSTANCE instance, LPVOID param);
HWND CreateWindow(LPCSTR className, LPCSTR windowName, DWORD style, int x, int y, int width, int height,
                  HWND parent, HMENU menuOrId, HINSTANCE instance, LPVOID param);
BOOL DestroyWindow(HWND hwnd);
BOOL IsWindow(HWND hwnd);
BOOL IsChild(HWND parent, HWND hwnd);
HWND GetParent(HWND hwnd);
int GetDlgCtrlID(HWND hwnd);
HWND GetDlgItem(HWND parent, int id);
int GetClassName(HWND hwnd, LPSTR buffer, int size);
LONG GetWindowLong(HWND hwnd, int index);
LONG_PTR GetWindowLongPtr(HWND hwnd, int index);
LONG_PTR SetWindowLongPtr(HWND hwnd, int index, LONG_PTR value);
BOOL SetWindowText(HWND hwnd, LPCSTR text);
int GetWindowText(HWND hwnd, LPSTR buffer, int size);
int GetWindowTextLength(HWND hwnd);
DWORD GetWindowThreadProcessId(HWND hwnd, DWORD* processId);
LRESULT DefWindowProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);
LRESULT CallWindowProc(WNDPROC proc, HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);

namespace platform::detail {

// The thread and procedure of a live window, from any thread; false when the handle names none.
bool WindowTarget(HWND hwnd, DWORD* thread, WNDPROC* proc);

}  // namespace platform::detail
