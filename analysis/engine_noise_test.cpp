// The engine-noise levels and runs of a flight's flying range.
#include <limits>
#include <vector>

#include "analysis/engine_noise.h"
#include "analysis/flight_summary.h"
#include "flight/test_flights.h"

namespace {

TEST_F(FlightTest, EngineNoiseLevelsComeFromTheFlyingRange) {
  // The expected median is one above the middle value. An even count takes the mean of the middle
  // pair, rounded down: {0, 1} gives (1 + 2) / 2 = 1, and {10, 20} gives (11 + 21) / 2 = 16.
  const struct {
    std::vector<int> values;
    int median;
  } cases[] = {{{0, 0, 0}, 1}, {{5, 5, 5, 5}, 6}, {{0, 1}, 1}, {{10, 20}, 16}};
  for (const auto& c : cases) {
    CFlight flight;
    for (size_t i = 0; i < c.values.size(); ++i)
      ASSERT_TRUE(flight.AddFix(MakeFix(flight, 36000 + 4 * static_cast<LONG>(i)), c.values[i]).stored);
    // The summary is analysed first because it settles the flying range from which the levels are
    // taken.
    flight.GetSummary()->Analyse(0);
    flight.GetEngineNoise()->Analyse();
    EXPECT_EQ(flight.GetEngineNoise()->GetMedian(), c.median) << c.values.size();
    EXPECT_EQ(flight.GetEngineNoise()->GetBackground(), 40);
  }

  // Fixes every 4 s, runs at 100: one loud fix, a quiet gap of one fix, then a quiet 12 s.
  CFlight flight;
  const int values[] = {0, 100, 0, 0, 0, 0, 100, 100, 0, 100, 100, 0, 0, 0, 0};
  for (int i = 0; i < 15; ++i) ASSERT_TRUE(flight.AddFix(MakeFix(flight, 36000 + 4 * i), values[i]).stored);
  flight.GetSummary()->Analyse(0);
  // With a sample of 2, the lone loud fix 2 starts no run, but fixes 7 and 8 do. Quiet fix 9
  // leaves 8 s between loud fixes 8 and 10, less than the persistence of 10, so the run goes on.
  // Its end is fix 11, the last loud one, not the fix at which the quiet has lasted long enough.
  const std::vector<FIndexRange> runs = flight.GetEngineNoise()->FindRuns(100, 2, 10);
  ASSERT_EQ(runs.size(), 1u);
  EXPECT_EQ(runs[0].GetLow(), 7u);
  EXPECT_EQ(runs[0].GetHigh(), 11u);
}

// Values a damaged file gives (a field read as 160,000,000, the largest int) cost what the fixes
// cost, and the levels worked from them are held to an int instead of wrapping.
TEST_F(FlightTest, EngineNoiseLevelsOfHugeValuesNeitherAllocateByValueNorOverflow) {
  const int most = std::numeric_limits<int>::max();
  // In the second case the middle pair adds up to 2,947,483,649, more than an int holds, although
  // half of it, 1,473,741,824, fits. The sum therefore needs a wider type.
  const struct {
    std::vector<int> values;
    int median;
    int automatic;
  } cases[] = {{{0, 160000000, 160000000}, 160000001, most},
               {{0, 800000000, most, most}, (800000001 + 2147483648LL) / 2, most}};
  for (const auto& c : cases) {
    CFlight flight;
    for (size_t i = 0; i < c.values.size(); ++i)
      ASSERT_TRUE(flight.AddFix(MakeFix(flight, 36000 + 4 * static_cast<LONG>(i)), c.values[i]).stored);
    flight.GetSummary()->Analyse(0);
    FEngineNoise& noise = *flight.GetEngineNoise();
    noise.Analyse();
    EXPECT_EQ(noise.GetMedian(), c.median) << c.values[1];
    EXPECT_EQ(noise.GetAutomaticThreshold(), c.automatic) << c.values[1];
    // The largest value in the first case is only 160,000,000, so a top this high shows that the
    // axis also covers the threshold, held at the largest int.
    EXPECT_GT(noise.GetGraphRange().GetHighInt(), 2000000000) << c.values[1];
  }
}

TEST_F(FlightTest, TheAutomaticThresholdFollowsTheEngineAtLandingElseSevenBackgrounds) {
  // In the first case the threshold is seven times the background of 40, and the run from fix 1 to
  // fix 10 lasts nine steps of 4 s, 36 s. In the second, 440 lies above each value, so the
  // duration is 0. A level of -1 means no engine was found at that end of the flight.
  const struct {
    int loudFrom, loudTo, loudValue;
    int launch, landing, automatic, duration;
  } cases[] = {
      {1, 10, 300, 300, -1, 280, 36},  // engine at launch only
      {31, 40, 200, -1, 200, 440, 0},  // engine at landing: the threshold rises above it
  };
  for (const auto& c : cases) {
    CFlight flight;
    for (int fix = 1; fix <= 40; ++fix) {
      const int noise = fix >= c.loudFrom && fix <= c.loudTo ? c.loudValue : 5;
      ASSERT_TRUE(flight.AddFix(MakeFix(flight, 36000 + 4 * fix), noise).stored);
    }
    flight.GetSummary()->Analyse(0);
    FEngineNoise& noise = *flight.GetEngineNoise();
    noise.Analyse();
    EXPECT_EQ(noise.GetMedian(), 6) << c.loudFrom;
    EXPECT_EQ(noise.GetBackground(), 40) << c.loudFrom;
    EXPECT_EQ(noise.GetLaunch(), c.launch) << c.loudFrom;
    EXPECT_EQ(noise.GetLanding(), c.landing) << c.loudFrom;
    EXPECT_EQ(noise.GetAutomaticThreshold(), c.automatic) << c.loudFrom;
    EXPECT_EQ(noise.GetActiveThreshold(), c.automatic) << c.loudFrom;
    EXPECT_EQ(noise.GetDuration(), c.duration) << c.loudFrom;
    EXPECT_TRUE(noise.HasNoise());
  }
}

TEST_F(FlightTest, TryingAThresholdKeepsItsRunsApartAndTheGraphRangeCoversTheLevels) {
  CFlight flight;
  for (int fix = 1; fix <= 40; ++fix) ASSERT_TRUE(flight.AddFix(MakeFix(flight, 36000 + 4 * fix), fix <= 10 ? 300 : 5).stored);
  flight.GetSummary()->Analyse(0);
  FEngineNoise& noise = *flight.GetEngineNoise();
  EXPECT_EQ(noise.GetGraphRange().GetHighInt(), 0) << "nothing worked out yet";
  noise.Analyse();
  EXPECT_EQ(noise.GetGraphRange().GetLowInt(), 0);
  EXPECT_EQ(noise.GetGraphRange().GetHighInt(), 310) << "maximum 300 is a multiple already";
  // Fixes are counted from 1 here, and a number outside 1 to 40 gives 0.
  EXPECT_EQ(noise.GetNoiseAt(0), 0);
  EXPECT_EQ(noise.GetNoiseAt(1), 300);
  EXPECT_EQ(noise.GetNoiseAt(40), 5);
  EXPECT_EQ(noise.GetNoiseAt(41), 0);

  FStringMap automatic = noise.TryThreshold(-1);
  EXPECT_EQ(automatic.GetValue("threshold"), "-1");
  EXPECT_EQ(automatic.GetValue("active"), "280");
  EXPECT_EQ(automatic.GetValue("starts"), "1");
  EXPECT_EQ(automatic.GetValue("duration"), "36");
  ASSERT_EQ(noise.GetTrialRuns().size(), 1u);

  // 301 is one above the loudest value, so this trial finds no run and empties the trial list,
  // while the runs and duration from Analyse remain.
  FStringMap high = noise.TryThreshold(301);
  EXPECT_EQ(high.GetValue("active"), "301");
  EXPECT_EQ(high.GetValue("starts"), "0");
  EXPECT_EQ(high.GetValue("duration"), "0");
  EXPECT_TRUE(noise.GetTrialRuns().empty());
  EXPECT_EQ(noise.GetRuns().size(), 1u) << "the stored runs stay";
  EXPECT_EQ(noise.GetDuration(), 36);
  EXPECT_EQ(noise.GetGraphRange().GetHighInt(), 310) << "a trial does not move the axis";
}

}  // namespace
