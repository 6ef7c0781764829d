#include "replay/panel_instruments.h"

#include "flight/fix_cursor.h"
#include "map/heading.h"
#include "replay/string_ids.h"

namespace {

// Units keys: the units definitions' lists.
constexpr UINT kHeightUnits = 10080;
constexpr UINT kVarioUnits = 10081;
constexpr UINT kIndicatedSpeedUnits = 10082;
constexpr UINT kTaskDistanceUnits = 10085;
constexpr UINT kAverageSpeedUnits = 10086;
constexpr int kWithAltitudeOffset = 1;

}  // namespace

int FPanelAltimeterWnd::Create(UINT id, CWnd* parent, const RECT& rect) {
  return CreateWithReadings(id, parent, rect, kIdsAltimeter, TRUE, {120, "Altitude,ALT", kHeightUnits, "99990"},
                            {121, "Variometer,VARIO", kVarioUnits, "90.0"});
}

void FPanelAltimeterWnd::SetFix(const FFixCursor& cursor) {
  SetFlight(cursor.GetFlight());
  first_.SetValue(cursor.GetAltitude(kWithAltitudeOffset));
  second_.SetValue(cursor.GetVario());
}

int FPanelPerformanceWnd::Create(UINT id, CWnd* parent, const RECT& rect) {
  return CreateWithReadings(id, parent, rect, kIdsPerformance, FALSE,
                            {123, "Task Distance,TASK", kTaskDistanceUnits, "99990.0"},
                            {124, "Task Speed,", kAverageSpeedUnits, "990.0"});
}

void FPanelPerformanceWnd::SetFix(const FFixCursor& cursor) {
  SetFlight(cursor.GetFlight());
  // The task attempt offers no distance or speed at a given fix yet.
  first_.SetValue(0);
  second_.SetValue(0);
}

int FPanelAirspeedWnd::Create(UINT id, CWnd* parent, const RECT& rect) {
  return CreateWithReadings(id, parent, rect, kIdsAirspeed, FALSE, {130, "Airspeed,ASI", kIndicatedSpeedUnits, "990.0"},
                            {129, "Track,TRK", 0, "990"});
}

void FPanelAirspeedWnd::SetFix(const FFixCursor& cursor) {
  SetFlight(cursor.GetFlight());
  first_.SetValue(cursor.GetCirclingSpeed());
  second_.SetValue(FHeading(cursor.GetTrack(), 0, CString(), CString()).GetValue());
}
