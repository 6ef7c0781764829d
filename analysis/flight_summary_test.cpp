// Take-off and landing found in one walk over a flight's fixes.
#include "analysis/flight_summary.h"
#include "flight/test_flights.h"

namespace {

TEST_F(FlightTest, TakeOffNeedsSpeedOrASteepClimb) {
  CFlight still;
  for (int i = 0; i < 5; ++i) ASSERT_TRUE(still.AddFix(MakeFix(still, 36000 + i, 300)).stored);
  still.GetSummary()->Analyse(1);
  EXPECT_EQ(still.GetSummary()->GetTakeOffFix(), 5);
  EXPECT_EQ(still.GetSummary()->GetLandingFix(), 5);

  // A winch launch: 4 m/s and more straight up from fix 3.
  CFlight winch;
  const double altitudes[] = {300, 300, 300, 340, 390, 440, 480, 500, 500};
  for (int i = 0; i < 9; ++i) ASSERT_TRUE(winch.AddFix(MakeFix(winch, 36000 + 10 * i, altitudes[i])).stored);
  winch.GetSummary()->Analyse(1);
  EXPECT_EQ(winch.GetSummary()->GetTakeOffFix(), 3);
  EXPECT_EQ(winch.GetSummary()->GetLowestAltitude(), 300);
  EXPECT_EQ(winch.GetSummary()->GetHighestAltitude(), 500);
}

}  // namespace
