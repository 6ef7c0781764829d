#pragma once
// FCorrelation: a correlation coefficient and its two-tailed 5 % significance test.
#include "foundation/object.h"

class FCorrelation : public FObject {
 public:
  explicit FCorrelation(double r) : r_(r) {}

  double GetValue() const { return r_; }
  // Whether r reaches the critical value for n - 2 degrees of freedom; never below 0.514.
  BOOL IsSignificant(int points) const;

 private:
  double r_;
};
