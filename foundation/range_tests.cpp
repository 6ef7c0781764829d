/*
 * Reduces range questions to a test of a value against zero and one bound. The two-ended tests
 * subtract the first end from the value and from the second end, so either end may be the greater.
 * Clamping and the one-sided limits change their argument in place and report whether they did.
 */
#include "foundation/range_tests.h"

namespace {

template <class T>
BOOL BetweenZeroAnd(T v, T b) {
  return b >= 0 ? (v >= 0 && v <= b) : (v >= b && v <= 0);
}

template <class T>
BOOL Clamp(T& v, T upper, T lower) {
  // The upper bound is tried first and wins when the bounds cross: 5 with upper 3 and lower 4
  // becomes 3, and the lower bound is not looked at.
  if (v > upper) {
    v = upper;
    return TRUE;
  }
  if (v < lower) {
    v = lower;
    return TRUE;
  }
  return FALSE;
}

}  // namespace

BOOL IsBetweenZeroAndInt(LONG v, LONG b) { return BetweenZeroAnd(v, b); }
BOOL IsBetweenZeroAnd64(LONGLONG v, LONGLONG b) { return BetweenZeroAnd(v, b); }
BOOL IsBetweenZeroAndDouble(double v, double b) { return BetweenZeroAnd(v, b); }

BOOL IsWithinRange(LONG v, LONG a, LONG b) {
  // For v = 5, a = 10, b = 2 this asks whether -5 lies between -8 and 0, which holds.
  return BetweenZeroAnd(static_cast<LONGLONG>(v) - a, static_cast<LONGLONG>(b) - a);
}

BOOL IsWithinRange64(LONGLONG v, LONGLONG a, LONGLONG b) {
  return BetweenZeroAnd(static_cast<__int128>(v) - a, static_cast<__int128>(b) - a);
}

BOOL IsWithinRangeDouble(double v, double a, double b) { return BetweenZeroAnd(v - a, b - a); }

BOOL RangesOverlap(double a1, double a2, double b1, double b2) {
  // Both directions are needed to find a range wholly inside the other: for 0..10 and 3..5 the
  // first two tests fail and the third finds 3 within 0..10.
  return IsWithinRangeDouble(a1, b1, b2) || IsWithinRangeDouble(a2, b1, b2) || IsWithinRangeDouble(b1, a1, a2) ||
         IsWithinRangeDouble(b2, a1, a2);
}

BOOL IsBetweenBounds(double x, double upper, double lower) { return x >= lower && x <= upper; }

BOOL ClampIntInPlace(LONG& v, LONG upper, LONG lower) { return Clamp(v, upper, lower); }
BOOL ClampDoubleInPlace(double& v, double upper, double lower) { return Clamp(v, upper, lower); }

BOOL LowerTo(LONG& v, LONG x) { return x < v ? (v = x, TRUE) : FALSE; }
BOOL LowerTo(double& v, double x) { return x < v ? (v = x, TRUE) : FALSE; }
BOOL RaiseTo(LONG& v, LONG x) { return x > v ? (v = x, TRUE) : FALSE; }
BOOL RaiseTo(double& v, double x) { return x > v ? (v = x, TRUE) : FALSE; }

LONG Exchange(LONG& v, LONG x) {
  const LONG former = v;
  v = x;
  return former;
}
