#include "flight/vario_averager.h"

#include "foundation/rounded_division.h"

BOOL FVarioAverager::Add(double value, LONG step) {
  if (!Tick(step, FALSE)) {
    current_ = value;
    return 0;
  }
  // A step of 0 cannot use the period up; the guard keeps the division defined.
  if (step != 0) current_ = value + (current_ - value) * -static_cast<double>(Countdown) / step;
  return 1;
}

double FVarioAverager::GetAverage(BOOL flag) const {
  const LONG elapsed = Countdown > 0 ? Period - Countdown : Period;
  return SafeDivide(GetDifference(flag), elapsed, 1000000.0);
}
