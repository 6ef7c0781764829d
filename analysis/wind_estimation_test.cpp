// The wind of circling spans, estimated by the track analysis' two passes from turning-circle
// centres: synthetic flights that circle in a known wind or in calm air, and a real flight
// checked against the spread of its ground speed round each circle.
#include <algorithm>
#include <cmath>
#include <filesystem>
#include <memory>
#include <vector>

#include "analysis/igc_test_fixes.h"
#include "analysis/track_analysis.h"
#include "analysis/wind_average.h"
#include "analysis/wind_estimate.h"
#include "flight/test_flights.h"
#include "geo/geometry_constants.h"
#include "tasks/current_task.h"
#include "ui/box_report_sink.h"
#include "ui/status_bar_progress.h"

namespace {

using platform::testing::ShownMessageBoxes;

constexpr double kAirspeed = 25;
constexpr double kRadius = 100;
// One turn takes 2 pi / 0.25, about 25.1 seconds, so 120 seconds of circling make nearly five
// turns and 200 about eight.
constexpr double kOmega = kAirspeed / kRadius;  // rad/s, clockwise
constexpr int kGlideSeconds = 60;

// Flies synthetic tracks whose wind is known beforehand. Fly stores the fixes in owner, runs the
// analysis over them and leaves the result in track, where the tests read it.
class WindEstimationTest : public FlightTest {
 protected:
  // A glide east, circles drifting with the wind (from its angle, at its speed), a glide on;
  // one fix a second.
  void Fly(double windSpeed, double windFrom, int circlingSeconds) {
    owner = std::make_unique<CFlight>();
    // The wind is given by where it comes from, so the drift has the opposite sign: 5 from 185
    // degrees gives a driftX of about +4.98 and a driftY of about +0.44.
    const double driftX = -windSpeed * std::cos(windFrom);
    const double driftY = -windSpeed * std::sin(windFrom);
    LONG t = 0;
    double x = 0;
    double y = 0;
    for (; t < kGlideSeconds; ++t, x += kAirspeed + driftX, y += driftY) Add(t, x, y);
    // Heading east at the circle's northern point: the centre lies south.
    const double cx = x;
    const double cy = y - kRadius;
    for (int s = 0; s < circlingSeconds; ++s, ++t) {
      // At s = 0 the angle is a quarter turn, which gives (cx, cy + kRadius), the very point the
      // glide would reach at t = 60, so the track has no jump. The angle falls as time goes on,
      // which makes the turn clockwise.
      const double angle = kHalfPi - kOmega * s;
      Add(t, cx + kRadius * std::cos(angle) + driftX * s, cy + kRadius * std::sin(angle) + driftY * s);
    }
    // Fixes are numbered from 1, so after t of them fix t is the last one stored. This also holds
    // without circling, where it is the glide's last fix.
    const FGridPoint last = FFixCursor(owner.get(), t).GetGridPoint();
    x = last.GetX();
    y = last.GetY();
    // The seconds start at 1 because the position at 0 is already stored as the last fix; starting
    // at 0 would leave the glider standing still for a second.
    for (int s = 1; s <= kGlideSeconds; ++s, ++t) Add(t, x + (kAirspeed + driftX) * s, y + driftY * s);
    // The range takes in the whole flight: with 260 seconds of circling it runs from fix 1 to fix
    // 380.
    track = std::make_unique<FTrackAnalysis>(FFlightRange(1, static_cast<DWORD>(t), owner.get()));
    ASSERT_EQ(track->Analyse(10, 35.0, 30.0, 0.25, BoxReportSink(), StatusBarProgress()), 1);
  }
  void Add(LONG seconds, double x, double y) {
    // The fatal assertion needs a function returning void, and on failure it ends this function
    // alone, not the test. The offset 36000 cancels out in time differences, which stay at one
    // second.
    ASSERT_TRUE(owner->AddFix(MakeGridFix(*owner, 36000 + seconds, x, y)).stored);
  }
  // The estimates of the pass that carry weight.
  static std::vector<const FWindEstimate*> Weighted(const FWindEstimateList& list) {
    // The pointers still belong to the list, so they are good only as long as the analysis that
    // holds it.
    std::vector<const FWindEstimate*> weighted;
    for (int i = 0; i < list.GetCount(); ++i)
      if (list.GetEstimateAt(i)->GetWeight(0) > 0) weighted.push_back(list.GetEstimateAt(i));
    return weighted;
  }
  // The remainder brings the difference into -pi to pi, so 359 and 1 degrees are 2 apart, and an
  // estimate of -175 degrees equals a wind from 185.
  static double AngleBetween(double a, double b) { return std::fabs(std::remainder(a - b, 2 * kPi)); }

