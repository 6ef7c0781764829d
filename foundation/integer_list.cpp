/*
 * Builds integer lists from other forms and searches, sums, orders and prints them. The numbers
 * sit in the element words of the pointer list, so each walk takes an element and turns it back
 * with FromElement, and AddValue or ToElement goes the other way. SetCurrentValue, GetCurrentValue
 * and NextValue share the current index, which the other methods here leave as it is, even when
 * they change the list.
 */
#include "foundation/integer_list.h"

#include <algorithm>
#include <vector>

#include "foundation/csv_list.h"
#include "foundation/decimal.h"
#include "foundation/digit_picture.h"
#include "foundation/item_list.h"
#include "foundation/p_decimal.h"
#include "foundation/string_list.h"
#include "foundation/ularge.h"
#include "foundation/reporting.h"
#include "messages/run_log.h"
#include "messages/str_edit.h"

namespace {

CString IntegerText(LONG value) { return FormatByPicture(value, kIntegerPicture); }

// Adds as unsigned words because signed overflow is undefined in C++: 0x7FFFFFFF + 1 gives the
// smallest negative value.
LONG WrappingAdd(LONG a, LONG b) { return static_cast<LONG>(static_cast<DWORD>(a) + static_cast<DWORD>(b)); }

// The values at the list indexes low to high of the range, or all of them for an undefined
// range, in list order.
std::vector<LONG> ValuesInRange(const FIntegerList& list, const FULarge& range) {
  // Indexes count from 0 and both ends are included. A range reaching past the tail just yields
  // the values that exist.
  std::vector<LONG> values;
  const bool whole = range.IsUndefined();
  const LONG low = static_cast<LONG>(range.GetLow());
  const LONG high = static_cast<LONG>(range.GetHigh());
  int index = 0;
  for (POSITION pos = list.GetHeadPosition(); pos; ++index) {
    const LONG value = FIntegerList::FromElement(FPointerList::ElementAt(list.GetNext(pos)));
    if (whole || (index >= low && index <= high)) values.push_back(value);
  }
  return values;
}

}  // namespace

// An absent value in the middle is skipped and does not end the list: 1, absent, 3 gives 1, 3.
FIntegerList FIntegerList::FromValues(LONG first, LONG second, LONG third, LONG fourth, LONG fifth) {
  FIntegerList list;
  list.AddValue(first);
  for (LONG value : {second, third, fourth, fifth}) {
    if (value != kIntegerAbsent) list.AddValue(value);
  }
  return list;
}

FIntegerList FIntegerList::FromText(const CString& text) {
  CString inside = text;
  StrStripParentheses(inside, true);
  FIntegerList list;
  const FCSVList parts(inside, TRUE);
  for (POSITION pos = parts.GetHeadPosition(); pos;) {
    const FDecimal value = FDecimal::FromText(parts.GetNext(pos), 0, CString(), kDecimalPicture);
    list.AddValue(PDecimal(value.GetValue()).ToInt());
  }
  return list;
}

FIntegerList FIntegerList::FromDecimals(const FPointerList& decimals) {
  FIntegerList list;
  for (POSITION pos = decimals.GetHeadPosition(); pos;) {
    // Elements that are null or of another type are dropped, so the result can be shorter and its
    // indexes need not match the source's.
    if (const auto* decimal = dynamic_cast<const FDecimal*>(ElementAt(decimals.GetNext(pos)))) {
      list.AddValue(PDecimal(decimal->GetValue()).ToInt());
    }
  }
  return list;
}

FIntegerList FIntegerList::FromItems(const FItemList& items) {
  FIntegerList list;
  for (POSITION pos = items.GetHeadPosition(); pos;) {
    if (const auto* item = static_cast<const FItem*>(ElementAt(items.GetNext(pos)))) list.AddValue(item->GetId());
  }
  return list;
}

// The copy constructor passes on the elements alone, so the copy starts with current index 0.
FIntegerList FIntegerList::CopyOf(const FIntegerList* other) { return other ? FIntegerList(*other) : FIntegerList(); }

// Setting index 4 in a list of two values first appends three zeros, then replaces the last of
// them. The highest int is refused because a list of that length plus one could not be counted in
// an int.
FIntegerList* FIntegerList::SetAt(int index, LONG value) {
  if (index < 0 || index == 0x7FFFFFFF) return nullptr;
  while (GetCount() <= index) AddValue(0);
  FPointerList::SetAt(FindIndex(index), ToElement(value));
  return this;
}

// An index past the tail reads as 0, so the list is extended and the new entry becomes 1.
FIntegerList* FIntegerList::Increment(int index) { return SetAt(index, WrappingAdd(GetValueAt(index), 1)); }

void FIntegerList::Fill(int count, LONG value) {
  RemoveAll();
  for (int i = 0; i < count; ++i) AddValue(value);
}

// Expects an ascending list. The value goes before the first one strictly greater, and so behind
// its equals.
void FIntegerList::InsertSorted(LONG value) {
  for (POSITION pos = GetHeadPosition(); pos; GetNext(pos)) {
    if (FromElement(ElementAt(GetAt(pos))) > value) {
      InsertBefore(pos, ToElement(value));
      return;
    }
  }
  AddValue(value);
}

int FIntegerList::IndexOfValue(LONG value) const {
  int index = 0;
  for (POSITION pos = GetHeadPosition(); pos; ++index) {
    if (FromElement(ElementAt(GetNext(pos))) == value) return index;
  }
  return -1;
}

// The strict comparison keeps the first of several equal minima; an empty list gives -1.
int FIntegerList::IndexOfMinimum() const {
  LONG smallest = 0x7FFFFFFF;
  int found = -1;
  int index = 0;
  for (POSITION pos = GetHeadPosition(); pos; ++index) {
    const LONG value = FromElement(ElementAt(GetNext(pos)));
    if (value < smallest) {
      smallest = value;
      found = index;
    }
  }
  return found;
}

