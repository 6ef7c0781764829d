#pragma once
// Test helper: a flight that circles 100 m circles at 25 m/s for three minutes, drifting in
// 5 m/s from the west, one fix a second, then glides east with fixes 6 s apart.
#include <cmath>

#include "flight/test_flights.h"
#include "geo/geometry_constants.h"

inline constexpr int kDriftingSeconds = 180;
inline constexpr int kSlowGlideFixes = 8;

inline LONG FlyDriftingCircles(CFlight& flight) {
  const auto add = [&flight](LONG seconds, double x, double y) {
    EXPECT_TRUE(flight.AddFix(MakeGridFix(flight, 36000 + seconds, x, y)).stored);
  };
  LONG t = 0;
  for (; t < kDriftingSeconds; ++t) {
    const double angle = kHalfPi - 0.25 * static_cast<double>(t);
    add(t, 1000 + 100 * std::cos(angle) + 5.0 * static_cast<double>(t), 1000 + 100 * std::sin(angle));
  }
  const FGridPoint last = FFixCursor(&flight, t).GetGridPoint();
  for (int i = 1; i <= kSlowGlideFixes; ++i) add(t - 1 + 6 * i, last.GetX() + 180.0 * i, last.GetY());
  return kDriftingSeconds + kSlowGlideFixes;
}
