/*
 * Counts a period down by the amounts callers pass in, and builds on that an average whose last
 * step is prorated at the period's end.
 */
#include "foundation/delay_timer.h"

FDelayTimer::FDelayTimer(LONG period) : Period(period < 1 ? 1 : period), Countdown(Period) {}

FDelayTimer& FDelayTimer::operator=(const FDelayTimer& other) {
  Period = other.Period;
  Countdown = other.Countdown;
  return *this;
}

BOOL FDelayTimer::Tick(LONG amount, BOOL reload) {
  Countdown -= amount;
  const BOOL expired = Countdown <= 0;
  if (expired && reload) Countdown = Period;
  return expired;
}

BOOL FDelayTimer::Rearm() {
  Countdown += Period;
  return Countdown <= 0;
}

int FAverager::Add(double amount, LONG step) {
  // No reload, so the overshoot stays in Countdown: with 2 left, a step of 5 leaves -3 and (-3 +
  // 5) / 5 counts two fifths.
  if (!Tick(step, FALSE)) {
    Sum += amount;
    return 0;
  }
  // Countdown is <= 0: -Countdown of the step lay beyond the period. A step of 0 has no part.
  if (step != 0) Sum += amount * (static_cast<double>(Countdown) + step) / step;
  return 1;
}

double FAverager::GetAverage() const {
  const LONG used = Countdown > 0 ? Period - Countdown : Period;
  return used != 0 ? Sum / used : 0.0;
}
