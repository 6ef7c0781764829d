/*
 * Divides and rounds integers in wider types and brings the results back into range. The functions
 * for multiples drop the step's sign and rely on integer division truncating toward zero. The
 * MulDiv functions build on each other down to SafeDivide, so a zero divisor is handled in one
 * place.
 */
#include "foundation/rounded_division.h"

#include <climits>
#include <cmath>
#include <cstdint>

#include "foundation/p_decimal.h"

namespace {

// A multiple of size (> 0) that may lie beyond 32 bits, brought back by whole steps.
LONG FitMultiple(std::int64_t multiple, std::int64_t size) {
  // For a size of 10 this gives 2147483640, still a multiple, which clamping to INT_MAX would not.
  if (multiple > INT_MAX) return static_cast<LONG>(INT_MAX / size * size);
  if (multiple < INT_MIN) return static_cast<LONG>(INT_MIN / size * size);
  return static_cast<LONG>(multiple);
}

}  // namespace

LONGLONG RoundedDivision64(LONGLONG a, LONGLONG b, BOOL truncate) {
  if (b == 0) return 0;
  const __int128 half = truncate ? 0 : b / 2;
  // In 128 bits, adding half cannot overflow even when a is at the end of the 64-bit range.
  const __int128 numerator = a >= 0 ? static_cast<__int128>(a) + half : static_cast<__int128>(a) - half;
  return static_cast<LONGLONG>(numerator / b);
}

LONG RoundedIntegerDivision(LONG a, LONG b, BOOL truncate) {
  // Only INT_MIN / -1 lies beyond 32 bits; it keeps the dividend.
  const LONGLONG q = RoundedDivision64(a, b, truncate);
  return q > INT_MAX ? INT_MAX : static_cast<LONG>(q);
}

DWORD RoundedUnsignedDivision(DWORD a, DWORD b, BOOL truncate) {
  if (b == 0) return 0;
  const std::uint64_t numerator = truncate ? a : static_cast<std::uint64_t>(a) + b / 2;
  return static_cast<DWORD>(numerator / b);
}

double MulDivDouble(double a, double b, double c) { return SafeDivide(a * b, c, kDivisionLimit); }

int MulDivRounded(int a, double b, double c) { return RoundToNearestInt(MulDivDouble(a, b, c)); }

int MulDivPercent(int a, double b) { return MulDivRounded(a, b, 100.0); }

LONG RoundAwayToMultiple(LONG a, LONG step, BOOL force) {
  if (step == 0 || a == 0) return a;
  // Widened first, as the magnitude of INT_MIN does not fit 32 bits.
  const std::int64_t size = std::llabs(static_cast<std::int64_t>(step));
  if (a % size == 0 && !force) return a;
  // 7 with a step of 5 gives 12 / 5 * 5 = 10, and a forced 10 gives 15 / 5 * 5 = 15.
  const std::int64_t next = a > 0 ? (a + size) / size * size : (a - size) / size * size;
  return FitMultiple(next, size);
}

LONG TruncateToMultiple(LONG a, LONG step) {
  if (a == 0 || step == 0) return 0;
  const std::int64_t size = std::llabs(static_cast<std::int64_t>(step));
  return static_cast<LONG>(a / size * size);
}

LONG RoundToNearestMultiple(LONG a, LONG step) {
  if (step == 0) return a;
  const std::int64_t size = std::llabs(static_cast<std::int64_t>(step));
  const std::int64_t magnitude = std::llabs(static_cast<std::int64_t>(a));
  std::int64_t q = magnitude / size;
  // The added 1 rounds half an odd size up: for 5 the threshold is 3, so 7 goes to 5 and 8 to 10.
  if (magnitude % size >= (size + 1) / 2) ++q;
  return FitMultiple(a < 0 ? -q * size : q * size, size);
}

double Hypotenuse(double a, double b) { return std::sqrt(a * a + b * b); }

double RadiansToDegrees(double x) { return x * 180.0 / 3.1415926535; }
