#include "flight/flight_range.h"

#include "analysis/performance.h"
#include "flight/fix_cursor.h"
#include "flight/flight.h"
#include "foundation/reporting.h"

void FFlightRange::Include(const FFixCursor& cursor) {
  if (cursor.IsUnpositioned()) return;
  if (!flight_) flight_ = cursor.GetFlight();
  if (cursor.GetFlight() != flight_) {
    ReportLogic("FliRng:Incl:E001", cursor.Describe());
    return;
  }
  FIndexRange::Include(static_cast<DWORD>(cursor.GetRecordNumber()));
}

int FFlightRange::GetLegIndex() const {
  if (IsEmpty() || !flight_) return -1;
  const FPerformance* performance = flight_->GetPerformance();
  if (!performance) return 0;
  const std::vector<LONG>& fixes = performance->GetAchievingFixes();
  for (size_t i = 0; i < fixes.size(); ++i)
    if (fixes[i] > 0 && static_cast<DWORD>(fixes[i]) >= GetHigh()) return static_cast<int>(i);
  return -1;
}
