#pragma once
// FWindAverageList: the owning list of one pass's wind averages and the boundary rows between
// them (one fewer than the averages): average k holds from just after boundary k - 1 up to and
// including boundary k.
#include <vector>

#include "foundation/integer_list.h"
#include "foundation/pointer_list.h"

class FWindAverage;
class FWorkProgress;

class FWindAverageList : public FObjectList {
 public:
  FWindAverageList() = default;

  // Takes the average over and appends the boundary halfway between its centre row and the
  // previous average's.
  void Add(FWindAverage* average);
  // The average that applies to the row; none for an empty list. Every row of the track asks,
  // so the boundaries are searched by halves while they rise, as a pass adds them.
  FWindAverage* GetAverageAt(LONG row) const;
  FWindAverage* GetAverageAtIndex(int index) const;
  const FIntegerList& GetBoundaries() const { return boundaries_; }
  int RemoveAll() override;
  // The count, heading and one line per average with the boundary after it; 0.
  int WriteReport(int width, FWorkProgress& progress);
  int GetReportWidth() const;

 private:
  // The first average whose boundary is at or after the row, by a walk of both lists.
  FWindAverage* WalkToAverageAt(LONG row) const;

  FIntegerList boundaries_;
  // The boundaries and averages as Add appended them, for the search; rising_ while each
  // boundary is at or after the one before.
  std::vector<LONG> boundaryRows_;
  std::vector<FWindAverage*> added_;
  bool rising_ = true;
};
