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
// Completion flags: tour, pass 1, pass 2 and interpolation; all four make a complete analysis.
inline constexpr DWORD kTrackAnalysisComplete = 0x0F;

class FTrackAnalysis {
 public:
  explicit FTrackAnalysis(const FFlightRange& range);

  const FFlightRange& GetRange() const { return range_; }
  // Runs the analysis with the averager period (s), the two pass spreads (percent) and the
  // zero-wind factor, which it keeps. So far the parameters only: the passes are the track
  // analysis's own work. 0 without a flight.
  int Analyse(LONG averagerPeriod, double pass1Spread, double pass2Spread, double zeroWindFactor);
  LONG GetAveragerPeriod() const { return averagerPeriod_; }
  double GetPass1Spread() const { return pass1Spread_; }
  double GetPass2Spread() const { return pass2Spread_; }
  double GetZeroWindFactor() const { return zeroWindFactor_; }
  // All the bits set, or with any at least one of them (no bits: whether the flags are 0).
  BOOL TestFlags(DWORD bits, BOOL any) const;
  DWORD GetFlags() const { return flags_; }
  void SetFlags(DWORD bits) { flags_ |= bits; }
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
  LONG averagerPeriod_ = -1;
  double pass1Spread_ = 0;
  double pass2Spread_ = 0;
  double zeroWindFactor_ = 0;
  DWORD flags_ = 0;
  std::vector<WindEntry> winds_;
  std::vector<double> turnRates_;
  FStructureArray calculation_;
};
