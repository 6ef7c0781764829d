#include "kml/kml_zone_tour.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "analysis/performance.h"
#include "analysis/thermal_analysis.h"
#include "flight/fix_cursor.h"
#include "flight/flight.h"
#include "flight/flight_fix.h"
#include "flight/flight_range.h"
#include "foundation/dword_list.h"
#include "foundation/index_range.h"
#include "foundation/reporting.h"
#include "geo/dec_line.h"
#include "kml/kml_flight_texts.h"
#include "messages/object_describers.h"
#include "messages/trace_format.h"
#include "tasks/current_task.h"
#include "tasks/task.h"
#include "tasks/task_control.h"

namespace {

// A fix off the chord by less than this (grid metres) is no dogleg.
constexpr double kDoglegThreshold = 75.0;
// How far the zone part's corners are cut on either side.
constexpr double kZoneCornerCut = 200.0;

FGridPoint PointOf(CFlight* flight, DWORD fixIndex) {
  return FFixCursor(flight, static_cast<LONG>(fixIndex)).GetGridPoint();
}

}  // namespace

FKMLZoneTour::FKMLZoneTour(CFlight* flight, const FTask* task, LONG leg) : flight_(flight), task_(task), leg_(leg) {
  zoneExitFix_ = Populate();
  CutCorners(kZoneCornerCut);
}

void FKMLZoneTour::AddFix(DWORD fixIndex) {
  const FFixCursor fix(flight_, static_cast<LONG>(fixIndex));
  AddPointWithValue(fix.GetGridPoint(), static_cast<LONG>(std::trunc(fix.GetAltitude(kAltitudeWithOffset))));
}

DWORD FKMLZoneTour::Populate() {
  const FPerformance* performance = flight_ ? flight_->GetPerformance() : nullptr;
  if (!task_ || !performance) return 0;
  const FFlightRange range = flight_->GetFlightRange();
  // The achieving fixes of the unbroken run from the start.
  std::vector<DWORD> achieved;
  for (const LONG fix : performance->GetAchievingFixes()) {
    if (fix <= 0) break;
    achieved.push_back(static_cast<DWORD>(fix));
  }
  if (leg_ == 0 || leg_ == 1 || leg_ == -1) {
    DWORD single = 0;
    if (leg_ == 0) single = range.GetLow();
    else if (!achieved.empty()) single = leg_ == 1 ? achieved.front() : achieved.back();
    const FFixCursor fix(flight_, static_cast<LONG>(single));
    if (single == 0 || fix.IsUnpositioned()) return 0;
    AddFix(single);
    return single;
  }
  const size_t n = static_cast<size_t>(leg_);
  const DWORD achievedAt = n - 1 < achieved.size() ? achieved[n - 1] : 0;
  if (achievedAt == 0) return 0;
  const FTaskControl* zone = task_ ? task_->GetZone(static_cast<int>(n - 1)) : nullptr;
  if (!zone) {
    ReportLogic("KMLZneTour:Pplte:E001", StrDescribeObject(flight_) + " " + StrDescribeObject(task_) + " " +
                                             StrTraceInt(static_cast<int>(n - 1)));
    return 0;
  }
  // Back from the leg's end, one step of the flight at a time, to the step out of the zone.
  FFixCursor later(flight_, static_cast<LONG>(n < achieved.size() ? achieved[n] : range.GetHigh()));
  FFixCursor earlier(later);
  while (!zone->IsAchieved(later.GetGridPoint(), earlier.GetGridPoint())) {
    later = earlier;
    if (!earlier.Previous() || static_cast<DWORD>(earlier.GetRecordNumber()) <= achievedAt) break;
  }
  // A walk that ends before the achieving fix (the next point achieved at the same fix, or a
  // leg end before it) found no step out of the zone: the zone part is the achieving fix alone,
  // as for any walk without an exit, and the rest of the leg follows it.
  const DWORD exit = std::max(static_cast<DWORD>(earlier.GetRecordNumber()), achievedAt);
  FDWORDList doglegs;
  doglegs.InsertSortedUnique(achievedAt);
  doglegs.InsertSortedUnique(exit);
  FindDoglegs(doglegs, FIndexRange(achievedAt, exit));
  for (POSITION pos = doglegs.GetHeadPosition(); pos;)
    AddFix(FDWORDList::FromElement(FPointerList::ElementAt(doglegs.GetNext(pos))));
  return exit;
}

void FKMLZoneTour::FindDoglegs(FDWORDList& doglegs, const FIndexRange& range) const {
  const FThermalAnalysis* analysis = KmlThermalAnalysis(flight_);
  const DWORD first = range.GetLow();
  const DWORD last = range.GetHigh();
  if (!analysis || last - first + 1 < 3) return;
  const FGridPoint from = PointOf(flight_, first);
  const FGridPoint to = PointOf(flight_, last);
  // The fix of the longest detour; of equal ones the first.
  double best = from.DistanceTo(to);
  DWORD bestFix = first;
  FFixCursor fix(flight_, static_cast<LONG>(first));
  while (fix.Next() && static_cast<DWORD>(fix.GetRecordNumber()) <= last) {
    const FGridPoint point = fix.GetGridPoint();
    const double detour = from.DistanceTo(point) + point.DistanceTo(to);
    if (detour > best) {
      best = detour;
      bestFix = static_cast<DWORD>(fix.GetRecordNumber());
    }
  }
  if (FDecLine(from, to).DistanceToPoint(PointOf(flight_, bestFix), FALSE) < kDoglegThreshold) return;
  const CString detail = StrDescribeObject(flight_) + " " + StrDescribeObject(&range) + " " + StrTraceHex(bestFix);
  if (bestFix <= first) {
    ReportLogic("KMLZneTour:FndDlegs:E001A", detail);
    return;
  }
  if (bestFix >= last) {
    ReportLogic("KMLZneTour:FndDlegs:E001B", detail);
    return;
  }
  doglegs.InsertSortedUnique(bestFix);
  // The analysis result around the dogleg is not searched again on either side.
  const FIndexRange result = analysis->GetResultRangeAtFix(bestFix);
  FIndexRange left(first, bestFix);
  left.LowerHigh(result.GetLow());
  FIndexRange right(bestFix, last);
  right.RaiseLow(result.GetHigh());
  FindDoglegs(doglegs, left.IsEmpty() ? FIndexRange(0, 0) : left);
  FindDoglegs(doglegs, right.IsEmpty() ? FIndexRange(0, 0) : right);
}
