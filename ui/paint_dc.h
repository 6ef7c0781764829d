#pragma once
// FPaintDC: a window's paint DC (BeginPaint to EndPaint) for the life of the object, for the
// wrappers that answer WM_PAINT themselves.
#include "platform/gdi/cdc.h"
#include "platform/win/painting.h"

class CWnd;

class FPaintDC : public CDC {
 public:
  explicit FPaintDC(CWnd* window);
  ~FPaintDC() override;

 private:
  HWND hwnd_;
  PAINTSTRUCT paint_;
};
