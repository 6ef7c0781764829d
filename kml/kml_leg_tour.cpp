/*
 * Adds to the zone part what the thermal results contribute within one task leg. A result that
 * overlaps the leg adds itself through AddToTour, except a glide in which the leg starts or ends,
 * which goes fix by fix through AddPartialResult. The value returned by one AddToTour call becomes
 * the skip distance of the next contribution.
 */
#include "kml/kml_leg_tour.h"

#include <cmath>

#include "analysis/performance.h"
#include "analysis/thermal_result.h"
#include "flight/fix_cursor.h"
#include "flight/flight.h"
#include "flight/flight_fix.h"
#include "flight/flight_range.h"
#include "foundation/index_range.h"
#include "kml/kml_flight_texts.h"
#include "messages/work_progress.h"

namespace {

bool Within(DWORD index, const FIndexRange& range) { return index >= range.GetLow() && index <= range.GetHigh(); }

}  // namespace

FKMLLegTour::FKMLLegTour(CFlight* flight, const FTask* task, LONG leg, FWorkProgress& progress)
    : FKMLZoneTour(flight, task, leg) {
  AddLegResults(progress);
}

void FKMLLegTour::AddLegResults(FWorkProgress& progress) {
  const FPerformance* performance = flight_ ? flight_->GetPerformance() : nullptr;
  if (!task_ || !performance) return;
  FIndexRange leg = performance->GetLegRange(static_cast<int>(leg_));
  // The results take over at the zone exit fix, so the way before it is not added again.
  leg.RaiseLow(zoneExitFix_);
  double carried = 0.0;
  for (const FThermalResult* result : KmlThermalResults(flight_)) {
    const FIndexRange& range = result->GetRange();
    if (!range.Overlaps(leg)) continue;
    progress.Step(static_cast<LPARAM>(range.GetHigh() - range.GetLow() + 1));
    if (Within(leg.GetLow(), range) && !result->IsClimb()) {
      AddPartialResult(FIndexRange(leg.GetLow(), range.GetHigh()), carried);
    } else if (Within(leg.GetHigh(), range) && !result->IsClimb()) {
      AddPartialResult(FIndexRange(range.GetLow(), leg.GetHigh()), carried);
      break;
    } else {
      // Climbs come here even when the leg starts or ends inside them.
      carried = result->AddToTour(*this, leg, carried);
    }
  }
}

void FKMLLegTour::AddPartialResult(const FIndexRange& range, double skip) {
  FKMLPolyline part;
  FFixCursor fix(flight_, static_cast<LONG>(range.GetLow()));
  // The cursor moves before the first read, so the range's first fix is not added.
  while (fix.NextBefore(range.GetHigh()))
    part.AddPointWithValue(fix.GetGridPoint(), static_cast<LONG>(std::trunc(fix.GetAltitude(kAltitudeWithOffset))));
  part.AverageCorners();
  // Taken before the loop adds anything, so each distance is measured from where the earlier tour
  // ended.
  const FDecPoint last = GetLastPoint();
  const int n = part.GetCount();
  for (int i = 0; i + 1 < n; ++i) {
    const FDecPoint point = part.GetAt(i);
    if (!point.IsWithin(last, skip)) AddPoint(point, TRUE);
  }
  if (n > 0) AddPoint(part.GetAt(n - 1), TRUE);
}
