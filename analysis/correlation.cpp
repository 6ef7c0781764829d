/*
 * Tells whether a correlation coefficient is significant for a number of points, by a table sorted
 * by falling coefficient.
 */
#include "analysis/correlation.h"

namespace {

struct Critical {
  double r;
  int degreesOfFreedom;
};

// The 5 % critical values of the correlation coefficient, two-tailed.
constexpr Critical kCritical[] = {{0.997, 1}, {0.95, 2},  {0.878, 3},  {0.811, 4},  {0.755, 5},
                                  {0.707, 6}, {0.666, 7}, {0.632, 8},  {0.602, 9},  {0.576, 10},
                                  {0.553, 11}, {0.532, 12}, {0.514, 13}};

}  // namespace

BOOL FCorrelation::IsSignificant(int points) const {
  const int degreesOfFreedom = points - 2;
  if (degreesOfFreedom < 1) return FALSE;
  for (const Critical& row : kCritical) {
    // The first row reached needs the fewest degrees of freedom: 0.9 passes 0.878, so 3 degrees,
    // or 5 points, are enough.
    if (r_ >= row.r) return degreesOfFreedom >= row.degreesOfFreedom;
  }
  return FALSE;
}
