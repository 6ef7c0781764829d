#pragma once
// FBoundedList: a list of decimals that takes a value only while the spread of its values (the
// half-range in percent of the midpoint) stays within the bound, making room by dropping its
// oldest value when that narrows the window. The values are held in one array, not one heap
// object each: a track's analysis feeds it every row.
#include <vector>

#include "platform/core/types.h"

class FBoundedList {
 public:
  explicit FBoundedList(double bound) : bound_(bound) {}

  // True when the value was taken.
  BOOL Add(double value);
  int GetCount() const { return static_cast<int>(values_.size() - first_); }
  BOOL IsEmpty() const { return GetCount() == 0; }
  // 0.0 for an empty list.
  double GetFirstValue() const { return IsEmpty() ? 0.0 : values_[first_]; }
  void RemoveAll();
  double GetMaximumValue() const { return maximum_; }
  double GetMinimumValue() const { return minimum_; }

  // (M - c) × 100 / c about the midpoint c; 0 for a midpoint of 0.
  static double Spread(double maximum, double minimum);

 private:
  void Restart(double value);

  double bound_;
  double maximum_ = 0.0;
  double minimum_ = 0.0;
  // The values from first_ on; those before it were dropped.
  std::vector<double> values_;
  std::size_t first_ = 0;
};