  // Declared before track and so destroyed after it, since the analysis is built on a plain
  // pointer to this flight.
  std::unique_ptr<CFlight> owner;
  std::unique_ptr<FTrackAnalysis> track;
};

// Just off west: centres drifting exactly along a grid axis have no spread across it, and the
// correlation of such a line is 0 (both regression slopes are 0 / 0).
constexpr double kWest = kPi + 5 * kPi / 180;

TEST_F(WindEstimationTest, CirclesDriftingInAWestWindGiveItsSpeedAndDirection) {
  Fly(5, kWest, 260);  // about ten circles
  const FWindEstimateList& estimates = track->GetPass2Estimates();
  const std::vector<const FWindEstimate*> weighted = Weighted(estimates);
  // Without this check an empty list would skip the loop and the test would pass with nothing
  // compared.
  ASSERT_FALSE(weighted.empty());
  for (const FWindEstimate* estimate : weighted) {
    EXPECT_EQ(estimate->GetFlags(), kWindDirectionFound | kWindSpeedFound);
    EXPECT_NEAR(estimate->GetMagnitude(), 5, 0.5) << estimate->GetText();
    EXPECT_LT(AngleBetween(estimate->GetAngleValue(), kWest), 10 * kPi / 180) << estimate->GetText();
    EXPECT_GT(estimate->GetAngleCorrelation(), 0.8);
    EXPECT_GT(estimate->GetSpeedCorrelation(), 0.9);
    const FIntegerRange rows = estimate->GetRowRange();
    EXPECT_GE(rows.GetHighInt() - rows.GetLowInt() + 1, 6);
    // The duration counts the gaps between fixes, not the fixes: six rows last five seconds.
    EXPECT_EQ(estimate->GetDuration(), rows.GetHighInt() - rows.GetLowInt());  // one fix a second
    EXPECT_GE(estimate->GetTurn(), kTwoPi - 0.01);
    EXPECT_NEAR(estimate->GetSpanRadius(), kRadius, 15);
    // A radius that was not worked out is -1, so a positive value shows that the search for it has
    // run.
    EXPECT_GT(estimate->GetMeanRadius(), 0);
    EXPECT_GT(estimate->GetBestRadius(), 0);
    EXPECT_LE(estimate->GetBestRadius(), 2 * estimate->GetSpanRadius());
  }
  // The whole span circles: its rows carry the span bits, the glides do not.
  const FStructureArray& analysis = track->GetAnalysis();
  // Row 30 lies in the middle of the opening glide; row 160, tested next, lies 100 seconds into
  // the circling.
  EXPECT_EQ(analysis.TestFlags(kGlideSeconds / 2, kPass2Flags, kSpanFirstRow | kSpanFurtherRow), 0);
  EXPECT_TRUE(analysis.HasFlags(kGlideSeconds + 100, kPass2Flags, kSpanFurtherRow));

  // The averages give the same wind, and a fix in the middle of the circling finds it.
  const FWindVector average = estimates.GetAverage();
  EXPECT_NEAR(average.GetMagnitude(), 5, 0.5);
  const FVector* wind = track->GetWindVector(kGlideSeconds + 130);
  ASSERT_NE(wind, nullptr);
  EXPECT_NEAR(wind->GetMagnitude(), 5, 0.5);
  EXPECT_LT(AngleBetween(wind->GetAngleValue(), kWest), 10 * kPi / 180);
  EXPECT_EQ(track->GetPass1Estimates().GetCount(), 0);  // pass 1 is emptied
  EXPECT_EQ(estimates.CountZeroWind(), 0);
  EXPECT_LT(estimates.GetSpeedDeviation(), 1.0);  // knots
  EXPECT_TRUE(ShownMessageBoxes().empty()) << BoxText(0);
}

TEST_F(WindEstimationTest, ANorthEastWindIsFoundAsWell) {
  // The drift is about 5.66 a second both west and south, so the centres spread along both axes
  // and the direction needs no nudge off the grid.
  Fly(8, kPi / 4, 260);
  const std::vector<const FWindEstimate*> weighted = Weighted(track->GetPass2Estimates());
  ASSERT_FALSE(weighted.empty());
  for (const FWindEstimate* estimate : weighted) {
    EXPECT_NEAR(estimate->GetMagnitude(), 8, 0.5) << estimate->GetText();
    EXPECT_LT(AngleBetween(estimate->GetAngleValue(), kPi / 4), 10 * kPi / 180) << estimate->GetText();
  }
}

TEST_F(WindEstimationTest, CirclesThatStayPutAreCalmAir) {
  Fly(0, 0, 200);
  const FWindEstimateList& estimates = track->GetPass2Estimates();
  const std::vector<const FWindEstimate*> weighted = Weighted(estimates);
  ASSERT_FALSE(weighted.empty());
  for (const FWindEstimate* estimate : weighted) {
    EXPECT_TRUE(estimate->GetFlags() & kWindCalm);
    EXPECT_FALSE(estimate->GetFlags() & kWindSpeedFound);
    EXPECT_EQ(estimate->GetMagnitude(), 0);
    // Calm air has no regression to judge, so the duration counts in full, without the correlation
    // factors.
    EXPECT_EQ(estimate->GetWeight(0), estimate->GetDuration());
    EXPECT_GE(estimate->GetTurn(), 2 * kTwoPi - 0.01);
    EXPECT_LE(estimate->GetSpread(), estimate->GetZeroWindThreshold());
    // The 0.25 is the fourth argument Fly hands to Analyse. For circles of radius 100 the centres
    // may spread by about 25 and still count as calm.
    EXPECT_NEAR(estimate->GetZeroWindThreshold(), 0.25 * estimate->GetSpanRadius(), 1e-9);
  }
  EXPECT_EQ(estimates.CountZeroWind(), static_cast<int>(weighted.size()));
}

TEST_F(WindEstimationTest, WithoutCirclingThereIsOneEmptyAverage) {
  Fly(5, kWest, 0);
  EXPECT_EQ(track->GetPass2Estimates().GetCount(), 0);
  ASSERT_EQ(track->GetPass2Averages().GetCount(), 1);
  // The one average covers the flight although no estimate fed it, so the lookup yields a wind of
  // magnitude 0 and not a null pointer.
  const FVector* wind = track->GetWindVector(10);
  ASSERT_NE(wind, nullptr);
  EXPECT_EQ(wind->GetMagnitude(), 0);
}

TEST_F(WindEstimationTest, AStartRowOutsideASpanLeavesTheEstimateEmpty) {
  Fly(5, kWest, 120);
  // Row 5 belongs to the opening glide, where no span exists. The constructor reports this and
  // leaves an object that can still be queried, with no flags, a duration of -1 and undefined
  // rows.
  FWindEstimate outside(track.get(), nullptr, 0, kPass2Flags, kPass2Angle, 100, 124, 5, 100.0, 0.25);
  EXPECT_NE(BoxText(0).find("WndEst:Cstr:E001"), std::string::npos) << BoxText(0);
  EXPECT_EQ(outside.GetFlags(), 0u);
  EXPECT_EQ(outside.GetDuration(), -1);
  EXPECT_TRUE(outside.GetRowRange().IsUndefined());
  FWindEstimate ownerless(nullptr, nullptr, 0, 0, 2, 28, 68, 0, 100.0, 0.25);
  EXPECT_EQ(ownerless.GetWeight(0), 0);
}

// Half the spread of the ground speed round the circles, against the estimate's speed.
TEST_F(WindEstimationTest, TheWindsOfARealFlightAgreeWithItsGroundSpeedsRoundTheCircles) {
  const std::filesystem::path file = std::filesystem::path(SKORVELAN_SOURCE_DIR "/import/testdata/real") / "0asljd01.igc";
  // A missing sample fails the test instead of skipping it, so the check cannot drop out
  // unnoticed.
  if (!std::filesystem::exists(file)) FAIL() << "no sample IGC file at " << file;
  const std::vector<IgcFix> fixes = ReadIgcFixes(file);
  const LocalPlane plane{fixes[0].latitude, fixes[0].longitude};
  owner = std::make_unique<CFlight>();
  for (const IgcFix& fix : fixes) {
    auto made = MakeFix(*owner, fix.seconds, fix.altitude, fix.latitude, fix.longitude);
    // The grid point has to be set before the move below, after which made is empty.
    made->SetGridPoint(plane.ToGrid(fix.latitude, fix.longitude));
    owner->AddFix(std::move(made));
  }
  owner->AnalyseImport(0, StatusBarProgress());
  owner->AnalyseThermals(GetCurrentTask(), BoxReportSink(), StatusBarProgress());
  const FTrackAnalysis* analysis = owner->GetTrackAnalysis();
  ASSERT_TRUE(analysis);
  const std::vector<const FWindEstimate*> weighted = Weighted(analysis->GetPass2Estimates());
  ASSERT_GE(weighted.size(), 5u);
  std::vector<double> estimated;
  std::vector<double> spreads;
  for (const FWindEstimate* estimate : weighted) {
    EXPECT_LT(estimate->GetMagnitude(), 25) << estimate->GetText();
    // A calm estimate has no speed to compare, so it is left out of both lists and the medians
    // cover the same spans.
    if (!(estimate->GetFlags() & kWindSpeedFound)) continue;
    const FIndexRange fixRange = estimate->GetFixRange();
    double slowest = 1e9;
    double fastest = 0;
    // Each speed needs the fix before it, so the loop starts one past the low end and stays inside
    // the span.
    for (DWORD fix = fixRange.GetLow() + 1; fix <= fixRange.GetHigh(); ++fix) {
      const FFixCursor at(owner.get(), static_cast<LONG>(fix));
      const FFixCursor before(owner.get(), static_cast<LONG>(fix - 1));
      const double speed = std::sqrt(at.GetGridPoint().DistanceSquaredTo(before.GetGridPoint())) / at.SecondsSince(before);
      slowest = std::min(slowest, speed);
      fastest = std::max(fastest, speed);
    }
    estimated.push_back(estimate->GetMagnitude());
    // Ground speed swings between airspeed minus wind and airspeed plus wind: at 25 in a wind of 5
    // it runs from 20 to 30, and half the difference is 5.
    spreads.push_back((fastest - slowest) / 2);
  }
  ASSERT_GE(estimated.size(), 5u);
  // The values come in by copy because sorting reorders them. An even count takes the upper of the
  // two middle values, and the list must not be empty, which the assertion above ensures.
  const auto median = [](std::vector<double> values) {
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
  };
  // Without a lower limit, estimates and spreads that were both near 0 would agree and pass.
  EXPECT_GT(median(estimated), 0.5);
  EXPECT_NEAR(median(estimated), median(spreads), 2.0);
}

}  // namespace
