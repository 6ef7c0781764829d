/*
 * Turns coordinates into text and answers simple questions about points and rectangles, treating
 * out-of-range values as undefined.
 */
#include "graphics/rect.h"

#include "foundation/decimal.h"

namespace {

CString CoordinateText(LONG value) {
  return IsValidCoordinate(value) ? FDecimal::FromInt(value, 0, CString(), kIntegerPicture).GetString(CString())
                                  : CString("null");
}

}  // namespace

// The undefined coordinate, -147483648, lies one below the lower limit, so it is never valid and
// is written as "null".
BOOL IsValidCoordinate(LONG value) { return value >= -147483647 && value <= 147483647; }

CString FPoint::GetText(BOOL brackets) const {
  const CString text = CoordinateText(x) + "," + CoordinateText(y);
  return brackets ? "(" + text + ")" : text;
}

BOOL FRect::IsUndefined() const {
  return left == kUndefinedCoordinate && top == kUndefinedCoordinate && right == kUndefinedCoordinate &&
         bottom == kUndefinedCoordinate;
}

FRect FRect::Offset(const FPoint& by) const { return FRect(left + by.x, top + by.y, right + by.x, bottom + by.y); }

// Without the test, an undefined rectangle could not be told from a real one of no size by its
// subtraction alone.
FPoint FRect::Size() const { return IsUndefined() ? FPoint(0, 0) : FPoint(right - left, bottom - top); }
