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

FWindAverage* FWindAverageList::GetAverageAt(LONG row) const {
  for (int k = 0; k < boundaries_.GetCount(); ++k)
    if (boundaries_.GetValueAt(k) >= row) return GetAverageAtIndex(k);
  return static_cast<FWindAverage*>(GetTailOrNull());
}

int FWindAverageList::RemoveAll() {
  boundaries_.RemoveAll();
  return FObjectList::RemoveAll();
}
