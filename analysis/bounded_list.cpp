#include "analysis/bounded_list.h"

#include <algorithm>

double FBoundedList::Spread(double maximum, double minimum) {
  const double centre = (maximum + minimum) * 0.5;
  return centre == 0 ? 0.0 : (maximum - centre) * 100 / centre;
}

void FBoundedList::Restart(double value) {
  RemoveAll();
  FDecimalList::Add(value);
  maximum_ = minimum_ = value;
}

BOOL FBoundedList::Add(double value) {
  if (IsEmpty()) {
    Restart(value);
    return TRUE;
  }
  if (minimum_ <= value && value <= maximum_) {
    FDecimalList::Add(value);
    return TRUE;
  }
  const double most = std::max(value, maximum_);
  const double least = std::min(value, minimum_);
  if (bound_ >= Spread(most, least)) {
    FDecimalList::Add(value);
    maximum_ = most;
    minimum_ = least;
    return TRUE;
  }
  if (GetCount() == 1) {
    Restart(value);
    return TRUE;
  }
  const double oldest = GetFirstValue();
  if (oldest != maximum_ && oldest != minimum_) return FALSE;
  const double newMost = std::max(value, GetMaximum(1));
  const double newLeast = std::min(value, GetMinimum(1));
  if (maximum_ - minimum_ < newMost - newLeast) return FALSE;
  RemoveFirst();
  FDecimalList::Add(value);
  maximum_ = newMost;
  minimum_ = newLeast;
  return TRUE;
}
