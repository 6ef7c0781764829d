#include "foundation/index_range.h"

#include <algorithm>

#include "foundation/dword_list.h"
#include "foundation/range_list.h"

namespace {
bool Within(DWORD value, DWORD low, DWORD high) { return low <= value && value <= high; }
}  // namespace

FIndexRange FIndexRange::FromLarge(const FULarge& pair) {
  FIndexRange range;
  range.Low = pair.GetSmaller();
  range.High = pair.GetLarger();
  return range;
}

void FIndexRange::Include(DWORD index) {
  if (index == 0) return;
  if (IsEmpty()) {
    Low = High = index;
    return;
  }
  Low = std::min(Low, index);
  High = std::max(High, index);
}

void FIndexRange::IncludeRange(const FULarge& range) {
  Include(range.GetLow());
  Include(range.GetHigh());
}

void FIndexRange::CapAt(DWORD index) {
  if (IsEmpty()) {
    Include(index);
    return;
  }
  Low = std::min(Low, index);
  High = std::min(High, index);
}

void FIndexRange::RaiseLow(DWORD index) {
  if (IsEmpty() || index == 0) return;
  Low = std::max(Low, index);
  if (High < Low) Low = High = 0;
}

void FIndexRange::LowerHigh(DWORD index) {
  if (IsEmpty() || index == 0) return;
  High = std::min(High, index);
  if (High < Low) Low = High = 0;
}

BOOL FIndexRange::Overlaps(const FULarge& other) const {
  return Within(other.GetLow(), Low, High) || Within(other.GetHigh(), Low, High) ||
         Within(Low, other.GetLow(), other.GetHigh()) || Within(High, other.GetLow(), other.GetHigh());
}

FIndexRange FIndexRange::Intersect(const FULarge& other) const {
  const bool otherEmpty = other.GetLow() == 0 || other.GetHigh() == 0;
  if (IsEmpty() || otherEmpty || High < other.GetLow() || Low > other.GetHigh()) return FIndexRange();
  return FIndexRange(std::max(Low, other.GetLow()), std::min(High, other.GetHigh()));
}

FIndexRangeList FIndexRange::Subtract(const FULarge& other) const {
  FIndexRangeList parts;
  if (IsEmpty()) return parts;
  if (other.GetLow() == 0 || other.GetHigh() == 0) {
    parts.AddCopy(*this);
    return parts;
  }
  if (other.GetLow() >= Low) parts.AddCopy(FIndexRange(Low, std::min(High, other.GetLow())));
  if (High >= other.GetHigh()) parts.AddCopy(FIndexRange(std::max(Low, other.GetHigh()), High));
  return parts;
}

FIndexRangeList FIndexRange::SplitAt(const FDWORDList& indexes) const {
  FIndexRangeList pieces;
  if (IsEmpty()) return pieces;
  FIndexRange piece = *this;
  for (POSITION pos = indexes.GetHeadPosition(); pos;) {
    const DWORD index = FDWORDList::FromElement(FPointerList::ElementAt(indexes.GetNext(pos)));
    if (index <= piece.Low) continue;
    if (index >= piece.High) break;
    pieces.AddCopy(FIndexRange(piece.Low, index));
    piece.Low = index;
  }
  pieces.AddCopy(piece);
  return pieces;
}
