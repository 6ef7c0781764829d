#pragma once
// FWindAverage: consecutive wind estimates combined by weight. Its direction is that of the
// weighted vector sum, its speed the weighted mean of the speeds (not the length of the mean
// vector).
#include "analysis/wind_vector.h"

class FWindEstimate;

class FWindAverage : public FWindVector {
 public:
  explicit FWindAverage(FTrackAnalysis* owner = nullptr) : FWindVector(owner) {}

  // Refused (false, nothing changed) for a weight of 0 or less.
  BOOL AddVector(const FVector& vector, double weight);
  // False without an estimate, or when a cap above 0 is already reached; else the estimate
  // is added with its weight (widening the rows when it counts) and the answer is true.
  BOOL AddEstimate(const FWindEstimate* estimate, double weightCap);
  double GetTotalWeight() const { return totalWeight_; }
  double GetWeightedSpeedSum() const { return weightedSpeedSum_; }
  const FVector& GetVectorSum() const { return vectorSum_; }
  // The wind average table of the reports; a boundary row of -1 is none.
  static int GetReportWidth();
  static void WriteReportHeading();
  CString GetReportLine(LONG boundary) const;
  int GetHeadingWidth() const override { return GetReportWidth(); }
  void TraceHeading(INT_PTR) override { WriteReportHeading(); }
  void Trace(int width, INT_PTR boundary) override;

 private:
  FVector vectorSum_;
  double weightedSpeedSum_ = 0;
  double totalWeight_ = 0;
};
