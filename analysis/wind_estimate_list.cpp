/*
 * Works out the summary figures of a list of wind estimates. Each figure is computed afresh at
 * every call by a walk over the list with ForEach, and nothing is cached. The weight taken with
 * argument 0 decides what counts: some figures use it as a yes or no, others add it up or multiply
 * by it. The speed deviation walks the list twice, as it needs the average first.
 */
#include "analysis/wind_estimate_list.h"

#include <cmath>

#include "analysis/wind_average.h"
#include "analysis/wind_estimate.h"
#include "foundation/p_decimal.h"
#include "foundation/rounded_division.h"
#include "foundation/small_values.h"

FObject* FWindEstimateList::CreateElement(const FFieldList*) { return new FWindEstimate(owner_); }

// The cast is unchecked, so the list must hold only FWindEstimate objects.
FWindEstimate* FWindEstimateList::GetEstimateAt(int index) const {
  return static_cast<FWindEstimate*>(GetAtOrNull(index));
}

template <typename Visit>
void FWindEstimateList::ForEach(Visit visit) const {
  // GetNext moves pos on before visit runs.
  for (POSITION pos = GetHeadPosition(); pos;) visit(*static_cast<const FWindEstimate*>(ElementAt(GetNext(pos))));
}

int FWindEstimateList::CountWeighted() const {
  int count = 0;
  ForEach([&](const FWindEstimate& e) { count += e.GetWeight(0) > 0 ? 1 : 0; });
  return count;
}

int FWindEstimateList::CountWeightedRows() const {
  int rows = 0;
  ForEach([&](const FWindEstimate& e) {
    // Both ends of a range belong to it, hence the 1: rows 0 to 6 are 7 rows. Rows shared by two
    // estimates count twice.
    if (e.GetWeight(0) > 0) rows += e.GetRowRange().GetHighInt() - e.GetRowRange().GetLowInt() + 1;
  });
  return rows;
}

LONG FWindEstimateList::GetTotalDuration() const {
  LONG total = 0;
  ForEach([&](const FWindEstimate& e) { total += e.GetWeight(0) > 0 ? e.GetDuration() : 0; });
  return total;
}

double FWindEstimateList::GetTotalWeight() const {
  double total = 0;
  ForEach([&](const FWindEstimate& e) { total += e.GetWeight(0); });
  return total;
}

template <typename Value>
double FWindEstimateList::GetMeanCorrelation(Value value) const {
  double sum = 0;
  int count = 0;
  ForEach([&](const FWindEstimate& e) {
    // Calm air can carry weight too, so the flag needs its own test.
    if (e.GetWeight(0) > 0 && !(e.GetFlags() & kWindCalm)) {
      sum += value(e);
      ++count;
    }
  });
  return SafeDivide(sum, count, kDivisionLimit);
}

double FWindEstimateList::GetMeanAngleCorrelation() const {
  return GetMeanCorrelation([](const FWindEstimate& e) { return e.GetAngleCorrelation(); });
}

double FWindEstimateList::GetMeanSpeedCorrelation() const {
  return GetMeanCorrelation([](const FWindEstimate& e) { return e.GetSpeedCorrelation(); });
}

int FWindEstimateList::CountZeroWind() const {
  int count = 0;
  ForEach([&](const FWindEstimate& e) { count += (e.GetFlags() & kWindCalm) ? 1 : 0; });
  return count;
}

FWindVector FWindEstimateList::GetAverage() const {
  FWindAverage average;
  ForEach([&](const FWindEstimate& e) { average.AddEstimate(&e, 0); });
  FWindVector vector(static_cast<const FVector&>(average));
  // The conversion through FVector hands over only the vector part, so the rows are set
  // separately.
  vector.SetRowRange(average.GetRowRange());
  return vector;
}

double FWindEstimateList::GetSpeedDeviation() const {
  const double mean = GetAverage().GetMagnitude();
  double squares = 0;
  double weights = 0;
  ForEach([&](const FWindEstimate& e) {
    const double deviation = std::fabs(e.GetMagnitude() - mean);
    // With a mean of 7, speeds 4 and 8 weighing 1 and 3 give 9 + 3 = 12 over 4, a deviation of
    // about 1.73 before the unit is applied.
    squares += e.GetWeight(0) * deviation * deviation;
    weights += e.GetWeight(0);
  });
  return FWindSpeed(std::sqrt(SafeDivide(squares, weights, kDivisionLimit)), 0, "900.0", CString()).GetValue();
}
