// A result's share of a three-dimensional tour line: the smooth tour over its fixes, or for a
// climb the way in, the middle of its turns and the way out.
#include <cmath>

#include "analysis/structure_array.h"
#include "analysis/thermal_result.h"
#include "analysis/track_analysis.h"
#include "flight/fix_cursor.h"
#include "flight/flight.h"
#include "flight/flight_fix.h"
#include "geo/dec_polyline.h"
#include "geo/grid_circle.h"

namespace {

// The turns of a climb are drawn this much wider when their points are cleared from the line.
constexpr double kClimbCircleScale = 3.0;

FGridCircle Enlarged(const FGridCircle& circle) {
  return circle.IsDefined() ? FGridCircle(circle.GetCentre(), circle.GetRadius() * kClimbCircleScale) : circle;
}

BOOL Holds(const FGridCircle& circle, const FDecPoint& point) {
  return circle.IsDefined() && point.IsDefined() && circle.Contains(point);
}

// The first fix outside the circle walking from the fix (back or on); the fallback when the
// walk leaves the flight.
FGridPoint FirstOutside(CFlight* flight, DWORD from, bool back, const FGridCircle& circle, const FGridPoint& fallback) {
  FFixCursor walk(flight, static_cast<LONG>(from));
  FGridPoint point = walk.GetGridPoint();
  while (Holds(circle, point)) {
    if (!(back ? walk.Previous() : walk.Next())) return fallback;
    point = walk.GetGridPoint();
  }
  return point.IsDefined() ? point : fallback;
}

}  // namespace

double FThermalResult::AppendTrack(FDecPolyline& polyline, const FIndexRange& range, double tolerance) const {
  if (IsClimb()) return AppendClimbTrack(polyline, range);
  const FIndexRange overlap = range_.Intersect(range);
  if (overlap.IsEmpty()) return tolerance;
  const FTrackAnalysis* analysis = flight_ ? flight_->GetTrackAnalysis() : nullptr;
  if (!analysis || analysis->GetTour().GetRowCount() == 0) return 0;
  const FStructureArray& tour = analysis->GetTour();
  const LONG offset = static_cast<LONG>(std::trunc(flight_->GetAltitudeOffset()));
  FFixCursor fix(flight_, static_cast<LONG>(overlap.GetLow()));
  while (fix.NextBefore(overlap.GetHigh())) {
    const LONG row = analysis->GetRow(static_cast<DWORD>(fix.GetRecordNumber()));
    if (row < 0 || row >= tour.GetRowCount()) continue;
    if (fix.GetGridPoint().IsWithin(polyline.GetLastPoint(), tolerance)) continue;
    const FGridPoint smooth = tour.GetGridPoint(row, kTourPoint);
    const LONG altitude = static_cast<LONG>(std::trunc(tour.GetDecimal(row, kTourAltitude))) + offset;
    polyline.AddPoint(FDecPoint(smooth.GetX(), smooth.GetY(), altitude), TRUE);
  }
  return 0;
}

double FThermalResult::AppendClimbTrack(FDecPolyline& polyline, const FIndexRange& range) const {
  const FGridCircle middle = Enlarged(GetMiddleCircle(range));
  if (!middle.IsDefined() || !flight_) return 0;
  const FGridCircle entryCircle = Enlarged(GetEntryCircle(range));
  const FGridCircle exitCircle = Enlarged(GetExitCircle(range));
  const FGridPoint start = FFixCursor(flight_, static_cast<LONG>(range_.GetLow())).GetGridPoint();
  const FFixCursor last(flight_, static_cast<LONG>(range_.GetHigh()));
  const FGridPoint end = last.GetGridPoint();

  const BOOL entryInMiddle = Holds(middle, entryCircle.GetCentre());
  const BOOL exitInMiddle = Holds(middle, exitCircle.GetCentre());
  FGridPoint entry = entryCircle.GetCentre();
  if (entryInMiddle || entry.IsUndefined()) entry = FirstOutside(flight_, range_.GetLow(), true, entryCircle, start);
  FGridPoint exit = exitCircle.GetCentre();
  if (exitInMiddle || exit.IsUndefined()) exit = FirstOutside(flight_, range_.GetHigh(), false, exitCircle, end);

  // The way into the turns is replaced by the entry point.
  const FGridCircle& clear = entryInMiddle ? middle : entryCircle;
  while (polyline.GetCount() >= 4 && Holds(clear, polyline.GetLastPoint())) polyline.RemoveTail();

  const LONG altitude = static_cast<LONG>(std::trunc(last.GetAltitude(kAltitudeWithOffset)));
  const auto add = [&polyline, altitude](const FGridPoint& point) {
    polyline.AddPoint(FDecPoint(point.GetX(), point.GetY(), altitude), TRUE);
  };
  if (entry == exit) {
    add(middle.GetCentre());
  } else {
    if (!entryInMiddle) add(entry);
    add(middle.GetCentre());
    if (!exitInMiddle) add(exit);
  }
  return middle.GetRadius();
}
