// The analyses of real IGC flights (import/testdata/real): the track analysis completes and
// the thermal analysis finds the climbs a plain heading-change count finds.
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "analysis/flight_summary.h"
#include "analysis/igc_test_fixes.h"
#include "analysis/igc_test_flight.h"
#include "analysis/thermal_analysis.h"
#include "analysis/track_analysis.h"
#include "flight/flight_range.h"
#include "foundation/decimal.h"
#include "geo/vector.h"
#include "flight/test_flights.h"
#include "tasks/current_task.h"
#include "ui/box_report_sink.h"
#include "ui/status_bar_progress.h"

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
  flight.AnalyseImport(0, StatusBarProgress());
  flight.AnalyseThermals(GetCurrentTask(), BoxReportSink(), StatusBarProgress());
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

// Great-circle metres by the haversine on a sphere of 6371 km.
double Haversine(const IgcFix& a, const IgcFix& b) {
  const double r = M_PI / 180;
  const double h = std::pow(std::sin((b.latitude - a.latitude) * r / 2), 2) +
                   std::cos(a.latitude * r) * std::cos(b.latitude * r) * std::pow(std::sin((b.longitude - a.longitude) * r / 2), 2);
  return 2 * 6371000 * std::asin(std::sqrt(h));
}

// The climb's drift: the slope of its positions against time, as the wind it blows from (grid
// m/s, angle counter-clockwise from east).
std::pair<double, double> Drift(const std::vector<FGridPoint>& points, const std::vector<LONG>& seconds, size_t first, size_t last) {
  const double n = static_cast<double>(last - first + 1);
  double st = 0, sx = 0, sy = 0, stt = 0, stx = 0, sty = 0;
  for (size_t i = first; i <= last; ++i) {
    const double t = seconds[i] - seconds[first];
    st += t, sx += points[i].GetX(), sy += points[i].GetY(), stt += t * t, stx += t * points[i].GetX(), sty += t * points[i].GetY();
  }
  const double d = n * stt - st * st;
  const double vx = (n * stx - st * sx) / d, vy = (n * sty - st * sy) / d;
  return {std::hypot(vx, vy), std::atan2(-vy, -vx)};
}

// The figures the Thermal List shows: every glide's distance is the great circle between its
// end fixes (no task: no speed, no air figures); climbs carry the wind of the estimates over
// them, and the flight's wind follows the climbs' own drift.
TEST_P(RealFlights, ShowWindDistanceAndSpeedFigures) {
  const std::filesystem::path file = std::filesystem::path(SKORVELAN_SOURCE_DIR "/import/testdata/real") / GetParam();
  if (!std::filesystem::exists(file)) FAIL() << "no sample IGC file at " << file;
  const std::vector<IgcFix> fixes = ReadIgcFixes(file);
  const LocalPlane plane{fixes[0].latitude, fixes[0].longitude};
  CFlight flight;
  std::vector<IgcFix> stored;  // by record number less one
  std::vector<FGridPoint> points;
  std::vector<LONG> seconds;
  for (const IgcFix& fix : fixes) {
    auto made = MakeFix(flight, fix.seconds, fix.altitude, fix.latitude, fix.longitude);
    made->SetGridPoint(plane.ToGrid(fix.latitude, fix.longitude));
    if (!flight.AddFix(std::move(made)).stored) continue;
    stored.push_back(fix);
    points.push_back(plane.ToGrid(fix.latitude, fix.longitude));
    seconds.push_back(!seconds.empty() && fix.seconds < seconds.back() ? fix.seconds + 86400 : fix.seconds);
  }
  flight.AnalyseImport(0, StatusBarProgress());
  flight.AnalyseThermals(GetCurrentTask(), BoxReportSink(), StatusBarProgress());
  const auto* thermals = static_cast<const FThermalAnalysis*>(flight.GetThermalAnalysesList()->GetHeadOrNull());
  ASSERT_TRUE(thermals);
  int glides = 0, windy = 0;
  double driftX = 0, driftY = 0, driftWeight = 0;
  for (int i = 0; i < thermals->GetResultCount(); ++i) {
    const FThermalResult* result = thermals->GetResult(i);
    const size_t first = result->GetRange().GetLow() - 1, last = result->GetRange().GetHigh() - 1;
    const auto value = [&](int code) { return std::unique_ptr<FDecimal>(result->MakeValue(code)); };
    if (result->GetKind() == kResultGlide) {
      ++glides;
      const double metres = Haversine(stored[first], stored[last]);
      EXPECT_EQ(value(kResultColumnDistance)->GetState(), 0);
      EXPECT_NEAR(value(kResultColumnDistance)->GetValue(), metres, 1 + 0.006 * metres) << i;
      for (int code : {kResultColumnSpeed, kResultColumnAirDistance, kResultColumnAirSpeed})
        EXPECT_LT(value(code)->GetState(), 0) << code;
    }
    if (result->IsClimb() && value(kResultColumnWindSpeed)->GetState() == 0) {
      ++windy;
      const double speed = value(kResultColumnWindSpeed)->GetValue();
      EXPECT_GT(result->GetCoreSeconds(), 0);
      EXPECT_LE(result->GetCoreSeconds(), FFlightRange(first + 1, last + 1, &flight).GetSeconds());
      EXPECT_LT(speed, 30) << i;
      EXPECT_EQ(value(kResultColumnWindDirection)->GetState(), 0);
      const auto [drift, angle] = Drift(points, seconds, first, last);
      const double weight = seconds[last] - seconds[first];
      driftX += weight * drift * std::cos(angle), driftY += weight * drift * std::sin(angle), driftWeight += weight;
    }
  }
  EXPECT_GT(glides, 5);
  EXPECT_GT(windy, 3) << "climbs with wind figures";
  ASSERT_TRUE(thermals->HasWind());
  const FVector wind = thermals->GetWind();
  const double driftSpeed = std::hypot(driftX, driftY) / driftWeight;
  const double driftAngle = std::atan2(driftY, driftX);
  double apart = std::fabs(wind.GetAngleValue() - driftAngle);
  if (apart > M_PI) apart = 2 * M_PI - apart;
  std::printf("%s: wind %.2f m/s at %.0f deg; climbs drift %.2f m/s at %.0f deg\n", GetParam(), wind.GetMagnitude(),
              wind.GetAngleValue() * 180 / M_PI, driftSpeed, driftAngle * 180 / M_PI);
  EXPECT_NEAR(wind.GetMagnitude(), driftSpeed, 2.0);
  if (driftSpeed > 2) {
    EXPECT_LT(apart, 45 * M_PI / 180);
  }
}