// With fromTail the walk runs on and the last match wins: for at least 4 in 5, 1, 7 the index is
// 2, otherwise 0.
int FIntegerList::FindFirstAtLeast(LONG value, BOOL fromTail) const {
  int found = -1;
  int index = 0;
  for (POSITION pos = GetHeadPosition(); pos; ++index) {
    if (FromElement(ElementAt(GetNext(pos))) >= value) {
      found = index;
      if (!fromTail) break;
    }
  }
  return found;
}

// An empty list gives 0x7FFFFFFF, and the maximum methods give kIntegerAbsent, so callers must
// tell these from real values.
LONG FIntegerList::GetMinimum() const {
  LONG smallest = 0x7FFFFFFF;
  for (POSITION pos = GetHeadPosition(); pos;) smallest = std::min(smallest, FromElement(ElementAt(GetNext(pos))));
  return smallest;
}

LONG FIntegerList::GetMaximum() const {
  LONG largest = kIntegerAbsent;
  for (POSITION pos = GetHeadPosition(); pos;) largest = std::max(largest, FromElement(ElementAt(GetNext(pos))));
  return largest;
}

LONG FIntegerList::GetMaximumInRange(const FULarge& range) const {
  LONG largest = kIntegerAbsent;
  for (LONG value : ValuesInRange(*this, range)) largest = std::max(largest, value);
  return largest;
}

// Sorts a copy, so the list keeps its order. With an even number of values the mean of the middle
// two is cut towards zero: 1 and 2 give 1, -1 and -2 give -1. No values give 0.
LONG FIntegerList::GetMedianInRange(const FULarge& range) const {
  std::vector<LONG> values = ValuesInRange(*this, range);
  if (values.empty()) return 0;
  std::stable_sort(values.begin(), values.end());
  const std::size_t m = values.size();
  if (m % 2 == 1) return values[m / 2];
  // The sum of two 32-bit values needs 33 bits.
  const LONGLONG sum = static_cast<LONGLONG>(values[m / 2 - 1]) + values[m / 2];
  return static_cast<LONG>(sum / 2);
}

LONG FIntegerList::Sum(int n) const {
  LONG sum = 0;
  int taken = 0;
  for (POSITION pos = GetHeadPosition(); pos && (n < 0 || taken < n); ++taken) {
    sum = WrappingAdd(sum, FromElement(ElementAt(GetNext(pos))));
  }
  return sum;
}

// Takes the first match in list order, which is the nearest value only in an ascending list. The
// argument itself comes back when nothing is greater.
LONG FIntegerList::FirstGreaterThan(LONG value) const {
  for (POSITION pos = GetHeadPosition(); pos;) {
    const LONG candidate = FromElement(ElementAt(GetNext(pos)));
    if (candidate > value) return candidate;
  }
  return value;
}

LONG FIntegerList::LastLessThan(LONG value) const {
  for (POSITION pos = GetTailPosition(); pos;) {
    const LONG candidate = FromElement(ElementAt(GetPrev(pos)));
    if (candidate < value) return candidate;
  }
  return value;
}

// A value not in the list sets the index to -1: GetCurrentValue then gives its fallback, and
// NextValue starts at the head.
int FIntegerList::SetCurrentValue(LONG value) {
  currentIndex_ = IndexOfValue(value);
  return currentIndex_;
}

LONG FIntegerList::GetCurrentValue(LONG fallback) const {
  return HasCurrentIndex() ? GetValueAt(currentIndex_) : fallback;
}

// Steps first and reads afterwards, going round at the end: in three values index 2 leads to 0. A
// new list has index 0, so its first call gives the second value; set -1 to begin with the first.
// The empty test also keeps the remainder from dividing by zero.
LONG FIntegerList::NextValue() {
  if (IsEmpty()) return 0;
  const int count = static_cast<int>(GetCount());
  currentIndex_ = currentIndex_ == -1 ? 0 : (currentIndex_ + 1) % count;
  // An index set out of range by hand comes back inside the list.
  if (currentIndex_ < 0) currentIndex_ = 0;
  return GetValueAt(currentIndex_);
}

// A max of 0 or less means no limit. The dots appear only if a further value follows: two values
// with max 2 are printed without them.
CString FIntegerList::GetValuesText(BOOL bracketed, int max) const {
  FStringList parts;
  int taken = 0;
  for (POSITION pos = GetHeadPosition(); pos; ++taken) {
    if (max > 0 && taken == max) {
      parts.Append("...");
      break;
    }
    parts.Append(IntegerText(FromElement(ElementAt(GetNext(pos)))));
  }
  return parts.GetCSVLine(bracketed, FALSE);
}

void FIntegerList::LogValues(int width) const {
  FStringList texts;
  for (POSITION pos = GetHeadPosition(); pos;) texts.Append(IntegerText(FromElement(ElementAt(GetNext(pos)))));
  LogWords(texts, width);
}

// Gives the length of the plain column, 4 bytes for the count and 4 for each value.
int FIntegerList::GetBufferLength(FBuffer*, const FFieldList*) { return GetBufferLength(0); }

int FIntegerList::ReportAll(FStringList* lines, BOOL) {
  if (lines) lines->Append(GetValuesText(FALSE, 0));
  return 0;
}

int FIntegerList::TraceAll(int, BOOL, BOOL, INT_PTR) {
  // The body of the list's report: its values on one line.
  FStringList lines;
  lines.Append(GetValuesText(FALSE, 0));
  // Without a run log the trace is silently dropped.
  if (FRunLog* runLog = GetRunLog()) runLog->WriteReportLines(&lines, 0);
  return 0;
}
