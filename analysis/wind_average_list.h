#pragma once
// FWindAverageList: the owning list of one pass's wind averages and the boundary rows between
// them (one fewer than the averages): average k holds from just after boundary k - 1 up to and
// including boundary k.
#include "foundation/integer_list.h"
#include "foundation/pointer_list.h"

class FWindAverage;

class FWindAverageList : public FObjectList {
 public:
  FWindAverageList() = default;

  // Takes the average over and appends the boundary halfway between its centre row and the
  // previous average's.
  void Add(FWindAverage* average);
  // The average that applies to the row; none for an empty list.
  FWindAverage* GetAverageAt(LONG row) const;
  FWindAverage* GetAverageAtIndex(int index) const;
  const FIntegerList& GetBoundaries() const { return boundaries_; }
  int RemoveAll() override;
  // The count, heading and one line per average with the boundary after it; 0.
  int WriteReport(int width);
  int GetReportWidth() const;

 private:
  FIntegerList boundaries_;
};
