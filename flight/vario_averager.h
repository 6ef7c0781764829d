#pragma once
// FVarioAverager: the climb-rate averager of fix cursors. It counts a period of seconds down
// while altitudes further back are added, and interpolates the value at the period's exact end.
#include "foundation/delay_timer.h"

class FVarioAverager : public FDelayTimer {
 public:
  // A period below 1 counts as 1.
  FVarioAverager(LONG period, double start) : FDelayTimer(period), start_(start), current_(start) {}

  // 1 when the step used the period up; the value is then interpolated to the period's end.
  BOOL Add(double value, LONG step);
  // current - start with the flag, else start - current.
  double GetDifference(BOOL flag) const { return flag ? current_ - start_ : start_ - current_; }
  // The difference over the seconds covered: the whole period once it is used up.
  double GetAverage(BOOL flag) const;

 private:
  double start_;
  double current_;
};
