#pragma once
// PDecimal: the plain double of geometry, graphics, charts and analysis code, with rounding,
// range tests and guarded division. It has no picture of its own: GetString uses the general
// decimal picture unless given one.
//
// Rounding to an integer is half away from zero; RoundToMultiple rounds halves up (-2.5 with
// step 1 is -2). A result beyond the range of int saturates at its end (NaN gives 0).
#include "foundation/object.h"

class PDecimal : public FObject {
 public:
  explicit PDecimal(double value = 0.0) : Value(value) {}
  static PDecimal FromFloat(float value) { return PDecimal(value); }
  static PDecimal FromText(const CString& text);  // read as the C library's atof reads it (no process locale)
  // The value rounded to a multiple of the step as RoundToMultiple does.
  static PDecimal Rounded(double value, double step);

  double GetValue() const { return Value; }
  BOOL Equals(const PDecimal& other) const { return Value == other.Value; }
  int ToInt() const { return RoundToInt(Value); }
  // Half away from zero, held to the int range; 0 for NaN.
  static int RoundToInt(double value);
  BYTE ToByte() const { return static_cast<BYTE>(static_cast<unsigned>(ToInt())); }
  // Value / divisor; for a zero divisor +limit or -limit by the value's sign, 0 for a zero value.
  double DivideBy(double divisor, double limit) const;
  double RoundToMultiple(double step) const;
  int RoundToMultipleCount(double step) const;
  // Bounds inclusive: 0..limit, or limit..0 for a negative limit.
  BOOL IsBetweenZeroAnd(double limit) const;
  // Between a and b in either order, both included.
  BOOL IsBetween(double a, double b) const;
  CString GetString(const CString& picture) const;
  // A blank cell as wide as the picture when the value is the special one, else GetString.
  CString GetColumnString(const CString& picture, double specialValue, int alignment) const;

 private:
  double Value;
};

// The guarded division of the whole library: PDecimal(dividend).DivideBy(divisor, 1000000.0).
constexpr double kDivisionLimit = 1000000.0;
