/*
 * Holds one double and answers rounding, range and text questions from it without changing it.
 * Results that become an int are held to the int range, and text comes from a temporary general
 * decimal object, so no picture is stored here.
 */
#include "foundation/p_decimal.h"

#include <climits>
#include <cmath>

#include "foundation/decimal.h"
#include "foundation/range_tests.h"
#include "foundation/rounded_division.h"
#include "platform/core/text_format.h"

namespace {

int SaturatedInt(double value) {
  // NaN fails both comparisons below, and casting it or an out-of-range double to int is
  // undefined.
  if (std::isnan(value)) return 0;
  if (value <= static_cast<double>(INT_MIN)) return INT_MIN;
  if (value >= static_cast<double>(INT_MAX)) return INT_MAX;
  return static_cast<int>(value);
}

}  // namespace

PDecimal PDecimal::FromText(const CString& text) { return PDecimal(platform::ParseDouble(text.view())); }

PDecimal PDecimal::Rounded(double value, double step) { return PDecimal(PDecimal(value).RoundToMultiple(step)); }

int PDecimal::RoundToInt(double value) { return RoundToNearestInt(value); }

double PDecimal::DivideBy(double divisor, double limit) const {
  return SafeDivide(Value, divisor, limit);
}

double PDecimal::RoundToMultiple(double step) const {
  if (step == 0) return Value;
  const double size = std::fabs(step);
  // 7.4 with step 2.5: 7.4 / 2.5 + 0.5 = 3.46, floor 3, result 7.5; the sign of the step is
  // ignored.
  return std::floor(Value / size + 0.5) * size;
}

int PDecimal::RoundToMultipleCount(double step) const {
  // A zero step counts in ones.
  if (step == 0) return SaturatedInt(std::floor(Value + 0.5));
  return SaturatedInt(std::floor(Value / std::fabs(step) + 0.5));
}

BOOL PDecimal::IsBetweenZeroAnd(double limit) const { return IsBetweenZeroAndDouble(Value, limit); }

BOOL PDecimal::IsBetween(double a, double b) const { return IsWithinRangeDouble(Value, a, b); }

CString PDecimal::GetString(const CString& picture) const {
  return FDecimal(Value, 0, CString(), kDecimalPicture).GetString(picture);
}

CString PDecimal::GetColumnString(const CString& picture, double specialValue, int) const {
  // A blank cell looks the same whatever its alignment.
  if (Value == specialValue) return CString(' ', picture.GetLength());
  return GetString(picture);
}
