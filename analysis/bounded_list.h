#pragma once
// FBoundedList: a decimal list that takes a value only while the spread of its values (the
// half-range in percent of the midpoint) stays within the bound, making room by dropping its
// oldest value when that narrows the window.
#include "analysis/decimal_list.h"

class FBoundedList : public FDecimalList {
 public:
  explicit FBoundedList(double bound) : bound_(bound) {}

  // True when the value was taken.
  BOOL Add(double value);
  double GetMaximumValue() const { return maximum_; }
  double GetMinimumValue() const { return minimum_; }

  // (M - c) × 100 / c about the midpoint c; 0 for a midpoint of 0.
  static double Spread(double maximum, double minimum);

 private:
  void Restart(double value);

  double bound_;
  double maximum_ = 0.0;
  double minimum_ = 0.0;
};
