#pragma once
// Countdowns in whatever unit the caller ticks them (seconds of flight time, timer ticks):
// the replay, the vario averaging and the wind and thermal analysis use them.
//
// FDelayTimer counts a period down; it has expired once nothing is left. FAverager sums
// amounts over one period and averages them by the part of the period used: a step that
// runs past the end counts only with its share inside the period.
#include "foundation/item.h"

class FDelayTimer : public FItem {
 public:
  // A period below 1 is 1.
  explicit FDelayTimer(LONG period);
  FDelayTimer(const FDelayTimer&) = default;
  // The period and the countdown.
  FDelayTimer& operator=(const FDelayTimer& other);
  ~FDelayTimer() override = default;

  LONG GetPeriod() const { return Period; }
  LONG GetCountdown() const { return Countdown; }
  void Reset() { Countdown = Period; }
  void ResetLess(LONG amount) { Countdown = Period - amount; }
  // Counts down by amount; true when expired (nothing left). With reload an expired timer
  // starts a new period at once and the overshoot is lost.
  BOOL Tick(LONG amount, BOOL reload);
  // Starts the next period, keeping the overshoot so that periodic events do not drift; true
  // while the timer is still expired.
  BOOL Rearm();

 protected:
  LONG Period;
  LONG Countdown;
};

class FAverager : public FDelayTimer {
 public:
  FAverager(LONG period, double startSum) : FDelayTimer(period), Sum(startSum) {}

  // amount is what accumulated over the step (value × step). Returns 1 when the period ran
  // out in this step, and then only the part of the step inside the period counts.
  int Add(double amount, LONG step);
  // The sum over the part of the period used so far, or over the whole period once it ran
  // out; 0 before any step.
  double GetAverage() const;
  double GetSum() const { return Sum; }

 private:
  double Sum;
};
