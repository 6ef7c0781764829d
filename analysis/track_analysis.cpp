#include "analysis/track_analysis.h"

#include "flight/flight.h"
#include "foundation/reporting.h"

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

int FTrackAnalysis::Analyse(LONG averagerPeriod, double pass1Spread, double pass2Spread, double zeroWindFactor) {
  if (!range_.GetFlight()) {
    ReportLogic("TrkAnlys:Anlys:E001", CString());
    return 0;
  }
  averagerPeriod_ = averagerPeriod;
  pass1Spread_ = pass1Spread;
  pass2Spread_ = pass2Spread;
  zeroWindFactor_ = zeroWindFactor;
  return 1;
}

BOOL FTrackAnalysis::TestFlags(DWORD bits, BOOL any) const {
  if (any) return bits == 0 ? flags_ == 0 : (flags_ & bits) != 0;
  return (flags_ & bits) == bits;
}
