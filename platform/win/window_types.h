#pragma once
// Handles and records of the windowing layer. Handles are opaque, pointer-sized values that
// name objects of the layer; a handle is never reused while the program runs.
#include "platform/core/types.h"
#include "platform/gdi/gdi_handles.h"
#include "platform/core/window_handle.h"

struct HINSTANCE__;
using HINSTANCE = HINSTANCE__*;
struct HICON__;
using HICON = HICON__*;
using HCURSOR = HICON;
using ATOM = WORD;

using WNDPROC = LRESULT (*)(HWND, UINT, WPARAM, LPARAM);

struct MSG {
  HWND hwnd = nullptr;
  UINT message = 0;
  WPARAM wParam = 0;
  LPARAM lParam = 0;
  DWORD time = 0;
  POINT pt;
  // Layer-private: the character a WM_KEYDOWN / WM_SYSKEYDOWN produces, for TranslateMessage
  // (a code point: a character beyond ASCII gives one WM_CHAR per byte of its UTF-8 form).
  DWORD charCode = 0;
  // Layer-private: the keys and buttons held when input happened (MK_ bits, Alt, and
  // platform::kInputStateValid), which GetKeyState reports once the message is taken.
  DWORD inputState = 0;
};
using LPMSG = MSG*;

struct WNDCLASS {
  UINT style = 0;
  WNDPROC lpfnWndProc = nullptr;
  int cbClsExtra = 0;
  int cbWndExtra = 0;
  HINSTANCE hInstance = nullptr;
  HICON hIcon = nullptr;
  HCURSOR hCursor = nullptr;
  // A brush, or a system colour index plus one; WM_ERASEBKGND paints with it.
  HBRUSH hbrBackground = nullptr;
  LPCSTR lpszMenuName = nullptr;
  LPCSTR lpszClassName = nullptr;
};

struct CREATESTRUCT {
  LPVOID lpCreateParams = nullptr;
  HINSTANCE hInstance = nullptr;
  HMENU hMenu = nullptr;
  HWND hwndParent = nullptr;
  int cy = 0;
  int cx = 0;
  int y = 0;
  int x = 0;
  LONG style = 0;
  LPCSTR lpszName = nullptr;
  LPCSTR lpszClass = nullptr;
  DWORD dwExStyle = 0;
};
using LPCREATESTRUCT = CREATESTRUCT*;

// What SetWindowPos is about to do (WM_WINDOWPOSCHANGING, which may change it) or did
// (WM_WINDOWPOSCHANGED).
struct WINDOWPOS {
  HWND hwnd = nullptr;
  HWND hwndInsertAfter = nullptr;
  int x = 0;
  int y = 0;
  int cx = 0;
  int cy = 0;
  UINT flags = 0;
};
using LPWINDOWPOS = WINDOWPOS*;

// WM_STYLECHANGING (which may change styleNew) and WM_STYLECHANGED.
struct STYLESTRUCT {
  DWORD styleOld = 0;
  DWORD styleNew = 0;
};

using WNDENUMPROC = BOOL (*)(HWND, LPARAM);
