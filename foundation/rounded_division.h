#pragma once
// Integer division as the library rounds: halves away from zero for a positive divisor, that is
// (a + b/2) / b for a >= 0 and (a - b/2) / b below (b/2 truncated); truncated when asked; 0 for
// a divisor of 0. Worked in wider integers, so sums and products of 32-bit values never
// overflow: (7, 2) gives 4, (-7, 2) -4, (1, 3) 0.
#include "platform/core/types.h"

LONGLONG RoundedIntegerDivision64(LONGLONG a, LONGLONG b, BOOL truncate);
// The 32-bit form; a result beyond 32 bits (only -2147483648 / -1) wraps.
LONG RoundedIntegerDivision(LONG a, LONG b, BOOL truncate);
