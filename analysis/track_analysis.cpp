#include "analysis/track_analysis.h"

FTrackAnalysis::FTrackAnalysis(const FFlightRange& range)
    : range_(range), calculation_("Calculation", kCalculationRowSize) {}

// Index ranges are 1-based, so offset r is kept as r + 1.
FVector* FTrackAnalysis::GetWindVector(int rangeOffset) {
  if (winds_.empty()) return nullptr;
  for (WindEntry& entry : winds_)
    if (rangeOffset >= 0 && entry.offsets.Contains(rangeOffset + 1)) return &entry.wind;
  return &winds_.back().wind;
}

void FTrackAnalysis::AddWindVector(const FIndexRange& offsets, const FVector& wind) {
  winds_.push_back(WindEntry{FIndexRange(offsets.GetLow() + 1, offsets.GetHigh() + 1), wind});
}

double FTrackAnalysis::GetTurnRate(int rangeOffset) const {
  return rangeOffset >= 0 && static_cast<size_t>(rangeOffset) < turnRates_.size()
             ? turnRates_[static_cast<size_t>(rangeOffset)]
             : 0.0;
}
