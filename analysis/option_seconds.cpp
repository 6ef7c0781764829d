/*
 * Clamps before the cast so that the result fits a LONG.
 */
#include "analysis/option_seconds.h"

#include <algorithm>
#include <cmath>

LONG TruncatedSeconds(double value) {
  constexpr double kLongest = 1e9;
  // std::clamp would pass a NaN on to the cast.
  if (std::isnan(value)) return 0;
  return static_cast<LONG>(std::trunc(std::clamp(value, -kLongest, kLongest)));
}
