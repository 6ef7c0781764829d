#pragma once
// Range tests and in-place limits. Bounds are inclusive; "in either order" means the second
// bound may lie below the first. Differences of 32-bit values are taken in 64 bits and of
// 64-bit values in 128, so bounds near the limits never overflow.
#include "platform/core/types.h"

// b >= 0: 0 <= v <= b; b < 0: b <= v <= 0.
BOOL IsBetweenZeroAndInt(LONG v, LONG b);
BOOL IsBetweenZeroAnd64(LONGLONG v, LONGLONG b);
BOOL IsBetweenZeroAndDouble(double v, double b);
// v between a and b in either order.
BOOL IsWithinRange(LONG v, LONG a, LONG b);
BOOL IsWithinRange64(LONGLONG v, LONGLONG a, LONGLONG b);
BOOL IsWithinRangeDouble(double v, double a, double b);
// An end of either range lies within the other (each in either order).
BOOL RangesOverlap(double a1, double a2, double b1, double b2);
// lower <= x <= upper, the bounds not swapped.
BOOL IsBetweenBounds(double x, double upper, double lower);

// v above upper becomes upper, else v below lower becomes lower; true when v changed.
BOOL ClampIntInPlace(LONG& v, LONG upper, LONG lower);
BOOL ClampDoubleInPlace(double& v, double upper, double lower);
// v becomes x when x is lower (higher); true when v changed.
BOOL LowerTo(LONG& v, LONG x);
BOOL LowerTo(double& v, double x);
BOOL RaiseTo(LONG& v, LONG x);
BOOL RaiseTo(double& v, double x);
// v becomes x; returns the former v.
LONG Exchange(LONG& v, LONG x);
