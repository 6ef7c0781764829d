#pragma once
// FFlightRange: a range of fix record numbers of one flight (1-based; empty when an end is 0).
#include "foundation/index_range.h"

class CFlight;
class FFixCursor;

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

 private:
  CFlight* flight_ = nullptr;
};
