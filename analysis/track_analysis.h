#pragma once
// FTrackAnalysis: the wind and track analysis of a flight's flying range. Its per-fix arrays
// have one row per fix from the range's first fix on; the analysis fills them.
#include <memory>
#include <vector>

#include "analysis/structure_array.h"
#include "flight/flight_range.h"
#include "geo/vector.h"

// The row size of the "Calculation" array.
inline constexpr LONG kCalculationRowSize = 140;

class FTrackAnalysis {
 public:
  explicit FTrackAnalysis(const FFlightRange& range);

  const FFlightRange& GetRange() const { return range_; }
  // The wind vector of the entry whose offsets hold the range offset, else the last entry's;
  // null without entries.
  FVector* GetWindVector(int rangeOffset);
  void AddWindVector(const FIndexRange& offsets, const FVector& wind);
  // The turn rate at the range offset; 0 outside the analysed fixes.
  double GetTurnRate(int rangeOffset) const;
  FStructureArray& GetCalculation() { return calculation_; }
  const FStructureArray& GetCalculation() const { return calculation_; }

 private:
  struct WindEntry {
    FIndexRange offsets;
    FVector wind;
  };

  FFlightRange range_;
  std::vector<WindEntry> winds_;
  std::vector<double> turnRates_;
  FStructureArray calculation_;
};
