/*
 * Widens a range by the fixes that cursors stand on, keeping it to one flight, and finds the task
 * leg in which its high end falls.
 */
#include "flight/flight_range.h"

#include "flight/fix_cursor.h"
#include "flight/flight.h"
#include "foundation/reporting.h"

void FFlightRange::Include(const FFixCursor& cursor) {
  if (cursor.IsUnpositioned()) return;
  // The first positioned cursor settles the flight for all later ones.
  if (!flight_) flight_ = cursor.GetFlight();
  if (cursor.GetFlight() != flight_) {
    ReportLogic("FliRng:Incl:E001", cursor.Describe());
    return;
  }
  FIndexRange::Include(static_cast<DWORD>(cursor.GetRecordNumber()));
}

int FFlightRange::GetLegIndex() const {
  if (IsEmpty() || !flight_) return -1;
  const FFlightAnalysesSlot* analyses = flight_->GetAnalyses();
  return analyses ? analyses->GetLegOfFix(GetHigh()) : 0;
}
