#pragma once
// Rounding and division as the whole system rounds pixels and seconds.
//
// Integers round half away from zero for a positive divisor, (a + b/2) / b for a >= 0 and
// (a - b/2) / b below (b/2 truncated): (7, 2) gives 4, (-7, 2) -4, (1, 3) 0. A zero divisor
// gives 0 for integers and +-limit (1000000.0) by the dividend's sign for doubles. Every sum
// and product is worked in wider integers, so values near the 32-bit limits never overflow;
// a multiple that does not fit 32 bits becomes the nearest one that does, toward zero.
#include <climits>

#include "platform/core/types.h"

// x + 0.5 truncated for x > 0, x - 0.5 truncated below, saturated at the ends of int; 0 for NaN.
// Inline, as every fix a flight stores rounds five values.
inline int RoundToNearestInt(double x) {
  // A NaN fails both tests and rounds to 0.
  const double away = x > 0 ? x + 0.5 : x < 0 ? x - 0.5 : 0.0;
  if (away <= static_cast<double>(INT_MIN)) return INT_MIN;
  if (away >= static_cast<double>(INT_MAX)) return INT_MAX;
  return static_cast<int>(away);
}
LONG RoundedIntegerDivision(LONG a, LONG b, BOOL truncate);
LONGLONG RoundedDivision64(LONGLONG a, LONGLONG b, BOOL truncate);
DWORD RoundedUnsignedDivision(DWORD a, DWORD b, BOOL truncate);
// a / b; 0 for a = 0; +limit or -limit by a's sign for b = 0. Inline: the analyses divide
// several times a fix.
inline double SafeDivide(double a, double b, double limit) {
  if (a == 0) return 0;
  if (b != 0) return a / b;
  return a > 0 ? limit : -limit;
}
double MulDivDouble(double a, double b, double c);  // a × b ÷ c, guarded as SafeDivide
int MulDivRounded(int a, double b, double c);       // rounded half away from zero
int MulDivPercent(int a, double b);                 // a × b ÷ 100, rounded

// The next multiple of |step| away from zero: (7, 5) is 10, (-7, 5) -10. An exact multiple
// stays unless force is set ((10, 5, force) is 15); 0 stays 0; a step of 0 changes nothing.
LONG RoundAwayToMultiple(LONG a, LONG step, BOOL force);
// |step| × (a / |step|), toward zero; 0 when a or the step is 0.
LONG TruncateToMultiple(LONG a, LONG step);
// The nearest multiple of |step|, a remainder of half the step or more going away from zero:
// (15, 10) is 20, (14, 10) 10, (-8, 5) -10.
LONG RoundToNearestMultiple(LONG a, LONG step);

double Hypotenuse(double a, double b);
// x × 180 ÷ 3.1415926535.
double RadiansToDegrees(double x);
