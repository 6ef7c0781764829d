/*
 * Does the arithmetic on inclusive index ranges: growing, clipping, comparing, intersecting and
 * cutting them. Index 0 means "none", so most operations test for it before comparing, because an
 * unsigned minimum would otherwise pull a range down to 0. The methods that clip or grow change
 * the range in place; Intersect, Subtract and SplitAt leave it alone and return new ranges.
 */
#include "foundation/index_range.h"

#include <algorithm>

#include "foundation/dword_list.h"
#include "foundation/range_list.h"

namespace {
bool Within(DWORD value, DWORD low, DWORD high) { return low <= value && value <= high; }
}  // namespace

// Sets the ends directly, because the two-index constructor would turn (5, 0) into (5, 5). Here
// the 0 stays as the low end and the range is empty.
FIndexRange FIndexRange::FromLarge(const FULarge& pair) {
  FIndexRange range;
  range.low_ = pair.GetSmaller();
  range.high_ = pair.GetLarger();
  return range;
}

void FIndexRange::Include(DWORD index) {
  if (index == 0) return;
  if (IsEmpty()) {
    low_ = high_ = index;
    return;
  }
  low_ = std::min(low_, index);
  high_ = std::max(high_, index);
}

// Each end is included by itself, so an end of 0 is skipped and the other still counts.
void FIndexRange::IncludeRange(const FULarge& range) {
  Include(range.GetLow());
  Include(range.GetHigh());
}

// Unlike LowerHigh this moves the low end too: (3, 7) capped at 2 becomes (2, 2), where
// LowerHigh(2) would empty it.
void FIndexRange::CapAt(DWORD index) {
  if (IsEmpty()) {
    Include(index);
    return;
  }
  low_ = std::min(low_, index);
  high_ = std::min(high_, index);
}

void FIndexRange::RaiseLow(DWORD index) {
  if (IsEmpty() || index == 0) return;
  low_ = std::max(low_, index);
  if (high_ < low_) low_ = high_ = 0;
}

void FIndexRange::LowerHigh(DWORD index) {
  if (IsEmpty() || index == 0) return;
  high_ = std::min(high_, index);
  if (high_ < low_) low_ = high_ = 0;
}

BOOL FIndexRange::Overlaps(const FULarge& other) const {
  return Within(other.GetLow(), low_, high_) || Within(other.GetHigh(), low_, high_) ||
         Within(low_, other.GetLow(), other.GetHigh()) || Within(high_, other.GetLow(), other.GetHigh());
}

FIndexRange FIndexRange::Intersect(const FULarge& other) const {
  const bool otherEmpty = other.GetLow() == 0 || other.GetHigh() == 0;
  if (IsEmpty() || otherEmpty || high_ < other.GetLow() || low_ > other.GetHigh()) return FIndexRange();
  return FIndexRange(std::max(low_, other.GetLow()), std::min(high_, other.GetHigh()));
}

// (1, 10) without (4, 6) gives (1, 4) and (6, 10). Since boundaries stay, (4, 6) without itself
// still leaves (4, 4) and (6, 6).
FIndexRangeList FIndexRange::Subtract(const FULarge& other) const {
  FIndexRangeList parts;
  if (IsEmpty()) return parts;
  if (other.GetLow() == 0 || other.GetHigh() == 0) {
    parts.AddCopy(*this);
    return parts;
  }
  if (other.GetLow() >= low_) parts.AddCopy(FIndexRange(low_, std::min(high_, other.GetLow())));
  if (high_ >= other.GetHigh()) parts.AddCopy(FIndexRange(std::max(low_, other.GetHigh()), high_));
  return parts;
}

FIndexRangeList FIndexRange::SplitAt(const FDWORDList& indexes) const {
  FIndexRangeList pieces;
  if (IsEmpty()) return pieces;
  FIndexRange piece = *this;
  for (POSITION pos = indexes.GetHeadPosition(); pos;) {
    const DWORD index = FDWORDList::FromElement(FPointerList::ElementAt(indexes.GetNext(pos)));
    // Compares with the low end as moved by the last cut, so a repeated index cuts only once.
    if (index <= piece.low_) continue;
    if (index >= piece.high_) break;
    pieces.AddCopy(FIndexRange(piece.low_, index));
    piece.low_ = index;
  }
  pieces.AddCopy(piece);
  return pieces;
}
