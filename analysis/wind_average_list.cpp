#include "analysis/wind_average_list.h"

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
  const FWindAverage* previous = static_cast<const FWindAverage*>(GetTailOrNull());
  const LONGLONG previousCentre = previous ? CentreRow(*previous) : 0;
  FPointerList::Add(average);
  if (previous && average) boundaries_.AddValue(static_cast<LONG>((previousCentre + CentreRow(*average)) / 2));
  if (GetCount() != boundaries_.GetCount() + 1) ReportLogic("WndAvgeLst:Add:E001", CString());
}

FWindAverage* FWindAverageList::GetAverageAtIndex(int index) const {
  return static_cast<FWindAverage*>(GetAtOrNull(index));
}

// Every row of the track asks: the two lists are walked side by side, not indexed.
FWindAverage* FWindAverageList::GetAverageAt(LONG row) const {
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
  return FObjectList::RemoveAll();
}
