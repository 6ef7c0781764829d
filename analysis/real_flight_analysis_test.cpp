// The analyses of real IGC flights (import/testdata/real): the track analysis completes and
// the thermal analysis finds the climbs a plain heading-change count finds.
#include <cmath>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "analysis/flight_summary.h"
#include "analysis/igc_test_fixes.h"
#include "analysis/thermal_analysis.h"
#include "analysis/track_analysis.h"
#include "flight/test_flights.h"

namespace {

// Circling as a plain heading change: turning one way faster than 5°/s for at least 30 s in
// all, pauses of less than 20 s (re-centring) counting as part of the same climb.
int CountCirclingSpans(const std::vector<FGridPoint>& points, const std::vector<LONG>& seconds) {
  int spans = 0;
  LONG start = -1;  // of the span being gathered
  LONG end = -1;
  int sign = 0;
  for (size_t i = 2; i < points.size(); ++i) {
    const double h1 = std::atan2(points[i - 1].GetY() - points[i - 2].GetY(), points[i - 1].GetX() - points[i - 2].GetX());
    const double h2 = std::atan2(points[i].GetY() - points[i - 1].GetY(), points[i].GetX() - points[i - 1].GetX());
    double turn = h2 - h1;
    while (turn > M_PI) turn -= 2 * M_PI;
    while (turn < -M_PI) turn += 2 * M_PI;
    const LONG dt = seconds[i] - seconds[i - 1];
    const int now = dt > 0 && std::fabs(turn) / dt > 5 * M_PI / 180 ? (turn > 0 ? 1 : -1) : 0;
    if (now != 0 && now == sign && seconds[i - 1] - end < 20) {
      end = seconds[i];
      continue;
    }
    if (now == 0) continue;
    if (sign != 0 && end - start >= 30) ++spans;
    sign = now;
    start = seconds[i - 1];
    end = seconds[i];
  }
  if (sign != 0 && end - start >= 30) ++spans;
  return spans;
}

class RealFlights : public FlightTest, public ::testing::WithParamInterface<const char*> {};

TEST_P(RealFlights, AreAnalysedCompletelyAndTheirClimbsFound) {
  const std::filesystem::path file = std::filesystem::path(SKORVELAN_SOURCE_DIR "/import/testdata/real") / GetParam();
  if (!std::filesystem::exists(file)) FAIL() << "no sample IGC file at " << file;
  const std::vector<IgcFix> fixes = ReadIgcFixes(file);
  ASSERT_GT(fixes.size(), 4000u);
  // A local plane, grid north true north, metres.
  const LocalPlane plane{fixes[0].latitude, fixes[0].longitude};
  const auto grid = [&](const IgcFix& fix) { return plane.ToGrid(fix.latitude, fix.longitude); };
  CFlight flight;
  std::vector<FGridPoint> points;
  std::vector<LONG> seconds;
  for (const IgcFix& fix : fixes) {
    auto made = MakeFix(flight, fix.seconds, fix.altitude, fix.latitude, fix.longitude);
    made->SetGridPoint(grid(fix));
    if (!flight.AddFix(std::move(made)).stored) continue;
    points.push_back(grid(fix));
    seconds.push_back(!seconds.empty() && fix.seconds < seconds.back() ? fix.seconds + 86400 : fix.seconds);
  }
  flight.AnalyseImport(0);
  flight.AnalyseThermals();
  const FTrackAnalysis* track = flight.GetTrackAnalysis();
  ASSERT_TRUE(track);
  EXPECT_TRUE(track->TestFlags(kTrackAnalysisComplete, FALSE));
  const FFlightRange flying = flight.GetFlightRange();
  EXPECT_EQ(track->GetAnalysis().GetRowCount(), static_cast<LONG>(flying.GetHigh() - flying.GetLow() + 1));
  EXPECT_EQ(track->GetInterpolations().GetCount(), static_cast<INT_PTR>(flying.GetHigh() - flying.GetLow() + 1));
  const auto* thermals = static_cast<const FThermalAnalysis*>(flight.GetThermalAnalysesList()->GetHeadOrNull());
  ASSERT_TRUE(thermals);
  int climbs = 0;
  for (int i = 0; i < thermals->GetResultCount(); ++i) {
    climbs += thermals->GetResult(i)->IsClimb() ? 1 : 0;
    if (i > 0) {
      EXPECT_EQ(thermals->GetResult(i)->GetRange().GetLow(), thermals->GetResult(i - 1)->GetRange().GetHigh());
    }
  }
  const int reference = CountCirclingSpans(points, seconds);
  EXPECT_GT(reference, 5);
  // The plain count is coarse (8 s fixes in one file): a quarter either way.
  EXPECT_NEAR(climbs, reference, 0.25 * reference) << GetParam();
}

INSTANTIATE_TEST_SUITE_P(Igc, RealFlights, ::testing::Values("0asljd01.igc", "apf-bug554.igc"));

}  // namespace
