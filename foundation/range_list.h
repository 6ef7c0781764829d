#pragma once
// Lists of ranges: FIntegerRangeList (signed ranges), FIndexRangeList (1-based index ranges, 0
// for none) and FSizeList (sizes), with their cursors. Subtracting and raising replace each
// range by its pieces in place, so the list keeps its order.
#include "foundation/index_range.h"
#include "foundation/integer_range.h"
#include "foundation/ularge_list.h"

class FIntegerRangeList : public FULargeList {
 public:
  FIntegerRangeList() = default;
  FIntegerRangeList(const FIntegerRangeList& other) : FULargeList() { CopyFrom(other); }
  FIntegerRangeList& operator=(const FIntegerRangeList& other) = default;

  // The undefined range when empty.
  FIntegerRange PopHeadRange();
  // The first range with the largest high - low above 0; undefined when none.
  FIntegerRange GetLongest() const;
  void SubtractRange(const FULarge& range);

  // The body of the list's report: one line per range, "2 : 9 (7)".
  int TraceAll(int width, BOOL progress, BOOL heading, INT_PTR value) override;

 protected:
  FULarge* CreatePair(DWORD low, DWORD high) const override;
};

class FIndexRangeList : public FULargeList {
 public:
  FIndexRangeList() = default;
  explicit FIndexRangeList(const FIndexRange& range) { AddCopy(range); }
  FIndexRangeList(const FIndexRangeList& other) : FULargeList() { CopyFrom(other); }
  FIndexRangeList& operator=(const FIndexRangeList& other) = default;

  // The smaller word first; empty when the list is.
  FIndexRange PopHeadIndexRange();
  // The first range holding the index; empty when none.
  FIndexRange FindContaining(DWORD index) const;
  BOOL ContainsIndex(DWORD index) const;
  BOOL Covers(const FULarge& range) const;
  BOOL OverlapsRange(const FULarge& range) const;
  // The smallest low and the largest high, zeros ignored.
  FIndexRange GetSpan() const;
  // Raises every low end to the index; ranges left empty go, and so do ranges of one index
  // unless keepSingle is set.
  void RaiseLows(DWORD index, BOOL keepSingle);
  void SubtractRange(const FULarge& range);
  void SubtractAll(const FIndexRangeList& ranges);

 protected:
  FULarge* CreatePair(DWORD low, DWORD high) const override;
};

class FSizeList : public FULargeList {
 public:
  FSizeList() = default;
  explicit FSizeList(const FULargeList* other) : FULargeList(other, CString()) {}
};

class FIntegerRangeCursor : public FULargeCursor {
 public:
  explicit FIntegerRangeCursor(FULargeList* list) : FULargeCursor(list) {}
  // Undefined when not on a range.
  FIntegerRange GetCurrentRange() const;
};

class FIndexRangeCursor : public FULargeCursor {
 public:
  explicit FIndexRangeCursor(FULargeList* list) : FULargeCursor(list) {}
};
