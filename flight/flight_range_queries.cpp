/*
 * Measures a range by placing cursors on its end fixes, or by walking one cursor from end to end.
 * Fixes are reached through CursorAt, and an unpositioned cursor is the common sign that there is
 * nothing to read; most measurements turn it into 0 or an undefined value. Nothing is cached, so
 * each call reads the flight as it then stands. Speeds and task gains are built on the simpler
 * queries and share their answers for missing fixes.
 */
#include <cmath>

#include "flight/fix_cursor.h"
#include "flight/flight_fix.h"
#include "flight/flight_range.h"
#include "tasks/task.h"

FFixCursor FFlightRange::CursorAt(DWORD number) const {
  if (IsEmpty() || !flight_) return FFixCursor();
  // A number beyond the flight's last fix is not caught here; the cursor comes back unpositioned,
  // so callers must test it.
  return FFixCursor(flight_, static_cast<LONG>(number));
}

FFlightFix FFlightRange::GetStartFix() const { return FFlightFix(CursorAt(GetLow())); }

FFlightFix FFlightRange::GetEndFix() const { return FFlightFix(CursorAt(GetHigh())); }

double FFlightRange::GetStartAltitude(int flags) const { return CursorAt(GetLow()).GetAltitude(flags); }

double FFlightRange::GetEndAltitude(int flags) const { return CursorAt(GetHigh()).GetAltitude(flags); }

double FFlightRange::GetAltitudeGain() const {
  const FFixCursor first = CursorAt(GetLow());
  const FFixCursor last = CursorAt(GetHigh());
  // A difference needs both ends: a range from fix 2 to an unreachable fix 50 has a gain of 0.
  if (first.IsUnpositioned() || last.IsUnpositioned()) return 0;
  return last.AltitudeDifference(first);
}

int FFlightRange::GetSeconds() const { return CursorAt(GetHigh()).SecondsSince(CursorAt(GetLow())); }

double FFlightRange::GetClimbRate() const {
  const FFixCursor first = CursorAt(GetLow());
  const FFixCursor last = CursorAt(GetHigh());
  if (first.IsUnpositioned() || last.IsUnpositioned()) return 0;
  return last.ClimbRateSince(first);
}

FTime FFlightRange::GetDuration() const {
  // Without this test the 0 from GetSeconds would turn an empty range into a defined duration of
  // 0, which belongs to a range of a single fix.
  if (IsEmpty() || !flight_) return FTime();
  return FTime::FromSeconds(GetSeconds());
}

namespace {

// The fix of the strictly highest (or lowest) altitude met walking from the cursor forward to the
// limit (or back to it), so the earliest highest and the latest lowest; 0 when unpositioned.
DWORD ExtremeFix(FFixCursor cursor, DWORD limit, bool highest) {
  if (cursor.IsUnpositioned()) return 0;
  DWORD best = static_cast<DWORD>(cursor.GetRecordNumber());
  double extreme = cursor.GetAltitude(0);
  // Both steps go as far as the limit itself, so the fix at the far end takes part.
  while (highest ? cursor.NextBefore(limit) : cursor.PreviousAfter(limit)) {
    const double altitude = cursor.GetAltitude(0);
    if (highest ? altitude > extreme : altitude < extreme) {
      extreme = altitude;
      best = static_cast<DWORD>(cursor.GetRecordNumber());
    }
  }
  return best;
}

}  // namespace

DWORD FFlightRange::FindHighestFix() const { return ExtremeFix(CursorAt(GetLow()), GetHigh(), true); }

DWORD FFlightRange::FindLowestFix() const { return ExtremeFix(CursorAt(GetHigh()), GetLow(), false); }

// A trails B by one fix. The first loop runs while B is no lower than A, the second while B is no
// higher, and A stops at the bottom. For 100, 150, 140, 130, 135 the pairs are 1/2 rising, 2/3 and
// 3/4 falling, 4/5 rising, so the answer is 4.
DWORD FFlightRange::FindFirstDip() const {
  FFixCursor a = CursorAt(GetLow());
  if (a.IsUnpositioned()) return 0;
  FFixCursor b(a);
  b.NextBefore(GetHigh());
  // A step that cannot advance B ends its phase.
  const auto step = [&]() {
    // A catches up before B tries to move. When B cannot, both stand on the last fix, and the
    // equal record numbers keep the second loop from running after a climb to the very end.
    a = b;
    return b.NextBefore(GetHigh());
  };
  while (b.GetAltitude(0) >= a.GetAltitude(0) && b.GetRecordNumber() != a.GetRecordNumber())
    if (!step()) break;
  while (b.GetAltitude(0) <= a.GetAltitude(0) && b.GetRecordNumber() != a.GetRecordNumber())
    if (!step()) break;
  return static_cast<DWORD>(a.GetRecordNumber());
}