INSTANTIATE_TEST_SUITE_P(Igc, RealFlights, ::testing::Values("0asljd01.igc", "apf-bug554.igc"));

}  // namespace

namespace {

// The sample flight's turn back at 14:09:28 (heading south-east, one fix of a metre, then west
// north-west) passes the climb-start test on its own and the climb-end test a second later: a
// one-second turn is no climb, and the glide runs on through it. Every climb lasts at least
// the climb-end test's period (20 s).
class SampleFlight : public FlightTest {};

TEST_F(SampleFlight, ASharpTurnInAGlideIsNoClimb) {
  const std::filesystem::path file = SKORVELAN_SOURCE_DIR "/data/sample_flight_lasham.igc";
  if (!std::filesystem::exists(file)) FAIL() << "no sample flight at " << file;
  const std::vector<IgcFix> fixes = ReadIgcFixes(file);
  const LocalPlane plane{fixes[0].latitude, fixes[0].longitude};
  CFlight flight;
  ASSERT_EQ(AddIgcFixes(flight, fixes, plane), static_cast<int>(fixes.size()));
  flight.AnalyseImport(0, StatusBarProgress());
  flight.AnalyseThermals(GetCurrentTask(), BoxReportSink(), StatusBarProgress());
  const auto* thermals = static_cast<const FThermalAnalysis*>(flight.GetThermalAnalysesList()->GetHeadOrNull());
  ASSERT_TRUE(thermals);
  const LONG turn = 14 * 3600 + 9 * 60 + 28;
  int climbs = 0;
  for (int i = 0; i < thermals->GetResultCount(); ++i) {
    const FThermalResult* result = thermals->GetResult(i);
    const FIndexRange range = result->GetRange();
    const LONG from = fixes[range.GetLow() - 1].seconds;
    const LONG to = fixes[range.GetHigh() - 1].seconds;
    if (from <= turn && turn < to) {
      EXPECT_EQ(result->GetKind(), kResultGlide) << "the turn lies in a glide";
    }
    if (!result->IsClimb()) continue;
    ++climbs;
    EXPECT_GE(to - from, 20) << result->GetStartTimeText();
  }
  EXPECT_GT(climbs, 5);
}

}  // namespace
