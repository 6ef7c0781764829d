#pragma once
// CClientDC: the framework's DC on a window's client area for the object's
// lifetime (GetDC on construction, ReleaseDC on destruction).
#include "platform/gdi/cdc.h"
#include "platform/win/window_types.h"

class CWnd;

class CClientDC : public CDC {
 public:
  // A null window gives a DC of the display, good for measuring only.
  explicit CClientDC(CWnd *window);
  ~CClientDC() override;

  HWND m_hWnd = nullptr;
};
