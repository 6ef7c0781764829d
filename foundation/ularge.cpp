/*
 * Does the range tests, scaling and storage for one pair of words. The range tests compare the
 * words as signed numbers and answer false for an undefined pair. The scaling methods multiply in
 * 64 bits, divide with rounding and hand the value back unchanged when the divisor word is 0 or
 * the result does not fit. ZoomPoint and ZoomIntegerList go through Zoom64 for each number, so one
 * coordinate can fall back while the other is scaled. AssignTo, ExtractFrom and Skip have to agree
 * on two integers, low first.
 */
#include "foundation/ularge.h"

#include <algorithm>

#include "foundation/block_buffer.h"
#include "foundation/csv_list.h"
#include "foundation/integer_list.h"
#include "foundation/integer_range.h"
#include "foundation/p_decimal.h"
#include "foundation/reporting.h"
#include "foundation/rounded_division.h"
#include "messages/str_build.h"
#include "messages/str_edit.h"
#include "messages/trace_format.h"
#include "messages/trace_text.h"
#include "messages/value_describers.h"

namespace {

constexpr int kModePlain = 0;
constexpr int kModeLarge = 10;

bool FitsInt(LONGLONG value) { return value >= -2147483647LL - 1 && value <= 2147483647LL; }

}  // namespace

FULarge FULarge::FromPointer(const FULarge* other) { return other ? FULarge(*other) : FULarge(0, 0); }

FULarge FULarge::FromText(const CString& text) {
  CString inside = text;
  StrStripParentheses(inside, true);
  const FCSVList parts(inside, TRUE);
  // The text names high first but the constructor takes low first, so the two swap places: "(3,2)"
  // becomes low 2, high 3.
  const LONG high = parts.GetIntAt(0, 0);
  const LONG low = parts.GetIntAt(1, 0);
  return FULarge(static_cast<DWORD>(low), static_cast<DWORD>(high));
}

FULarge& FULarge::Set(const FULarge& other) {
  *this = other;
  return *this;
}

double FULarge::GetRatio() const { return PDecimal(high_).DivideBy(low_, kDivisionLimit); }

BOOL FULarge::Contains(LONG value) const {
  return !IsUndefined() && value != static_cast<LONG>(kLargeUndefined) && GetLowInt() <= value &&
         value <= GetHighInt();
}

BOOL FULarge::ContainsRange(const FULarge& other) const {
  return !IsUndefined() && !other.IsUndefined() && other.GetLowInt() >= GetLowInt() &&
         other.GetHighInt() <= GetHighInt();
}

BOOL FULarge::Overlaps(const FULarge& other) const {
  // Both directions are needed: for 3..5 against 1..10 neither 1 nor 10 lies in the smaller range,
  // and only the reverse test finds 3 inside the larger.
  return Contains(other.GetLowInt()) || Contains(other.GetHighInt()) || other.Contains(GetLowInt()) ||
         other.Contains(GetHighInt());
}

BOOL FULarge::SpansAtLeast(LONG count) const {
  // Counts both ends, so 3..5 spans 3 values. Widened before the subtraction, because
  // -2000000000..2000000000 spans 4000000001, more than 32 bits hold.
  return !IsUndefined() && static_cast<LONGLONG>(GetHighInt()) - GetLowInt() + 1 >= count;
}

BOOL FULarge::IsAscending() const { return !IsUndefined() && GetHighInt() > GetLowInt(); }
BOOL FULarge::IsInverted() const { return !IsUndefined() && GetHighInt() < GetLowInt(); }
BOOL FULarge::IsNotAscending() const { return !IsUndefined() && GetHighInt() <= GetLowInt(); }

FIntegerRange FULarge::IntersectRange(const FULarge& other) const {
  if (IsUndefined() || other.IsUndefined() || GetHighInt() < other.GetLowInt() || GetLowInt() > other.GetHighInt()) {
    return FIntegerRange();
  }
  return FIntegerRange(std::max(GetLowInt(), other.GetLowInt()), std::min(GetHighInt(), other.GetHighInt()));
}

