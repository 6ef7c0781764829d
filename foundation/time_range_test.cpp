// Time ranges and the countdowns.
#include "foundation/time_range.h"

#include <gtest/gtest.h>

#include "foundation/delay_timer.h"
#include "foundation/entity.h"
#include "messages/test_run.h"

namespace {

FTime At(LONG seconds) { return FTime::FromSeconds(seconds); }

}  // namespace

// Covers the empty range, the range of one time, bounds given in reverse order and times past
// midnight.
TEST(TimeRange, IncludesTimesAsPlainNumbers) {
  const FTimeRange empty;
  EXPECT_TRUE(empty.IsNegative());
  EXPECT_FALSE(empty.GetStartTime().IsDefined());
  EXPECT_EQ(empty.GetDurationSeconds(), 0);
  EXPECT_FALSE(empty.Contains(At(0)));

  // The undefined start is left out, so the one defined time becomes both ends.
  const FTimeRange single(FTime(), At(3600));
  EXPECT_EQ(single.GetStartTime().GetSeconds(), 3600);
  EXPECT_EQ(single.GetEndTime().GetSeconds(), 3600);
  EXPECT_EQ(single.GetStartTime().GetPicture().str(), "99999:90:00");

  // Built 23:00 to 01:00, the range holds 01:00 to 23:00 and so contains noon: ranges never wrap.
  const FTimeRange overnight(At(23 * 3600), At(3600));
  EXPECT_EQ(overnight.GetStartTime().GetSeconds(), 3600);
  EXPECT_EQ(overnight.GetEndTime().GetSeconds(), 23 * 3600);
  EXPECT_TRUE(overnight.Contains(At(12 * 3600)));
  EXPECT_TRUE(overnight.Contains(At(3600)));
  EXPECT_FALSE(overnight.Contains(FTime()));

  // Fix times run on past midnight.
  FTimeRange flight(At(82800), At(90000));
  EXPECT_EQ(flight.GetDurationSeconds(), 7200);
  flight.Include(FTime());
  // 80000 lies before the old start of 82800 and moves it; 85000 is already inside, so the end
  // stays at 90000.
  flight.IncludeRange(FTimeRange(At(80000), At(85000)));
  EXPECT_EQ(flight.GetStartTime().GetSeconds(), 80000);
  EXPECT_EQ(flight.GetEndTime().GetSeconds(), 90000);
  EXPECT_TRUE(flight.ContainsRange(FTimeRange(At(81000), At(89000))));
  EXPECT_FALSE(flight.ContainsRange(FTimeRange(At(81000), At(95000))));
  EXPECT_FALSE(flight.ContainsRange(FTimeRange()));

  EXPECT_FALSE(flight.Differs(FTimeRange(At(80000), At(90000))));
  EXPECT_TRUE(flight.Differs(FTimeRange(At(80000), At(90001))));
  // A range without times differs from one that has them, but not from another empty one, as the
  // next check shows.
  EXPECT_TRUE(flight.Differs(empty));
  EXPECT_FALSE(empty.Differs(FTimeRange()));
}

TEST(TimeRange, DumpAndEntityTimes) {
  messages_testing::LoggedRun logged;
  FTimeRange flight(At(82800), At(90000));
  EXPECT_EQ(flight.Dump("detail"), "detail");
  const std::string line = logged.LogLines().back();
  // 90000 s is 25:00 counted from the first midnight. The trace shows it round the clock as
  // 1:00:00, while the duration still comes out as 90000 - 82800 = 7200.
  EXPECT_NE(line.find("23:00:00 1:00:00 [7200]"), std::string::npos) << line;
  EXPECT_FALSE(FEntity().GetTime(3).IsDefined());
}

TEST(DelayTimer, CountsDownAndRearms) {
  // A period of 0 is raised to 1.
  EXPECT_EQ(FDelayTimer(0).GetPeriod(), 1);
  FDelayTimer timer(10);
  EXPECT_FALSE(timer.Tick(4, FALSE));
  EXPECT_FALSE(timer.Tick(4, FALSE));
  // The countdown runs 10, 6, 2, -2, and the tick that takes it below zero is the first to answer
  // true.
  EXPECT_TRUE(timer.Tick(4, FALSE));
  EXPECT_EQ(timer.GetCountdown(), -2);
  EXPECT_FALSE(timer.Rearm());  // the overshoot carries over
  // Rearming adds the period to what is left: -2 + 10 = 8.
  EXPECT_EQ(timer.GetCountdown(), 8);

  // 8 - 9 = -1 ends the period; with TRUE the tick itself reloads the full 10 instead of carrying
  // the -1 over.
  EXPECT_TRUE(timer.Tick(9, TRUE));  // reloaded, the overshoot lost
  EXPECT_EQ(timer.GetCountdown(), 10);
  timer.ResetLess(3);
  // The countdown starts again 3 short of the full period: 10 - 3 = 7.
  EXPECT_EQ(timer.GetCountdown(), 7);
  FDelayTimer copy(5);
  // Assignment takes over the running countdown as well as the period.
  copy = timer;
  EXPECT_EQ(copy.GetPeriod(), 10);
  EXPECT_EQ(copy.GetCountdown(), 7);
}

TEST(DelayTimer, AveragerCountsOnlyThePartOfAStepInsideThePeriod) {
  FAverager averager(10, 0.0);
  EXPECT_EQ(averager.GetAverage(), 0.0);  // before any step
  EXPECT_EQ(averager.Add(5.0, 4), 0);
  EXPECT_DOUBLE_EQ(averager.GetAverage(), 5.0 / 4);
  EXPECT_EQ(averager.Add(5.0, 4), 0);
  // Eight of the ten units are used up, so only 2 of this step's 4 count: 5.0 × 2 / 4 = 2.5, which
  // brings the sum from 10 to 12.5. Dividing by the full period of 10 gives the average 1.25.
  EXPECT_EQ(averager.Add(5.0, 4), 1);
  EXPECT_DOUBLE_EQ(averager.GetSum(), 12.5);
  EXPECT_DOUBLE_EQ(averager.GetAverage(), 1.25);
  EXPECT_EQ(averager.Add(0.0, 0), 1);  // a step of nothing adds nothing once the period is over
  EXPECT_DOUBLE_EQ(averager.GetSum(), 12.5);
}
