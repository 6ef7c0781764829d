/*
 * Builds grid lines from bare coordinates and checks points against expected ones, so that shape
 * tests read as plain numbers.
 */
#pragma once
// Small helpers of the grid shape tests.
#include <gtest/gtest.h>

#include "geo/grid_line.h"

inline FGridLine Line(double x1, double y1, double x2, double y2) {
  return FGridLine(FGridPoint(x1, y1), FGridPoint(x2, y2));
}

inline void ExpectPoint(const FDecPoint& point, double x, double y, double tolerance = 1e-6) {
  // Leaves this helper only; the calling test goes on.
  ASSERT_TRUE(point.IsDefined());
  EXPECT_NEAR(point.GetX(), x, tolerance);
  EXPECT_NEAR(point.GetY(), y, tolerance);
}
