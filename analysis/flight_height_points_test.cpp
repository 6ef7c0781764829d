// The height points without a thermal analysis: launch end and search start at the take-off;
// equal altitudes give the first high and the last low; the gain starts at the last low before
// the high point; a top at the launch end leaves the points as they were.
#include <vector>

#include "analysis/flight_summary.h"
#include "flight/test_flights.h"

namespace {

class HeightPointsTest : public FlightTest {
 protected:
  // One fix a second per altitude; the whole flight is the flying range.
  FFlightSummary& Analyse(const std::vector<double>& altitudes) {
    flight_ = std::make_unique<CFlight>();
    LONG second = 36000;
    for (double a : altitudes) flight_->AddFix(MakeFix(*flight_, second++, a));
    flight_->GetSummary()->SetFlyingRange(1, static_cast<LONG>(altitudes.size()));
    flight_->GetSummary()->AnalyseHeights();
    return *flight_->GetSummary();
  }
  std::unique_ptr<CFlight> flight_;
};

TEST_F(HeightPointsTest, FindsLowHighAndGreatestGain) {
  struct Case {
    const char* what;
    std::vector<double> altitudes;
    LONG low, high, gainLow, gainHigh;
  };
  const Case cases[] = {
      // fixes:                 1    2    3    4    5    6    7    8    9
      {"one climb", {100, 90, 300, 250, 400}, 2, 5, 2, 5},
      {"equal highs and lows", {100, 80, 80, 300, 300, 200}, 3, 4, 3, 4},
      {"a later greater gain", {100, 300, 350, 50, 600, 550, 700}, 4, 7, 4, 7},
      {"a second climb from a low point", {100, 500, 200, 650, 640}, 1, 4, 1, 4},
      {"the first fix as the low point", {100, 200, 700, 300, 800, 900}, 1, 6, 1, 6},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const FFlightSummary& summary = Analyse(c.altitudes);
    EXPECT_EQ(summary.GetLowPointFix(), c.low);
    EXPECT_EQ(summary.GetHighPointFix(), c.high);
    EXPECT_EQ(summary.GetGainLowFix(), c.gainLow);
    EXPECT_EQ(summary.GetGainHighFix(), c.gainHigh);
  }
}

TEST_F(HeightPointsTest, GainFromTheLastEqualLow) {
  // Fixes 1 and 3 are both at 100: the gain starts at the later one.
  const FFlightSummary& summary = Analyse({100, 600, 100, 700, 650});
  EXPECT_EQ(summary.GetHighPointFix(), 4);
  EXPECT_EQ(summary.GetGainLowFix(), 3);
  EXPECT_EQ(summary.GetGainHighFix(), 4);
}

TEST_F(HeightPointsTest, TopAtTheLaunchEndLeavesThePoints) {
  const FFlightSummary& summary = Analyse({900, 500, 400, 300});
  EXPECT_EQ(summary.GetLowPointFix(), 0);
  EXPECT_EQ(summary.GetHighPointFix(), 0);
  EXPECT_EQ(summary.GetGainLowFix(), 0);
  EXPECT_EQ(summary.GetGainHighFix(), 0);
}

}  // namespace
