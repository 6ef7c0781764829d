// The sampling of values into 30-second columns and their conversion to pixels.
#include <gtest/gtest.h>

#include "replay/barograph_step.h"

namespace {

TEST(BarographStep, AFixThirtySecondsOnEndsTheStepAndOpensTheNext) {
  FBarographStep step(0, 0, 1);
  step.Start(0, 100, 1);
  EXPECT_FALSE(step.AddSample(10, 120, 2));
  EXPECT_TRUE(step.AddSample(20, 300, 3)) << "30 s after the start";
  EXPECT_EQ(step.GetMaximum(), 120) << "the ending value waits for the next step";
  EXPECT_EQ(step.GetFixes().GetLow(), 1u);
  EXPECT_EQ(step.GetFixes().GetHigh(), 2u);
  EXPECT_FALSE(step.NextStep());
  EXPECT_EQ(step.GetMaximum(), 300);
  EXPECT_EQ(step.GetMinimum(), 300);
  EXPECT_EQ(step.GetFixes().GetLow(), 3u);
}

TEST(BarographStep, AStartTenSecondsIntoTheColumnEndsTwentySecondsLater) {
  FBarographStep step(0, 0, 1);
  step.Start(10, 100, 1);
  EXPECT_FALSE(step.AddSample(19, 100, 2));
  EXPECT_TRUE(step.AddSample(1, 100, 3));
}

TEST(BarographStep, AFixSeveralColumnsOnRepeatsTheStepIntoEachColumnItSkips) {
  FBarographStep step(0, 0, 1);
  step.Start(0, 50, 1);
  ASSERT_TRUE(step.AddSample(95, 400, 2));
  int columns = 1;
  while (step.NextStep()) {
    ++columns;
    EXPECT_EQ(step.GetMaximum(), 50) << "the same values fill the skipped column";
  }
  EXPECT_EQ(columns, 3) << "95 s: the overrun carries over";
  EXPECT_EQ(step.GetMaximum(), 400);
  EXPECT_EQ(step.GetCountdown(), 25);
}

TEST(BarographStep, AGapOfTwelveHoursIsNotSampled) {
  FBarographStep step(0, 0, 1);
  step.Start(0, 50, 1);
  EXPECT_FALSE(step.AddSample(43200, 900, 2));
  EXPECT_EQ(step.GetCountdown(), 30);
  EXPECT_EQ(step.GetMaximum(), 50);
  EXPECT_TRUE(step.AddSample(43199, 900, 3));
}

TEST(BarographStep, PlotsTheMaximumFromTheSwitchLevelUpInRoundedPixels) {
  // Lowest 300 m, highest 1500 m, drawing height 100: base 200, switch 750, 12 m a pixel.
  struct Case {
    double minimum, maximum, switchLevel, scale;
    LONG pixels;
  } cases[] = {
      {780, 800, 750, 12, 50},      // the maximum above the switch: (800 - 200) / 12
      {650, 700, 750, 12, 38},      // below it the minimum: 450 / 12 = 37.5 rounds away from zero
      {700, 750, 750, 12, 46},      // a maximum at the switch level plots the maximum
      {170, 180, 750, 12, -3},      // below the base: -2.5 rounds to -3
      {250, 300, 750, 0, 1000000},  // scale 0
      {200, 200, 750, 0, 0},        // scale 0 and the base itself
  };
  for (const Case& c : cases) {
    FBarographStep step(200, c.switchLevel, c.scale);
    step.Start(0, c.minimum, 1);
    step.AddSample(1, c.maximum, 2);
    EXPECT_EQ(step.GetPlotPixels(), c.pixels) << c.minimum << ".." << c.maximum << " scale " << c.scale;
  }
}

TEST(BarographStep, TheSpanLineRunsFromTheMinimumToAPixelAboveTheMaximum) {
  FBarographStep step(0, 0, 1);
  step.Start(0, 20, 1);
  step.AddSample(1, 80, 2);
  FPoint low;
  FPoint high;
  step.GetSpanLine(FPoint(10, 100), low, high);
  EXPECT_EQ(low.y, 80);
  EXPECT_EQ(high.y, 19);
  EXPECT_EQ(high.x, 10);
}

}  // namespace
