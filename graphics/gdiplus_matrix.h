#pragma once
// GMatrix: a GDI+ matrix that turns drawings about a rectangle's centre.
#include "platform/gdiplus/gdiplus.h"

class FAngle;
class FRect;

class GMatrix {
 public:
  GMatrix();
  // Turns by the angle (anticlockwise on the screen for a positive angle) about the
  // rectangle's centre; "GMtrx:Cstr:E001" when the last step is refused.
  GMatrix(const FRect& rect, const FAngle& angle);
  GMatrix(const GMatrix&) = delete;
  GMatrix& operator=(const GMatrix&) = delete;
  ~GMatrix();

  GpMatrix* GetNative() const { return native_; }
  GpStatus GetLastStatus() const { return lastStatus_; }

 private:
  GpStatus Keep(GpStatus status) {
    if (status != Ok) lastStatus_ = status;
    return status;
  }

  GpMatrix* native_ = nullptr;
  GpStatus lastStatus_ = Ok;
};