// With high 3 and low 2, 5 becomes 15 / 2 = 7.5, rounded to 8, and -5 becomes -8.
LONG FULarge::Zoom(LONG value) const {
  if (low_ == 0) return value;
  const LONGLONG zoomed =
      RoundedDivision64(static_cast<LONGLONG>(value) * GetHighInt(), GetLowInt(), FALSE);
  // One negative word turns the sign, as high -3 over low 2 does with 5; such a result is reported
  // and the 5 comes back. A result rounded to 0 is no change of sign.
  const bool signChanged = (value < 0 && zoomed > 0) || (value > 0 && zoomed < 0);
  if (!FitsInt(zoomed) || signChanged) {
    ReportLogic("Ularge:Zoom1:E001", StrJoin(StrDescribeRatio(this), StrTraceInt(value), StrTraceInt64(zoomed)));
    return value;
  }
  return static_cast<LONG>(zoomed);
}

LONG FULarge::Zoom64(LONG value) const {
  if (low_ == 0) return value;
  // The words go in unsigned, so 0xFFFFFFFF counts as 4294967295 here but as -1 in Zoom. Even the
  // largest word times the largest 32-bit value stays within 64 signed bits.
  const LONGLONG product = static_cast<LONGLONG>(high_) * value;
  const LONGLONG zoomed = RoundedDivision64(product, static_cast<LONGLONG>(low_), FALSE);
  if (!FitsInt(zoomed)) {
    ReportLogic("Ularge:Zoom64:E001", StrJoin(StrTraceInt64(high_), StrTraceInt64(low_), StrTraceInt(value),
                                              StrTraceInt64(product), StrTraceInt64(zoomed)));
    return value;
  }
  return static_cast<LONG>(zoomed);
}

// Undoes Zoom only up to rounding: at high 1, low 2 the value 1 zooms to 1 (from 0.5) and unzooms
// to 2. A result that does not fit is dropped without a report, unlike in Zoom.
LONG FULarge::Unzoom(LONG value) const {
  if (high_ == 0) return value;
  const LONGLONG unzoomed =
      RoundedDivision64(static_cast<LONGLONG>(value) * GetLowInt(), GetHighInt(), FALSE);
  return FitsInt(unzoomed) ? static_cast<LONG>(unzoomed) : value;
}

POINT FULarge::ZoomPoint(const POINT& point) const {
  if (low_ == 0) return point;
  return POINT{Zoom64(point.x), Zoom64(point.y)};
}

FIntegerList FULarge::ZoomIntegerList(const FIntegerList& values) const {
  FIntegerList zoomed;
  for (POSITION pos = values.GetHeadPosition(); pos;) {
    zoomed.AddValue(Zoom64(FIntegerList::FromElement(FPointerList::ElementAt(values.GetNext(pos)))));
  }
  return zoomed;
}

BOOL FULarge::AssignTo(FBuffer* buffer, int mode) const {
  if (!buffer || (mode != kModePlain && mode != kModeLarge)) return FALSE;
  return buffer->WriteInt(GetLowInt(), kKindInt) && buffer->WriteInt(GetHighInt(), kKindInt);
}

BOOL FULarge::ExtractFrom(FBuffer* buffer, int mode) {
  if (!buffer || (mode != kModePlain && mode != kModeLarge)) return FALSE;
  // Read into locals first, so a failure at the second integer leaves the pair as it was, though
  // the first one has already been read from the buffer.
  LONG low = 0;
  LONG high = 0;
  if (!buffer->ReadInt(low, kKindInt) || !buffer->ReadInt(high, kKindInt)) return FALSE;
  low_ = static_cast<DWORD>(low);
  high_ = static_cast<DWORD>(high);
  return TRUE;
}

BOOL FULarge::Skip(FBuffer* buffer) { return buffer && buffer->Skip(kKindInt) && buffer->Skip(kKindInt); }

CString FULarge::Dump(const CString& detail) {
  WriteTraceLine(StrJoin(StrTraceHex(low_), StrTraceHex(high_), StrTraceDouble(GetRatio())));
  return detail;
}
