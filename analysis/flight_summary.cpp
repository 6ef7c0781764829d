#include "analysis/flight_summary.h"

#include "flight/flight_range.h"

FFlightRange FFlightSummary::GetFlyingRange() const {
  return FFlightRange(static_cast<DWORD>(takeOffFix_), static_cast<DWORD>(landingFix_), flight_);
}

void FFlightSummary::SetFlyingRange(LONG takeOffFix, LONG landingFix) {
  takeOffFix_ = takeOffFix;
  landingFix_ = landingFix;
}

void FFlightSummary::SetAltitudes(double lowest, double highest) {
  lowestAltitude_ = lowest;
  highestAltitude_ = highest;
}

void FFlightSummary::SetGridExtent(const FGridRect& rect, WORD projectionId) {
  gridExtent_ = projectionId == 0 ? rect : FGridRect();
}
