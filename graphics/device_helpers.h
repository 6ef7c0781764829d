#pragma once
// The mapping mode of a device context (-1 without one), and the device's pixel rectangle.
// In a scaled mode (MM_LOMETRIC and the like) logical y grows upwards.
#include "foundation/rect.h"
#include "platform/gdi/gdi_types.h"

class PMapMode {
 public:
  explicit PMapMode(HDC context);

  int GetMode() const { return mode_; }
  BOOL IsTextMode() const { return mode_ == MM_TEXT; }
  BOOL IsScaledMode() const { return mode_ != -1 && mode_ != MM_TEXT; }
  // -1 in a scaled mode, else 1.
  int GetYDirection() const { return IsScaledMode() ? -1 : 1; }

 private:
  int mode_;
};

// (0, 0, HORZRES, VERTRES) of the context's device.
FRect GetDeviceRect(HDC context);
