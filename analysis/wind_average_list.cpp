/*
 * Keeps wind averages in order with a boundary row between neighbours and finds the one that
 * applies to a row. Add extends the base list, the boundary list and two vector copies together,
 * and GetAverageAt searches the copies. It walks the lists instead when a boundary has fallen
 * below the one before or the sizes disagree. RemoveAll resets all of this, so the fast search is
 * available again for the next fill.
 */
#include "analysis/wind_average_list.h"

#include <algorithm>

#include "analysis/wind_average.h"
#include "foundation/reporting.h"

namespace {

// Halves truncate toward zero; worked in 64 bits, so undefined rows cannot overflow.
LONGLONG CentreRow(const FWindAverage& average) {
  const FIntegerRange rows = average.GetRowRange();
  return (static_cast<LONGLONG>(rows.GetLowInt()) + rows.GetHighInt()) / 2;
}

}  // namespace

void FWindAverageList::Add(FWindAverage* average) {
  // Read before the base Add, which makes the new average the tail.
  const FWindAverage* previous = static_cast<const FWindAverage*>(GetTailOrNull());
  const LONGLONG previousCentre = previous ? CentreRow(*previous) : 0;
  FPointerList::Add(average);
  added_.push_back(average);
  if (previous && average) {
    // Rows 10 to 21 have centre 15 and rows 30 to 41 centre 35, so the boundary is 25: row 25 gets
    // the first average, row 26 the second.
    const LONG boundary = static_cast<LONG>((previousCentre + CentreRow(*average)) / 2);
    boundaries_.AddValue(boundary);
    if (!boundaryRows_.empty() && boundary < boundaryRows_.back()) rising_ = false;
    boundaryRows_.push_back(boundary);
  }
  if (GetCount() != boundaries_.GetCount() + 1) ReportLogic("WndAvgeLst:Add:E001", CString());
}

FWindAverage* FWindAverageList::GetAverageAtIndex(int index) const {
  return static_cast<FWindAverage*>(GetAtOrNull(index));
}

FWindAverage* FWindAverageList::GetAverageAt(LONG row) const {
  // The copies hold only while nothing but Add and RemoveAll changed the lists.
  const bool copied = added_.size() == static_cast<size_t>(GetCount()) &&
                      boundaryRows_.size() == static_cast<size_t>(boundaries_.GetCount()) &&
                      added_.size() == boundaryRows_.size() + 1;
  if (!rising_ || !copied) return WalkToAverageAt(row);
  // A row past the last boundary yields the end position, whose index is that of the last average;
  // the size test above ensures that it exists.
  const auto boundary = std::lower_bound(boundaryRows_.begin(), boundaryRows_.end(), row);
  return added_[static_cast<size_t>(boundary - boundaryRows_.begin())];
}

// The two lists walked side by side, not indexed.
FWindAverage* FWindAverageList::WalkToAverageAt(LONG row) const {
  POSITION average = GetHeadPosition();
  for (POSITION boundary = boundaries_.GetHeadPosition(); boundary && average;) {
    FObject* candidate = ElementAt(GetNext(average));
    if (FIntegerList::FromElement(ElementAt(boundaries_.GetNext(boundary))) >= row)
      return static_cast<FWindAverage*>(candidate);
  }
  return static_cast<FWindAverage*>(GetTailOrNull());
}

int FWindAverageList::RemoveAll() {
  boundaries_.RemoveAll();
  boundaryRows_.clear();
  added_.clear();
  rising_ = true;
  return FObjectList::RemoveAll();
}
