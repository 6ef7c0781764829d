/*
 * Cuts, raises and searches lists of signed ranges and of index ranges. Changes to every range go
 * through ReplaceEachRange, which hands the old ranges one by one to a callable that appends what
 * is left of each. FindContaining, Covers and OverlapsRange walk from the head and stop at the
 * first match. Ranges may overlap and are not merged, so these answers hold for one range, not for
 * the ranges taken together.
 */
#include "foundation/range_list.h"

#include "foundation/string_list.h"
#include "messages/run_log.h"
#include "messages/str_edit.h"
#include "messages/value_describers.h"

namespace {

// Copies the list's ranges out, empties it, then appends what each range becomes.
template <class List, class Apply>
void ReplaceEachRange(List& list, Apply&& apply) {
  // The copy is needed because the callable appends to the same list: popping from that list
  // directly would feed the new pieces back in. Popping at the head and appending at the tail
  // keeps the order.
  List pending(list);
  list.RemoveAll();
  while (!pending.IsEmpty()) apply(pending.PopHeadValue(), list);
}

}  // namespace

FULarge* FIntegerRangeList::CreatePair(DWORD low, DWORD high) const {
  // The casts give the unsigned words their sign back: 4294967295 becomes -1.
  return new FIntegerRange(static_cast<LONG>(low), static_cast<LONG>(high));
}

FIntegerRange FIntegerRangeList::PopHeadRange() {
  if (IsEmpty()) return FIntegerRange();
  return FIntegerRange(PopHeadValue());
}

FIntegerRange FIntegerRangeList::GetLongest() const {
  FIntegerRange longest;
  LONGLONG best = 0;
  for (POSITION pos = GetHeadPosition(); pos;) {
    const auto* range = static_cast<const FULarge*>(ElementAt(GetNext(pos)));
    // Widened before subtracting, as -2147483648 : 2147483647 spans 4294967295, too much for a
    // LONG. The strict comparison below keeps the first of equal spans and passes over 5 : 5 and 7
    // : 3.
    const LONGLONG span = static_cast<LONGLONG>(range->GetHighInt()) - range->GetLowInt();
    if (span > best) {
      best = span;
      longest = FIntegerRange(*range);
    }
  }
  return longest;
}

void FIntegerRangeList::SubtractRange(const FULarge& range) {
  ReplaceEachRange(*this, [&range](const FULarge& piece, FIntegerRangeList& out) {
    out.AddCopiesOf(FIntegerRange(piece).Subtract(range));
  });
}

int FIntegerRangeList::TraceAll(int, BOOL progress, BOOL, INT_PTR) {
  FStringList lines;
  for (POSITION pos = GetHeadPosition(); pos;) {
    CString text = StrTraceRange(*static_cast<const FULarge*>(ElementAt(GetNext(pos))));
    lines.Append(StrStripBrackets(text));
  }
  if (FRunLog* runLog = GetRunLog()) runLog->WriteReportLines(&lines, progress);
  return 0;
}

FULarge* FIndexRangeList::CreatePair(DWORD low, DWORD high) const {
  auto* range = new FIndexRange;
  static_cast<FULarge&>(*range) = FULarge(low, high);
  return range;
}

FIndexRange FIndexRangeList::PopHeadIndexRange() {
  return IsEmpty() ? FIndexRange() : FIndexRange::FromLarge(PopHeadValue());
}

FIndexRange FIndexRangeList::FindContaining(DWORD index) const {
  for (POSITION pos = GetHeadPosition(); pos;) {
    const auto* range = static_cast<const FULarge*>(ElementAt(GetNext(pos)));
    if (range->GetLow() <= index && index <= range->GetHigh()) return FIndexRange::FromLarge(*range);
  }
  return FIndexRange();
}

BOOL FIndexRangeList::ContainsIndex(DWORD index) const { return !FindContaining(index).IsEmpty(); }

// One range must hold it all: 1 : 10 and 5 : 20 together do not cover 1 : 20.
BOOL FIndexRangeList::Covers(const FULarge& covered) const {
  for (POSITION pos = GetHeadPosition(); pos;) {
    const auto* range = static_cast<const FULarge*>(ElementAt(GetNext(pos)));
    if (range->GetLow() <= covered.GetLow() && covered.GetHigh() <= range->GetHigh()) return TRUE;
  }
  return FALSE;
}

BOOL FIndexRangeList::OverlapsRange(const FULarge& other) const {
  for (POSITION pos = GetHeadPosition(); pos;) {
    if (FIndexRange::FromLarge(*static_cast<const FULarge*>(ElementAt(GetNext(pos)))).Overlaps(other)) return TRUE;
  }
  return FALSE;
}

FIndexRange FIndexRangeList::GetSpan() const {
  FIndexRange span;
  for (POSITION pos = GetHeadPosition(); pos;) span.IncludeRange(*static_cast<const FULarge*>(ElementAt(GetNext(pos))));
  return span;
}

void FIndexRangeList::RaiseLows(DWORD index, BOOL keepSingle) {
  ReplaceEachRange(*this, [index, keepSingle](const FULarge& pair, FIndexRangeList& out) {
    FIndexRange piece = FIndexRange::FromLarge(pair);
    piece.RaiseLow(index);
    // With index 10, 1 : 10 shrinks to 10 : 10 and stays only with keepSingle, while 5 : 20
    // becomes 10 : 20.
    if (piece.IsEmpty() || (piece.GetLow() == piece.GetHigh() && !keepSingle)) return;
    out.AddCopy(piece);
  });
}

void FIndexRangeList::SubtractRange(const FULarge& range) {
  ReplaceEachRange(*this, [&range](const FULarge& piece, FIndexRangeList& out) {
    // Index pieces share their ends with the cut: 1 : 10 less 3 : 6 leaves 1 : 3 and 6 : 10.
    out.AddCopiesOf(FIndexRange::FromLarge(piece).Subtract(range));
  });
}

void FIndexRangeList::SubtractAll(const FIndexRangeList& ranges) {
  // Copied first, since ranges may be this very list, which SubtractRange empties and refills
  // during the walk.
  const FIndexRangeList others(ranges);
  for (POSITION pos = others.GetHeadPosition(); pos;) SubtractRange(*static_cast<const FULarge*>(ElementAt(others.GetNext(pos))));
}

FIntegerRange FIntegerRangeCursor::GetCurrentRange() const {
  const auto* pair = static_cast<const FULarge*>(GetCurrent());
  return pair ? FIntegerRange(*pair) : FIntegerRange();
}
