#pragma once
// FPoint: a pixel point, or a size or an offset, of two signed 32-bit coordinates laid out as
// POINT. A coordinate is defined within -147483647..147483647; -147483648 marks it undefined,
// and any value outside the range counts as undefined too.
//
// Guarded results (the (x, y) constructor and the operations that say so) store a coordinate
// outside the range as the marker, so an overflowing sum becomes undefined instead of wrapping;
// raw results are computed without a test (wrapping in 32 bits).
#include "platform/core/cstring.h"
#include "platform/core/types.h"

class FRect;
class FULarge;

constexpr LONG kUndefinedCoordinate = -147483648;
constexpr LONG kCoordinateLimit = 147483647;

// Within -147483647..147483647.
inline BOOL IsValidCoordinate(LONGLONG value) { return value >= -kCoordinateLimit && value <= kCoordinateLimit; }
// The value, or the marker when it lies outside the range.
inline LONG GuardedCoordinate(LONGLONG value) {
  return IsValidCoordinate(value) ? static_cast<LONG>(value) : kUndefinedCoordinate;
}

// Raw coordinate arithmetic: wraps in 32 bits.
inline LONG WrappedSum(LONG a, LONG b) { return static_cast<LONG>(static_cast<DWORD>(a) + static_cast<DWORD>(b)); }
inline LONG WrappedDifference(LONG a, LONG b) {
  return static_cast<LONG>(static_cast<DWORD>(a) - static_cast<DWORD>(b));
}

class FPoint : public POINT {
 public:
  // The undefined point.
  FPoint() : POINT{kUndefinedCoordinate, kUndefinedCoordinate} {}
  // Guarded.
  FPoint(LONG px, LONG py) : POINT{GuardedCoordinate(px), GuardedCoordinate(py)} {}
  FPoint(const FPoint&) = default;
  FPoint& operator=(const FPoint&) = default;
  explicit FPoint(const POINT& point) : POINT(point) {}
  // Raw: x the pair's low word, y its high word.
  explicit FPoint(const FULarge& pair);
  // From a message parameter: x the low 16 bits, y the high 16 bits, each sign-extended.
  explicit FPoint(DWORD packed);
  // "x,y", brackets optional, blanks trimmed; each coordinate rounded half away from zero, a
  // missing or empty one undefined.
  explicit FPoint(const CString& text);
  // A decimal point converts by FDecPoint's own operator (geo/dec_point.h): FPoint(decPoint).

  // Coordinates worked out in 64 bits, kept when within the range.
  static FPoint Guarded(LONGLONG px, LONGLONG py);
  static FPoint Raw(LONG px, LONG py);
  // Raw: each rounded half away from zero (saturated at the ends of LONG).
  static FPoint FromDoubles(double px, double py);

  // "x,y" by the integer picture, "(x,y)" bracketed.
  CString ToText(BOOL bracketed) const;
  // The same with "null" for a coordinate below -147483647.
  CString ToTextOrNull(BOOL bracketed) const;

  BOOL IsUndefined() const { return !IsValidCoordinate(x) || !IsValidCoordinate(y); }
  // Both coordinates within low..high, the bounds in either order.
  BOOL IsWithin(LONG low, LONG high) const;
  bool operator==(const FPoint& other) const { return x == other.x && y == other.y; }
  // x·x + y·y, in 64 bits so that no coordinate overflows it.
  LONGLONG SquaredLength() const;

  // Guarded: this point moved by p when this point is defined and p is not (0, 0); otherwise
  // this point unchanged.
  FPoint Plus(const FPoint& p) const;
  FPoint& OffsetBy(const FPoint& p) { return *this = Plus(p); }
  FPoint Minus(const FPoint& p) const;  // guarded
  FPoint Negated() const;               // guarded
  // Guarded; each quotient rounded half away from zero, 0 for a divisor of 0.
  FPoint DividedBy(LONG divisor) const;

  // Raw.
  FPoint operator+(const FPoint& p) const;
  FPoint& operator+=(const FPoint& p) { return *this = *this + p; }
  FPoint operator-(const FPoint& p) const;
  FPoint& operator-=(const FPoint& p) { return *this = *this - p; }
  FPoint& SetDifference(const FPoint& a, const FPoint& b) { return *this = a - b; }
  FPoint Times(LONG n) const;

  // This point read as a size: the largest rectangle of its aspect that fits the frame,
  // centred in it; undefined for a zero width or height.
  FRect FitInto(const RECT& frame) const;
};
