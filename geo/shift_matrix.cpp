#include "geo/shift_matrix.h"

#include <algorithm>
#include <cmath>
#include <iterator>

namespace {

constexpr double kEastShifts[] = {92, 89, 85, 93, 99, 96, 96, 97, 99, 104, 102, 105, 108, 106, 107};
constexpr double kNorthShifts[] = {-82, -75, -58, -47, -44, -80, -75, -62, -52, -49, -82, -78, -62, -54, -52};

// The cell index of a coordinate, truncated toward zero and clamped; the far-off values a
// double may hold are clamped before the conversion.
int CellIndex(double value, int last) {
  const double cell = std::trunc(value / FShiftMatrix::kSpacing);
  if (!(cell >= 0)) return 0;
  return cell >= last ? last : static_cast<int>(cell);
}

}  // namespace

double FShiftMatrix::Interpolate(double x, double y) const {
  const int i = CellIndex(x, kColumns - 2);
  const int j = CellIndex(y, kRows - 2);
  const double fx = std::fmod(x, kSpacing) / kSpacing;
  const double fy = std::fmod(y, kSpacing) / kSpacing;
  return (1 - fx) * (1 - fy) * GetNode(i, j) + fx * (1 - fy) * GetNode(i + 1, j) + (1 - fx) * fy * GetNode(i, j + 1) +
         fx * fy * GetNode(i + 1, j + 1);
}

FEastShift::FEastShift() { std::copy(std::begin(kEastShifts), std::end(kEastShifts), values_); }

FNorthShift::FNorthShift() { std::copy(std::begin(kNorthShifts), std::end(kNorthShifts), values_); }
