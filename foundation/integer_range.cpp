/*
 * Does the arithmetic of a signed range whose ends are stored as unsigned words. Sums that can
 * leave 32 bits run in a wider type or in unsigned words, and Wrapped cuts the wide ones back.
 * Along and Back share Distance, each measuring from its own end, and report a fraction it
 * refuses.
 */
#include "foundation/integer_range.h"

#include <algorithm>
#include <cmath>

#include "foundation/decimal.h"
#include "foundation/index_range.h"
#include "foundation/range_list.h"
#include "foundation/reporting.h"

namespace {

LONG Wrapped(LONGLONG value) { return static_cast<LONG>(static_cast<DWORD>(static_cast<ULONGLONG>(value))); }

// fraction × (high - low) rounded half away from zero; false for a fraction outside 0..1.
bool Distance(const FULarge& range, double fraction, LONGLONG& distance) {
  // Written as a negated test so that NaN, which fails both comparisons, is refused too.
  if (!(fraction >= 0.0 && fraction <= 1.0)) return false;
  const long double span = static_cast<long double>(range.GetHighInt()) - range.GetLowInt();
  distance = std::llround(static_cast<long double>(fraction) * span);
  return true;
}

CString FractionText(double fraction) { return FDecimal(fraction, 0, CString(), kDecimalPicture).GetString(""); }

}  // namespace

FIntegerRange::FIntegerRange(const FIndexRange& range)
    : FULarge(range.GetLow() - 1u, range.GetHigh() - 1u) {}

void FIntegerRange::Include(LONG value) {
  // Without this test the undefined low end, the smallest LONG, would win each later minimum.
  if (IsUndefined()) {
    low_ = high_ = static_cast<DWORD>(value);
    return;
  }
  low_ = static_cast<DWORD>(std::min(GetLowInt(), value));
  high_ = static_cast<DWORD>(std::max(GetHighInt(), value));
}

void FIntegerRange::IncludeRange(const FULarge& range) {
  Include(range.GetLowInt());
  Include(range.GetHighInt());
}

LONG FIntegerRange::Clamp(LONG value) const {
  if (IsUndefined()) return value;
  const LONG low = GetLowInt();
  const LONG high = GetHighInt();
  if (high > low) return std::clamp(value, low, high);
  // std::clamp needs its lower bound first, so a descending range passes its ends swapped.
  if (high < low) return std::clamp(value, high, low);
  return low;
}

void FIntegerRange::Offset(LONG delta) {
  low_ += static_cast<DWORD>(delta);
  high_ += static_cast<DWORD>(delta);
}

LONG FIntegerRange::Along(double fraction) const {
  LONGLONG distance = 0;
  if (!Distance(*this, fraction, distance)) {
    ReportLogic("IntRng:Alng:E001", FractionText(fraction));
    return 0;
  }
  return Wrapped(GetLowInt() + distance);
}

LONG FIntegerRange::Back(double fraction) const {
  LONGLONG distance = 0;
  if (!Distance(*this, fraction, distance)) {
    ReportLogic("IntRng:Bck:E001", FractionText(fraction));
    return 0;
  }
  // For 10..15 and 0.5 the distance 2.5 rounds to 3, so Back gives 12 while Along gives 13.
  return Wrapped(GetHighInt() - distance);
}

FIntegerRangeList FIntegerRange::Subtract(const FULarge& other) const {
  FIntegerRangeList parts;
  const LONGLONG low = GetLowInt();
  const LONGLONG high = GetHighInt();
  // 1..10 without 4..6 gives 1..3 and 7..10. When the other range lies wholly above, the minimum
  // ends the first part at this range's own high.
  if (low < other.GetLowInt()) parts.AddNew(low_, static_cast<DWORD>(Wrapped(std::min<LONGLONG>(high, other.GetLowInt() - 1LL))));
  if (other.GetHighInt() < high) parts.AddNew(static_cast<DWORD>(Wrapped(std::max<LONGLONG>(low, other.GetHighInt() + 1LL))), high_);
  return parts;
}
