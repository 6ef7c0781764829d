#pragma once
// Range-limited values read from the fields of a coordinate or a time: the text is read as a
// number (no process locale), and a text or a number out of range leaves the value undefined (state -2,
// value 0).
//
//   FLatitudeDegrees   "00"   digits only (so not empty)   0 <= v <= 90
//   FLongitudeDegrees  "000"  digits only                  0 <= v <= 180
//   FMinutes           "00"   empty or a decimal number    0 <= v < 60
//   FSeconds           "00"   empty or a decimal number    0 <= v <= 60
//
// An empty text gives a defined 0 for minutes and seconds but an undefined latitude or
// longitude.
#include "foundation/decimal.h"

class FLatitudeDegrees : public FDecimal {
 public:
  explicit FLatitudeDegrees(const CString& text);
};

class FLongitudeDegrees : public FDecimal {
 public:
  explicit FLongitudeDegrees(const CString& text);
};

class FMinutes : public FDecimal {
 public:
  explicit FMinutes(const CString& text);
};

class FSeconds : public FDecimal {
 public:
  explicit FSeconds(const CString& text);
};

// A wind speed given in metres per second, held in the unit chosen for "Wind".
class FWindSpeed : public FDecimal {
 public:
  FWindSpeed(double value, LONG state, const CString& text, const CString& picture);
};
