#pragma once
// Window objects behind handles: class, styles, parent and children in Z order, control id,
// text, window procedure, geometry, and the Qt widget that shows the window. A window belongs
// to the thread that created it; its procedure runs on that thread only. Windows made on the
// user-interface thread own a widget; windows of other threads keep their geometry without one.
#include <functional>
#include <string>
#include <vector>

#include "platform/win/window_messages.h"
#include "platform/win/window_types.h"

class QWidget;

namespace platform {

// Makes the widget that shows a window of a class, as a child of parentWidget (null for a
// top-level window). Called on the user-interface thread before WM_NCCREATE. The layer places,
// shows, hides, enables, stacks and finally deletes the widget.
using WidgetFactory = std::function<QWidget*(HWND hwnd, QWidget* parentWidget)>;

// The object a handle names. Read and changed on the window's own thread only; other threads
// reach a window through the calls any thread may make (platform/win/thread_contract.h).
class Window {
 public:
  HWND handle = nullptr;
  std::string className;  // as the class was registered
  UINT classStyle = 0;
  HBRUSH classBackground = nullptr;
  DWORD style = 0;  // WS_VISIBLE and WS_DISABLED are the window's states
  DWORD exStyle = 0;
  HWND parent = nullptr;  // the parent of a child window, the owner of a top-level one
  UINT_PTR id = 0;
  std::string text;
  WNDPROC proc = nullptr;
  LONG_PTR userData = 0;
  HINSTANCE instance = nullptr;
  DWORD thread = 0;
  // The window rectangle: in the parent's client coordinates for a child window, on the screen
  // for a top-level one.
  RECT rect;
  std::vector<HWND> children;  // in Z order, topmost first; a new child goes last (creation order)
  QWidget* widget = nullptr;   // the Qt widget that shows the window, when it has one
  bool hasBackingImage = false;  // a window of the layer's own classes, not a standard control
  RECT normalRect{};               // a maximised top-level window's rectangle before it was
  bool hasNormalRect = false;      // maximised, given back when it is restored
  bool destroying = false;

  // The non-client edges as last worked out, with the styles they came from: the metrics behind
  // them are fixed, so they change only with the styles (see NonClientInsets).
  struct InsetsCache {
    RECT insets_{};
    DWORD style_ = 0;
    DWORD exStyle_ = 0;
    bool known_ = false;
  };
  mutable InsetsCache insets_;
};

// The object of a live handle, or null. Only the window's own thread may ask (debug and test
// builds stop otherwise); valid there until the window is destroyed.
Window* FindWindowObject(HWND hwnd);

// Registers a class whose windows are shown by the factory's widgets (the standard controls);
// RegisterClass gives the layer's own widget, which shows the window's backing image.
ATOM RegisterWidgetClass(const WNDCLASS* windowClass, WidgetFactory factory);

// The widget of a window (null when it has none) and the window a widget shows (null when it
// shows none).
QWidget* WidgetOf(HWND hwnd);
HWND WindowOfWidget(const QWidget* widget);

// The edges between the window rectangle and the client area (border, caption, client edge,
// scroll bars), from the styles and the system metrics.
RECT NonClientInsets(HWND hwnd);
RECT NonClientInsets(const Window& w);
// The client area's size.
SIZE ClientSize(const Window& w);
// The client area in the widget's own coordinates.
RECT ClientAreaInWidget(HWND hwnd);
RECT ClientAreaInWidget(const Window& w);

// Top-level windows in Z order, topmost first (creation order unless moved).
std::vector<HWND> TopLevelWindows();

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
HWND SetParent(HWND hwnd, HWND newParent);
int GetDlgCtrlID(HWND hwnd);
HWND GetDlgItem(HWND parent, int id);
int GetClassName(HWND hwnd, LPSTR buffer, int size);
LONG GetWindowLong(HWND hwnd, int index);
LONG SetWindowLong(HWND hwnd, int index, LONG value);
LONG_PTR GetWindowLongPtr(HWND hwnd, int index);
LONG_PTR SetWindowLongPtr(HWND hwnd, int index, LONG_PTR value);
BOOL SetWindowText(HWND hwnd, LPCSTR text);
int GetWindowText(HWND hwnd, LPSTR buffer, int size);
int GetWindowTextLength(HWND hwnd);
DWORD GetWindowThreadProcessId(HWND hwnd, DWORD* processId);
LRESULT DefWindowProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);
LRESULT CallWindowProc(WNDPROC proc, HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);

// Z order and enumeration. Siblings are in Z order, topmost first, which is creation order until
// SetWindowPos moves one; EnumChildWindows walks every descendant, each before its own children.
HWND GetWindow(HWND hwnd, UINT command);
HWND GetTopWindow(HWND hwnd);
HWND GetNextWindow(HWND hwnd, UINT command);
BOOL EnumChildWindows(HWND parent, WNDENUMPROC proc, LPARAM lParam);

// Geometry.
BOOL GetWindowRect(HWND hwnd, LPRECT rect);
BOOL GetClientRect(HWND hwnd, LPRECT rect);
BOOL ClientToScreen(HWND hwnd, LPPOINT point);
BOOL ScreenToClient(HWND hwnd, LPPOINT point);
// Converts points from one window's client coordinates to another's (null: the screen).
int MapWindowPoints(HWND from, HWND to, LPPOINT points, UINT count);
BOOL MoveWindow(HWND hwnd, int x, int y, int width, int height, BOOL repaint);
BOOL SetWindowPos(HWND hwnd, HWND insertAfter, int x, int y, int width, int height, UINT flags);
BOOL AdjustWindowRectEx(LPRECT rect, DWORD style, BOOL menu, DWORD exStyle);

// States.
BOOL ShowWindow(HWND hwnd, int command);
BOOL IsWindowVisible(HWND hwnd);
BOOL EnableWindow(HWND hwnd, BOOL enable);
BOOL IsWindowEnabled(HWND hwnd);
BOOL IsIconic(HWND hwnd);
BOOL IsZoomed(HWND hwnd);

namespace platform::detail {

// The thread and procedure of a live window, from any thread; false when the handle names none.
bool WindowTarget(HWND hwnd, DWORD* thread, WNDPROC* proc);
// The window object when the calling thread owns the window, with one look-up for calls any
// thread may make; otherwise null, and *thread is the owner's (0 when the handle names none).
Window* OwnWindowOrThread(HWND hwnd, DWORD* thread);

}  // namespace platform::detail
