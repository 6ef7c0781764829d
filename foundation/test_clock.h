#pragma once
// For tests of dates and stamps: the clock stands at 2016-05-29 14:03:22.045 UTC, local time two
// hours east, as the examples of dates with two-digit years assume.
#include <gtest/gtest.h>

#include "messages/test_run.h"
#include "platform/core/clock.h"

class ClockIn2016 : public ::testing::Test {
 protected:
  void SetUp() override {
    platform::SetFixedTimeZone(120);
    platform::SetFixedClock(messages_testing::kFixedNow);
  }
  void TearDown() override { platform::ResetClock(); }
};
