#pragma once
// FWindEstimateList: the owning list of one pass's wind estimates, with the figures the wind
// report sums up.
#include "analysis/wind_vector.h"
#include "foundation/pointer_list.h"

class FWindEstimate;

class FWindEstimateList : public FObjectList {
 public:
  explicit FWindEstimateList(FTrackAnalysis* owner = nullptr) : owner_(owner) {}

  // A new estimate of the owner, to be read from a stored block.
  FObject* CreateElement(const FFieldList* format) override;
  FWindEstimate* GetEstimateAt(int index) const;

  // Over the estimates that count (weight above 0).
  int CountWeighted() const;
  int CountWeightedRows() const;
  LONG GetTotalDuration() const;
  // Over all estimates.
  double GetTotalWeight() const;
  // Means over the counting estimates that are not calm air; 0 without any.
  double GetMeanAngleCorrelation() const;
  double GetMeanSpeedCorrelation() const;
  int CountZeroWind() const;
  // Every estimate added to one average (no cap): its speed, direction and rows.
  FWindVector GetAverage() const;
  // The weighted standard deviation of the speeds about the average's, in the "Wind" unit.
  double GetSpeedDeviation() const;

  // The summary, heading and one line per estimate; 0.
  int WriteReport(int width);
  int GetReportWidth() const;
  // The radius-search lines of every estimate under their heading; nothing for an empty list.
  int GetCalculationReportWidth() const;
  int WriteCalculationReport(int width) const;

 private:
  template <typename Visit>
  void ForEach(Visit visit) const;
  template <typename Value>
  double GetMeanCorrelation(Value value) const;

  FTrackAnalysis* owner_;
};
