/*
 * Keeps scales sorted by value and derives zoom steps from them. The text constructor and
 * InsertAll build the order through Insert, while the copy constructor takes over a list that is
 * already sorted. Lookups and zooming depend on that order: they take the head as the smallest
 * value and the tail as the largest, and stop at the first match of a linear scan. Elements are
 * read as FULarge pairs and rebuilt as FScale values.
 */
#include "geo/scale_list.h"

#include "foundation/nested_csv_list.h"
#include "foundation/reporting.h"
#include "geo/string_ids.h"
#include "messages/plural.h"
#include "messages/run_log.h"

namespace {

double ReportZoomError(const char* site) {
  ReportLogic(site, CString());
  return GetDefaultZoomScale();
}

}  // namespace

FScaleList::FScaleList() { Item.SetName(StrPluralFromIds(kIdsMapWord, kIdsScaleWord)); }

FScaleList::FScaleList(const CString& text) : FScaleList() {
  const FNestedCSVList entries(text, FALSE, FALSE);
  for (POSITION at = entries.GetHeadPosition(); at;) Insert(FScale(entries.GetNext(at)));
}

FScaleList::FScaleList(const FScaleList& other) : FScaleList() { AddCopiesOf(other); }

// The pair comes low word first, but FScale takes its dividend, the high word, first, so the
// arguments change places.
FULarge* FScaleList::CreatePair(DWORD low, DWORD high) const { return new FScale(high, low); }

void FScaleList::Insert(const FScale& scale) {
  const double value = scale.GetValue();
  for (POSITION at = GetHeadPosition(); at;) {
    // GetNext moves the position on, so the place to insert before is kept first.
    const POSITION here = at;
    const double existing = FScale(*static_cast<const FULarge*>(ElementAt(GetNext(at)))).GetValue();
    if (existing < value) continue;
    // An equal value skips this branch and returns without adding: 32/2 is dropped when 16/1 is
    // there.
    if (existing > value) {
      InsertBefore(here, new FScale(scale));
    }
    return;
  }
  AddCopy(scale);
}

void FScaleList::InsertAll(const FScaleList& other) {
  for (POSITION at = other.GetHeadPosition(); at;) Insert(FScale(*static_cast<const FULarge*>(ElementAt(other.GetNext(at)))));
}

FScale FScaleList::GetScaleAt(int index) const {
  const FULarge* pair = GetPairAt(index);
  return pair ? FScale(*pair) : FScale();
}

double FScaleList::GetSmallest() const { return IsEmpty() ? 0 : FScale(GetHeadValue()).GetValue(); }

double FScaleList::GetLargest() const { return IsEmpty() ? 0 : FScale(GetTailValue()).GetValue(); }

int FScaleList::FindScaleIndex(const FScale& scale) const {
  if (IsEmpty()) return -1;
  const double value = scale.GetValue();
  int index = 0;
  for (POSITION at = GetHeadPosition(); at; ++index)
    if (FScale(*static_cast<const FULarge*>(ElementAt(GetNext(at)))).GetValue() >= value) return index;
  // Every scale was smaller and index equals the count, so this is the last one.
  return index - 1;
}

double FScaleList::ZoomIn(double current) const {
  if (IsEmpty()) return ReportZoomError("Scalelst:ZoomIn:E001");
  if (current <= 0) return ReportZoomError("Scalelst:ZoomIn:E002");
  // Without a positive value the doubling below would never end.
  if (GetLargest() <= 0) return ReportZoomError("Scalelst:ZoomIn:E003");
  const double largest = GetLargest();
  // Above the list the ladder doubles the largest value. With 2048 as the largest, 5000 gives
  // 4096, and 4096 itself gives 2048, because the loop stops once 2r reaches the current value.
  if (2 * largest <= current) {
    double r = largest;
    while (2 * r < current) r *= 2;
    return r;
  }
  for (int i = static_cast<int>(GetCount()) - 1; i >= 0; --i)
    if (ValueAt(i) < current) return ValueAt(i);
  // Nothing in the list is smaller, so the smallest value is halved until it is: from 8, a current
  // 3 passes 4 and gives 2.
  double r = GetSmallest() / 2;
  while (r >= current) r /= 2;
  return r;
}

double FScaleList::ZoomOut(double current) const {
  if (IsEmpty()) return ReportZoomError("Scalelst:ZoomOut:E001");
  if (current <= 0) return ReportZoomError("Scalelst:ZoomOut:E002");
  if (GetLargest() <= 0) return ReportZoomError("Scalelst:ZoomOut:E003");
  const double smallest = GetSmallest();
  // The mirror of ZoomIn below the list: with 8 as the smallest, a current 3 halves it once and
  // gives 4.
  if (smallest / 2 > current) {
    double r = smallest;
    while (r / 2 > current) r /= 2;
    return r;
  }
  for (int i = 0; i < static_cast<int>(GetCount()); ++i)
    if (ValueAt(i) > current) return ValueAt(i);
  double r = 2 * GetLargest();
  while (r <= current) r *= 2;
  return r;
}

FScale FScaleCursor::GetCurrentScale() const {
  const FObject* current = GetCurrent();
  return current ? FScale(*static_cast<const FULarge*>(current)) : FScale(0, 1);
}