double FFlightRange::GetGridDistance() const {
  const FGridPoint start = GetStartGridPoint();
  const FGridPoint end = GetEndGridPoint();
  if (start.IsUndefined() || end.IsUndefined()) return 0;
  return std::sqrt(start.DistanceSquaredTo(end));
}

double FFlightRange::GetDistance() const {
  const FGeoPoint start = GetStartGeoPoint();
  const FGeoPoint end = GetEndGeoPoint();
  if (start.IsUndefined() || end.IsUndefined()) return 0;
  return start.DistanceTo(end);
}

double FFlightRange::GetAverageSpeed() const {
  const int seconds = GetSeconds();
  // A single fix or an unreachable end gives 0 seconds, which must not become a divisor.
  return seconds == 0 ? 0 : GetDistance() / seconds;
}

FGridPoint FFlightRange::GetStartGridPoint() const { return CursorAt(GetLow()).GetGridPoint(); }

FGridPoint FFlightRange::GetEndGridPoint() const { return CursorAt(GetHigh()).GetGridPoint(); }

// Halfway by record number, not by time or distance, rounded down: the range 2 to 5 gives fix 3.
FGridPoint FFlightRange::GetMidGridPoint() const { return CursorAt((GetLow() + GetHigh()) / 2).GetGridPoint(); }

FGridPoint FFlightRange::GetMeanGridPoint() const {
  FFixCursor cursor = CursorAt(GetLow());
  if (cursor.IsUnpositioned()) return FGridPoint();
  double x = 0;
  double y = 0;
  int count = 0;
  // The low fix is added before the first step, so count is at least 1 at the division. Each fix
  // weighs the same, however long the time to the next.
  do {
    const FGridPoint point = cursor.GetGridPoint();
    x += point.GetX();
    y += point.GetY();
    ++count;
  } while (cursor.NextBefore(GetHigh()));
  return FGridPoint(x / count, y / count);
}

FGridRect FFlightRange::GetGridRect() const {
  FGridRect rect;
  FFixCursor cursor = CursorAt(GetLow());
  if (cursor.IsUnpositioned()) return rect;
  do rect.Include(cursor.GetGridPoint());
  while (cursor.NextBefore(GetHigh()));
  return rect;
}

FGeoPoint FFlightRange::GetStartGeoPoint() const { return CursorAt(GetLow()).GetGeoPoint(); }

FGeoPoint FFlightRange::GetEndGeoPoint() const { return CursorAt(GetHigh()).GetGeoPoint(); }

FTime FFlightRange::GetStartTime() const { return CursorAt(GetLow()).GetTime(); }

FTime FFlightRange::GetEndTime() const {
  if (IsEmpty() || !flight_) return FTime();
  const FFixCursor last = CursorAt(GetHigh());
  return last.IsUnpositioned() ? FTime::FromSeconds(0) : last.GetTime();
}

FTime FFlightRange::GetMidTime() const { return CursorAt((GetLow() + GetHigh()) / 2).GetTime(); }

FTimeRange FFlightRange::GetTimeRange() const { return FTimeRange(GetStartTime(), GetEndTime()); }

double FFlightRange::GetTaskDistanceGained(const FTask* task) const {
  const int leg = GetLegIndex();
  // Leg 0 leaves no leg to gain distance on: the range ends no later than the first achieving fix,
  // or the flight has no performance.
  if (!task || leg <= 0) return 0;
  const FGeoPoint start = GetStartGeoPoint();
  const FGeoPoint end = GetEndGeoPoint();
  if (start.IsUndefined() || end.IsUndefined()) return 0;
  // Both ends are measured toward the task point of the leg the range ends in, even if the range
  // began on an earlier leg; otherwise the two distances could not be subtracted.
  return task->GetDistanceAchieved(end, leg) - task->GetDistanceAchieved(start, leg);
}

double FFlightRange::GetTaskSpeed(const FTask* task) const {
  const int seconds = GetSeconds();
  return seconds == 0 ? 0 : GetTaskDistanceGained(task) / seconds;
}
