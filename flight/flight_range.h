#pragma once
// FFlightRange: a range of fix record numbers of one flight (1-based; empty when an end is 0).
#include "foundation/index_range.h"
#include "foundation/time_of_day.h"
#include "foundation/time_range.h"
#include "geo/geo_point.h"
#include "geo/grid_point.h"
#include "geo/grid_rect.h"

class CFlight;
class FFixCursor;
class FFlightFix;
class FTask;

class FFlightRange : public FIndexRange {
 public:
  FFlightRange() = default;
  FFlightRange(const FULarge& range, CFlight* flight) : FIndexRange(range.GetLow(), range.GetHigh()), flight_(flight) {}
  // Ordered so that low <= high.
  FFlightRange(DWORD low, DWORD high, CFlight* flight) : FIndexRange(low, high), flight_(flight) {}
  FFlightRange(DWORD number, CFlight* flight) : FIndexRange(number, number), flight_(flight) {}
  FFlightRange(const FFlightRange&) = default;
  FFlightRange& operator=(const FFlightRange&) = default;
  ~FFlightRange() override = default;

  CFlight* GetFlight() const { return flight_; }
  void SetFlight(CFlight* flight) { flight_ = flight; }
  // Widens the range to the cursor's fix; a range without a flight takes the cursor's, a fix of
  // another flight is a logic error and changes nothing.
  void Include(const FFixCursor& cursor);
  using FIndexRange::Include;
  // The index of the task leg the range ends in: the first task point whose achieving fix is at
  // or after the high end; -1 for an empty range, one without a flight or no such point, 0 for
  // a flight without a performance.
  int GetLegIndex() const;

  // Measurements from the first to the last fix. An empty range, one without a flight or an
  // end fix that cannot be reached gives 0, the undefined point, rectangle or time.
  FFlightFix GetStartFix() const;
  FFlightFix GetEndFix() const;
  // flags: 1 adds the altitude offset, 2 converts to feet.
  double GetStartAltitude(int flags) const;
  double GetEndAltitude(int flags) const;
  double GetAltitudeGain() const;
  int GetSeconds() const;
  double GetClimbRate() const;
  FTime GetDuration() const;
  // The earliest of equal highest, the latest of equal lowest fixes.
  DWORD FindHighestFix() const;
  DWORD FindLowestFix() const;
  // The bottom of the first descent after the initial climb; the last fix when there is none.
  DWORD FindFirstDip() const;
  double GetGridDistance() const;
  double GetDistance() const;
  // The great-circle distance under the analyses' name for it.
  double GetStraightDistance() const { return GetDistance(); }
  double GetAverageSpeed() const;
  FGridPoint GetStartGridPoint() const;
  FGridPoint GetEndGridPoint() const;
  FGridPoint GetMidGridPoint() const;
  FGridPoint GetMeanGridPoint() const;
  FGridRect GetGridRect() const;
  FGeoPoint GetStartGeoPoint() const;
  FGeoPoint GetEndGeoPoint() const;
  FTime GetStartTime() const;
  // A last fix that cannot be reached gives the defined time 0.
  FTime GetEndTime() const;
  FTime GetMidTime() const;
  FTimeRange GetTimeRange() const;
  // Task distance achieved at the last fix less that at the first, toward the task point of
  // the range's leg of the task (the document's current one); 0 without a task or leg.
  double GetTaskDistanceGained(const FTask* task) const;
  double GetTaskSpeed(const FTask* task) const;

 private:
  // A cursor on the fix; unpositioned for an empty range or one without a flight.
  FFixCursor CursorAt(DWORD number) const;

  CFlight* flight_ = nullptr;
};
