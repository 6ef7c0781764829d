#pragma once
// FScale: a map scale as an exact ratio of two unsigned 32-bit integers, in metres per pixel:
// the dividend (the high word) over the divisor (the low word). Every constructor makes the
// divisor at least 1; a dividend of 0 is no scale (value 0).
#include "foundation/ularge.h"
#include "platform/core/types.h"

class FDecRect;

class FScale : public FULarge {
 public:
  FScale() : FULarge(1, 0) {}
  FScale(DWORD dividend, DWORD divisor) : FULarge(divisor == 0 ? 1 : divisor, dividend) {}
  explicit FScale(const FULarge& pair) : FScale(pair.GetHigh(), pair.GetLow()) {}
  // In steps of 1/32: 32 v rounded half away from zero over 32; a negative v is no scale.
  explicit FScale(double value);
  // "16" is 16/1, "(1,2)" is 1/2: the dividend first, a missing entry reading as 0.
  explicit FScale(const CString& text);
  FScale(const FScale&) = default;
  FScale& operator=(const FScale&) = default;
  ~FScale() override = default;

  DWORD GetDividend() const { return high_; }
  DWORD GetDivisor() const { return low_; }
  // The same ratio, compared exactly.
  BOOL operator==(const FScale& other) const;
  BOOL operator!=(const FScale& other) const { return !(*this == other); }
  // dividend / divisor; 0 without a dividend, 1000000 for a divisor of 0.
  double GetValue() const;
  // The rectangle's width and height in pixels at this scale, rounded half away from zero.
  SIZE GetPixelSize(const FDecRect& rect) const;
};

// The value the zoom operations fall back on after an error: 2^6 x 32.552083333333336.
double GetDefaultZoomScale();
