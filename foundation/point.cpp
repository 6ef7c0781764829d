/*
 * Implements point arithmetic in two families. The guarded operations compute in 64 bits and let
 * Guarded turn a coordinate outside the range into the marker, while the operators and Times wrap
 * in 32 bits and go through Raw. Both text methods share one helper, and FitInto scales the point,
 * read as a size, into a frame.
 */
#include "foundation/point.h"

#include "foundation/csv_list.h"
#include "foundation/p_decimal.h"
#include "foundation/range_tests.h"
#include "foundation/rect.h"
#include "foundation/rounded_division.h"
#include "foundation/ularge.h"
#include "messages/str_build.h"
#include "messages/string_ids.h"

namespace {

LONG WrappedProduct(LONG a, LONG b) { return static_cast<LONG>(static_cast<DWORD>(a) * static_cast<DWORD>(b)); }

CString CoordinateTexts(LONG px, LONG py, BOOL bracketed, BOOL nullBelowRange) {
  FStringList parts;
  for (LONG value : {px, py}) {
    // In a LONG only the marker lies below this bound.
    if (nullBelowRange && value < -kCoordinateLimit) {
      parts.Append(StrLoad(kIdsNullWord));
    } else {
      parts.AddInt(value);
    }
  }
  return parts.GetCommaText(bracketed);
}

}  // namespace

FPoint::FPoint(const FULarge& pair) : POINT{pair.GetLowInt(), pair.GetHighInt()} {}

// 0xFFFF0005 gives x 5 and y -1, since the SHORT casts restore the sign.
FPoint::FPoint(DWORD packed)
    : POINT{static_cast<SHORT>(LOWORD(packed)), static_cast<SHORT>(HIWORD(packed))} {}

FPoint::FPoint(const CString& text) : FPoint() {
  const FCSVList parts(text, TRUE);
  *this = FPoint(parts.GetIntAt(0, kUndefinedCoordinate), parts.GetIntAt(1, kUndefinedCoordinate));
}

FPoint FPoint::Guarded(LONGLONG px, LONGLONG py) {
  return Raw(GuardedCoordinate(px), GuardedCoordinate(py));
}

FPoint FPoint::Raw(LONG px, LONG py) {
  // The two-coordinate constructor would guard the values, so they are assigned to the members
  // directly.
  FPoint point;
  point.x = px;
  point.y = py;
  return point;
}

FPoint FPoint::FromDoubles(double px, double py) { return Raw(PDecimal(px).ToInt(), PDecimal(py).ToInt()); }

CString FPoint::ToText(BOOL bracketed) const { return CoordinateTexts(x, y, bracketed, FALSE); }

CString FPoint::ToTextOrNull(BOOL bracketed) const { return CoordinateTexts(x, y, bracketed, TRUE); }

BOOL FPoint::IsWithin(LONG low, LONG high) const { return IsWithinRange(x, low, high) && IsWithinRange(y, low, high); }

LONGLONG FPoint::SquaredLength() const {
  return static_cast<LONGLONG>(x) * x + static_cast<LONGLONG>(y) * y;
}

FPoint FPoint::Plus(const FPoint& p) const {
  if (IsUndefined() || (p.x == 0 && p.y == 0)) return *this;
  return Guarded(static_cast<LONGLONG>(x) + p.x, static_cast<LONGLONG>(y) + p.y);
}

FPoint FPoint::Minus(const FPoint& p) const {
  return Guarded(static_cast<LONGLONG>(x) - p.x, static_cast<LONGLONG>(y) - p.y);
}

// Negating the marker in 64 bits gives 2147483648, which is out of range, so an undefined
// coordinate stays undefined.
FPoint FPoint::Negated() const { return Guarded(-static_cast<LONGLONG>(x), -static_cast<LONGLONG>(y)); }

FPoint FPoint::DividedBy(LONG divisor) const {
  return Guarded(RoundedDivision64(x, divisor, FALSE), RoundedDivision64(y, divisor, FALSE));
}

FPoint FPoint::operator+(const FPoint& p) const { return Raw(WrappedSum(x, p.x), WrappedSum(y, p.y)); }

FPoint FPoint::operator-(const FPoint& p) const {
  return Raw(WrappedDifference(x, p.x), WrappedDifference(y, p.y));
}

FPoint FPoint::Times(LONG n) const { return Raw(WrappedProduct(x, n), WrappedProduct(y, n)); }

FRect FPoint::FitInto(const RECT& frame) const {
  FRect result;
  if (x == 0 || y == 0) return result;
  const LONGLONG width = static_cast<LONGLONG>(frame.right) - frame.left;
  const LONGLONG height = static_cast<LONGLONG>(frame.bottom) - frame.top;
  LONGLONG fitWidth = width;
  LONGLONG fitHeight = height;
  // Cross-multiplying compares height / y with width / x without rounding. A 4 by 3 size in a 100
  // by 100 frame gives 400 > 300, so the full width is kept and the height becomes 100 * 3 / 4 =
  // 75.
  if (height * x > width * y) {
    fitHeight = width * y / x;
  } else {
    fitWidth = height * x / y;
  }
  result = FRect(0, 0, static_cast<LONG>(fitWidth), static_cast<LONG>(fitHeight));
  // The size was laid out from (0, 0) and is only now moved onto the frame.
  result.CentreOnRect(FRect(frame));
  return result;
}
