#pragma once
// CPaintDC: the framework's DC for WM_PAINT, from BeginPaint on construction to EndPaint on
// destruction.
#include "platform/gdi/cdc.h"
#include "platform/win/painting.h"

class CWnd;

class CPaintDC : public CDC {
 public:
  explicit CPaintDC(CWnd* window);
  ~CPaintDC() override;

  HWND m_hWnd = nullptr;
  PAINTSTRUCT m_ps;
};
