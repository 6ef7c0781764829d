#include "foundation/rounded_division.h"

LONGLONG RoundedIntegerDivision64(LONGLONG a, LONGLONG b, BOOL truncate) {
  if (b == 0) return 0;
  const __int128 half = truncate ? 0 : b / 2;
  const __int128 numerator = a >= 0 ? static_cast<__int128>(a) + half : static_cast<__int128>(a) - half;
  return static_cast<LONGLONG>(numerator / b);
}

LONG RoundedIntegerDivision(LONG a, LONG b, BOOL truncate) {
  return static_cast<LONG>(RoundedIntegerDivision64(a, b, truncate));
}
