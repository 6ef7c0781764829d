/*
 * Keeps a window of recent values with its maximum and minimum, so that most additions need no
 * search. Add first tries to widen the window, then to trade the oldest value for the new one, and
 * returns FALSE with the window unchanged if neither works.
 */
#include "analysis/bounded_list.h"

#include <algorithm>

// For 30 and 20 the midpoint is 25 and the spread 5 × 100 / 25 = 20.
double FBoundedList::Spread(double maximum, double minimum) {
  const double centre = (maximum + minimum) * 0.5;
  return centre == 0 ? 0.0 : (maximum - centre) * 100 / centre;
}

void FBoundedList::RemoveAll() {
  values_.clear();
  first_ = 0;
}

void FBoundedList::Restart(double value) {
  RemoveAll();
  values_.push_back(value);
  maximum_ = minimum_ = value;
}

BOOL FBoundedList::Add(double value) {
  if (IsEmpty()) {
    Restart(value);
    return TRUE;
  }
  if (minimum_ <= value && value <= maximum_) {
    values_.push_back(value);
    return TRUE;
  }
  const double most = std::max(value, maximum_);
  const double least = std::min(value, minimum_);
  if (bound_ >= Spread(most, least)) {
    values_.push_back(value);
    maximum_ = most;
    minimum_ = least;
    return TRUE;
  }
  if (GetCount() == 1) {
    Restart(value);
    return TRUE;
  }
  const double oldest = GetFirstValue();
  // Dropping a value that is neither extreme could not narrow the window.
  if (oldest != maximum_ && oldest != minimum_) return FALSE;
  // The window without the oldest value.
  double restMost = values_[first_ + 1], restLeast = restMost;
  for (std::size_t i = first_ + 2; i < values_.size(); ++i) {
    if (values_[i] >= restMost) restMost = values_[i];
    if (values_[i] <= restLeast) restLeast = values_[i];
  }
  const double newMost = std::max(value, restMost);
  const double newLeast = std::min(value, restLeast);
  if (maximum_ - minimum_ < newMost - newLeast) return FALSE;
  // Dropping only moves the start; the storage is released for reuse in RemoveAll.
  ++first_;
  values_.push_back(value);
  maximum_ = newMost;
  minimum_ = newLeast;
  return TRUE;
}
