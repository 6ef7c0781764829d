/*
 * Keeps running sums of weighted vectors, weighted speeds and weights, and derives the average
 * anew from them after each addition, so no earlier estimate is revisited.
 */
#include "analysis/wind_average.h"

#include "analysis/wind_estimate.h"
#include "foundation/p_decimal.h"
#include "foundation/rounded_division.h"

BOOL FWindAverage::AddVector(const FVector& vector, double weight) {
  if (weight <= 0) return FALSE;
  const double weighted = weight * vector.GetMagnitude();
  vectorSum_.Add(FVector(weighted, vector.GetAngleValue()));
  weightedSpeedSum_ += weighted;
  totalWeight_ += weight;
  // Speeds 10 and 20 with weights 1 and 3 give (10 + 60) / 4 = 17.5, however far apart their
  // directions are.
  SetVector(SafeDivide(weightedSpeedSum_, totalWeight_, kDivisionLimit), vectorSum_.GetAngleValue());
  return TRUE;
}

BOOL FWindAverage::AddEstimate(const FWindEstimate* estimate, double weightCap) {
  if (!estimate) return FALSE;
  if (weightCap > 0 && totalWeight_ >= weightCap) return FALSE;
  if (AddVector(*estimate, estimate->GetWeight(0))) {
    const FIntegerRange rows = estimate->GetRowRange();
    rowRange_.Include(rows.GetLowInt());
    rowRange_.Include(rows.GetHighInt());
  }
  return TRUE;
}
