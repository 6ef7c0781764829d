#include "foundation/time_of_day.h"

#include <gtest/gtest.h>

#include "platform/core/clock.h"

TEST(TimeOfDay, DurationPictureAndMidnightWrap) {
  struct Case {
    LONG seconds;
    const char* text;
  } cases[] = {{0, "0:00"}, {59, "0:59"}, {125, "2:05"}, {3599, "59:59"}, {3725, "1:02:05"}, {90000, "25:00:00"}};
  for (const auto& c : cases) EXPECT_EQ(FTime::FromSeconds(c.seconds).GetString().str(), c.text) << c.seconds;
  EXPECT_EQ(FTime().GetString().str(), "--:--:--");

  FTime beforeMidnight = FTime::FromSeconds(86390);
  EXPECT_EQ(FTime::FromSeconds(10).SecondsAfter(beforeMidnight), 20);
  EXPECT_EQ(FTime::FromSeconds(100).SecondsAfter(FTime::FromSeconds(40)), 60);
  EXPECT_EQ(FTime().SecondsAfter(beforeMidnight), 0);
}

TEST(TimeOfDay, StampsReadTheSettableClock) {
  platform::SetFixedTimeZone(60);
  platform::SetFixedClock(1700000000000);  // 2023-11-14 22:13:20 UTC
  FTimeStamp stamp;
  FTimeOfDayStamp now;
  platform::ResetClock();
  EXPECT_EQ(stamp.GetText().str(), "23:13:20 14/11/2023");
  EXPECT_EQ(stamp.GetTime().GetSeconds(), 23 * 3600 + 13 * 60 + 20);
  EXPECT_EQ(now.GetText().str(), "23:13:20");
}
