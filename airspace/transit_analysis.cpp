/*
 * Walks the fixes after take-off up to landing and cuts them into transits, each a zone with a run
 * of fixes. The airspace supplies the candidate zones, windows are split off into their own list,
 * and the cursor steps along the flight. At each fix an open window goes on first, then a new
 * window may begin, then an open zone goes on, and last a new zone may begin. So a window
 * interrupts the zone around it, while a second zone waits until the open one is left.
 */
#include "airspace/transit_analysis.h"

#include <memory>
#include <new>

#include "airspace/airspace.h"
#include "airspace/airspace_entity.h"
#include "airspace/string_ids.h"
#include "airspace/transit_cursor.h"
#include "airspace/transit_result.h"
#include "flight/flight.h"
#include "flight/flight_fix.h"
#include "flight/flight_range.h"
#include "foundation/main_window_progress.h"
#include "foundation/reporting.h"
#include "foundation/rounded_division.h"

namespace {

// The candidates of type "WINDOW" moved, in order, to their own list.
void TakeWindows(FPointerList& candidates, FPointerList& windows) {
  for (POSITION pos = candidates.GetHeadPosition(); pos;) {
    // GetNext moves pos on, so the node's own position is kept for RemoveAt, which runs only after
    // pos has left it.
    const POSITION at = pos;
    auto* zone = static_cast<FAirspaceEntity*>(FPointerList::ElementAt(candidates.GetNext(pos)));
    if (zone && zone->HasType(FTransitResult::kWindowType)) {
      windows.Add(zone);
      candidates.RemoveAt(at);
    }
  }
}

}  // namespace

FTransitAnalysis::FTransitAnalysis(CFlight* flight) : FContainer(-1, CString(), nullptr), flight_(flight) {
  transits_.SetOwnsElements(TRUE);
  Analyse();
}

FTransitAnalysis::~FTransitAnalysis() { transits_.RemoveAll(); }

FTransitResult* FTransitAnalysis::GetTransitAt(int index) const {
  return static_cast<FTransitResult*>(transits_.GetAtOrNull(index));
}

FAirspaceEntity* FTransitAnalysis::FindContaining(const FPointerList& zones, const FTransitCursor& cursor) {
  const FGridPoint point = cursor.GetGridPoint();
  const LONG altitude = cursor.GetAltitudeFeet();
  for (POSITION pos = zones.GetHeadPosition(); pos;) {
    auto* zone = static_cast<FAirspaceEntity*>(FPointerList::ElementAt(zones.GetNext(pos)));
    if (zone && zone->ContainsAt(point, altitude)) return zone;
  }
  return nullptr;
}

void FTransitAnalysis::Close(FTransitResult*& open) {
  if (!open) return;
  // The list owns its elements, so the transit passes to it here, and clearing the caller's
  // pointer keeps a second Close from adding it twice.
  transits_.Add(open);
  open = nullptr;
}

void FTransitAnalysis::Analyse() {
  FAirspace* airspace = FAirspace::GetChartAirspace();
  if (!flight_ || !airspace) return;
  FPointerList candidates;
  FPointerList windows;
  const LONG highest = RoundToNearestInt(flight_->GetMaximumAltitude(kAltitudeWithOffset | kAltitudeInFeet));
  airspace->CollectTransitCandidates(candidates, flight_->GetBoundingGridRect(), highest);
  TakeWindows(candidates, windows);

  FTransitCursor cursor(flight_, &candidates);
  const FFlightRange flying = flight_->GetFlightRange();
  const DWORD landing = flying.GetHigh();
  cursor.MoveToRecord(static_cast<LONG>(flying.GetLow()));
  SendProgressBegin(kIdsAnalysingTransits, static_cast<LPARAM>(landing) - static_cast<LPARAM>(flying.GetLow()) + 1);
  FTransitResult* open = nullptr;
  const auto opened = [&](FAirspaceEntity* zone) {
    Close(open);
    open = new (std::nothrow) FTransitResult(cursor, zone);
    if (!open) ReportMemory("TrnsAnlys:Anlyse:E001", CString());
    return open != nullptr;
  };
  // NextBefore runs before the first test, so the take-off fix is skipped: a range of 5 to 20
  // examines fixes 6 to 20.
  while (static_cast<DWORD>(cursor.GetRecordNumber()) < landing && cursor.NextBefore(landing)) {
    SendProgressStep(1);
    if (open && open->IsWindow()) {
      if (open->Extend(cursor)) continue;
      Close(open);
    }
    if (FAirspaceEntity* window = FindContaining(windows, cursor)) {
      // When memory runs out the walk ends, and the transits already closed stay in the list.
      if (!opened(window)) break;
      continue;
    }
    if (open) {
      if (open->Extend(cursor)) continue;
      Close(open);
    }
    if (FAirspaceEntity* zone = FindContaining(candidates, cursor)) {
      if (!opened(zone)) break;
    }
  }
  SendProgressEnd();
  Close(open);
}
