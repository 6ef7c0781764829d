// The trace's timing stamps, across midnight.
#include "foundation/timing_stamp.h"

#include <gtest/gtest.h>

#include "messages/test_run.h"
#include "platform/core/clock.h"

TEST(TimingStamp, MillisecondsOverMidnight) {
  messages_testing::LoggedRun logged;
  platform::SetFixedClock(1464566399900);  // 2016-05-29 23:59:59.900 UTC
  // As the library starts: the second stamp marks the first as the base.
  const FTimingStamp before = MakeTimingStamp("B", ':');
  EXPECT_EQ(before.Text.str(), "23:59:59:900");
  MakeTimingStamp("B", ':');
  platform::AdvanceClock(200);
  const FTimingStamp after = MakeTimingStamp("", '.');
  EXPECT_EQ(after.Text.str(), "0.00.00.100");
  EXPECT_EQ(after.MsSincePrevious, 200);
  platform::AdvanceClock(1000);
  const FTimingStamp later = MakeTimingStamp("", ':');
  EXPECT_EQ(later.MsSincePrevious, 1000);
  EXPECT_EQ(later.MsSinceBase, 1200);
}
