#pragma once
// FIndexRange: a range of 1-based indexes (stretches of a flight's fixes), compared unsigned;
// empty when either end is 0.
#include "foundation/ularge.h"

class FDWORDList;
class FIndexRangeList;

class FIndexRange : public FULarge {
 public:
  // Empty.
  FIndexRange() = default;
  // The larger index is high; low is b when b is set and a is not below it, else a: (7, 3) and
  // (3, 7) give (3, 7), (5, 0) gives (5, 5), (0, 5) stays (0, 5).
  FIndexRange(DWORD a, DWORD b) : FULarge(b != 0 && a >= b ? b : a, a > b ? a : b) {}
  // The smaller word first.
  static FIndexRange FromLarge(const FULarge& pair);

  BOOL IsEmpty() const { return low_ == 0 || high_ == 0; }

  // Index 0 is ignored; an empty range becomes (index, index).
  void Include(DWORD index);
  void IncludeRange(const FULarge& range);
  // Both ends at most the index; an empty range takes the index.
  void CapAt(DWORD index);
  // Nothing for an empty range or index 0; a range left with high below low becomes empty.
  void RaiseLow(DWORD index);
  void LowerHigh(DWORD index);
  // An end of either lies in the other (no emptiness test).
  BOOL Overlaps(const FULarge& other) const;
  // Empty when either is empty or they do not meet.
  FIndexRange Intersect(const FULarge& other) const;
  // The parts of this range outside the other; the boundary indexes stay in the parts.
  FIndexRangeList Subtract(const FULarge& other) const;
  // Pieces cut at each of the ascending indexes inside the range; a cut index belongs to both
  // neighbours: (1, 100) at 1, 40, 70, 100, 120 gives (1, 40), (40, 70), (70, 100).
  FIndexRangeList SplitAt(const FDWORDList& indexes) const;
};
