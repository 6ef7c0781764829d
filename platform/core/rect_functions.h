#pragma once
// The Windows rectangle functions on RECT and POINT. Right and bottom are exclusive: a
// rectangle whose width or height is not positive is empty (an inverted one too). Sums wrap in
// 32 bits as Windows' do.
#include "platform/core/types.h"

BOOL IsRectEmpty(const RECT* rect);  // TRUE for a null pointer
BOOL SetRectEmpty(LPRECT rect);      // (0, 0, 0, 0)
BOOL EqualRect(const RECT* a, const RECT* b);
BOOL PtInRect(const RECT* rect, POINT point);
BOOL OffsetRect(LPRECT rect, int dx, int dy);
// Grows the rectangle by dx on the left and right and by dy at the top and bottom.
BOOL InflateRect(LPRECT rect, int dx, int dy);
// The overlap of a and b; without one (or when either is empty) (0, 0, 0, 0) and FALSE.
BOOL IntersectRect(LPRECT result, const RECT* a, const RECT* b);
