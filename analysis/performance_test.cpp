// The task performance of synthetic flights around a task of four points (a start sector, two
// turn-point sectors, a finish line) laid out on a local plane, and of a real IGC flight
// around its declared task.
#include "analysis/performance.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>

#include "analysis/engine_noise.h"
#include "analysis/flight_summary.h"
#include "analysis/igc_test_fixes.h"
#include "analysis/performance_test_support.h"
#include "flight/fix_cursor.h"
#include "flight/flight_range.h"
#include "flight/test_flights.h"
#include "foundation/profile_map.h"
#include "geo/geometry_constants.h"
#include "messages/private_messages.h"
#include "platform/mfc/document.h"
#include "platform/testing/main_window_stand_in.h"
#include "tasks/task.h"
#include "tasks/task_control.h"
#include "ui/status_bar_progress.h"

namespace {

using namespace performance_test;

TEST_F(PerformanceTest, ACompleteFlightStartsAtItsLastDepartureAndReachesEveryPointInTurn) {
  document_.task = MakeTask(kPlane, {kS, kA, kB, kF});
  // Three departures from the start sector, then the course and a landing past the line.
  const Track track = MakeTrack({{-2000, 0}, {1000, 0}, {-2000, 0}, {1000, 0}, {-2000, 0}, {22000, -2000},
                                 {22000, 22000}, {-1000, 20500}, {-1500, 20500}});
  Fly(track);
  platform::testing::MainWindowStandIn main;
  const FPerformance& result = Analyse();
  const auto progress = main.Messages(WM_PROGRESS_BEGIN, WM_PROGRESS_BEGIN);
  ASSERT_EQ(progress.size(), 1u);
  EXPECT_EQ(progress[0].wParam, 268u);
  EXPECT_EQ(progress[0].lParam, static_cast<LPARAM>(track.points.size()));
  EXPECT_EQ(main.Messages(WM_PROGRESS_SET, WM_PROGRESS_SET).back().lParam,
            static_cast<LPARAM>((track.points.size() - 1) / 5 * 5));

  // The fix before the third departure: the last fix in the sector before x turns positive
  // for the third time.
  DWORD third = 0;
  for (int departure = 0; departure < 3; ++departure)
    third = track.FirstAfter(track.FirstAfter(third, [](const FGridPoint& p) { return p.GetX() < 0; }),
                             [](const FGridPoint& p) { return !InStart(p); });
  const DWORD a = track.FirstAfter(third, InA);
  const DWORD b = track.FirstAfter(a, InB);
  const DWORD f = track.FirstAfter(b, [](const FGridPoint& p) { return p.GetX() <= 0; });
  EXPECT_EQ(result.GetAchievingFixes(), (std::vector<LONG>{static_cast<LONG>(third - 1), static_cast<LONG>(a),
                                                           static_cast<LONG>(b), static_cast<LONG>(f)}));
  EXPECT_TRUE(result.IsComplete());
  for (int i = 0; i < 4; ++i) EXPECT_EQ(result.GetPositionFlags(i), kPositionAchieved) << i;
  EXPECT_NEAR(result.GetAchievedDistance(), document_.task->GetDistance(), 1e-6);
  EXPECT_NEAR(result.GetAchievedDistance(), 60000, 100);
  EXPECT_EQ(result.GetElapsedTime().GetSeconds(), track.Seconds(f) - track.Seconds(third - 1));
  EXPECT_NEAR(result.GetSpeed(), result.GetAchievedDistance() / result.GetElapsedTime().GetSeconds(), 1e-9);
  EXPECT_NE(flight_->GetModifiedFlags() & kModifiedPerformance, 0u);
  EXPECT_TRUE(platform::testing::ShownMessageBoxes().empty());

  // The distance along the task by a fix: nothing before the start, the first leg whole and
  // the progress towards B (worked out on the plane) on the second, all of it from the finish on.
  const DWORD start = third - 1;
  const DWORD onLeg2 = (a + b) / 2;
  const FGridPoint p = track.points[onLeg2 - 1];
  const double expected = 20000 + 20000 - p.DistanceTo(kB);
  const struct {
    DWORD fix;
    double distance;
    double speed;
  } cases[] = {{start - 1, 0, 0},
               {start, 0, 0},
               {onLeg2, expected, expected / (track.Seconds(onLeg2) - track.Seconds(start))},
               {f, 60000, 60000.0 / (track.Seconds(f) - track.Seconds(start))},
               {static_cast<DWORD>(track.points.size()), 60000, 60000.0 / (track.Seconds(f) - track.Seconds(start))},
               {static_cast<DWORD>(track.points.size()) + 1, 0, 0}};
  for (const auto& c : cases) {
    EXPECT_NEAR(result.GetDistanceAtFix(c.fix, GetCurrentTask()), c.distance, 100) << c.fix;
    EXPECT_NEAR(result.GetSpeedAtFix(c.fix, GetCurrentTask()), c.speed, 0.1) << c.fix;
  }
  EXPECT_NEAR(result.GetDistanceAtFix(a, GetCurrentTask()), document_.task->GetLegLength(1), 1e-6);
  // Legs by their fixes: before the start, between the points, after the finish, none beyond;
  // a take-off after the start clamps the first leg, which then comes out empty.
  const DWORD landing = static_cast<DWORD>(track.points.size());
  const std::pair<int, FIndexRange> legs[] = {{0, {1, start}},          {1, {start, a}}, {2, {a, b}},
                                              {3, {b, f}},              {-1, {f, landing}}, {4, {}},
                                              {-2, {}}};
  for (const auto& [leg, range] : legs) {
    const FFlightRange got = result.GetLegRange(leg);
    EXPECT_EQ(got.GetLow(), range.GetLow()) << leg;
    EXPECT_EQ(got.GetHigh(), range.GetHigh()) << leg;
  }
  EXPECT_EQ(result.GetLegDuration(2), track.Seconds(b) - track.Seconds(a));
  EXPECT_NEAR(result.GetLegSpeed(2, document_.task.get()),
              document_.task->GetLegLength(2) / (track.Seconds(b) - track.Seconds(a)), 1e-9);
  // Texts: the task at its speed, a leg at its own, the start without one.
  EXPECT_EQ(result.GetResultText(), "94.2 kph");
  EXPECT_EQ(result.GetPosition(2)->GetAchievementText(document_.task.get()), "90.0 kph");
  EXPECT_EQ(result.GetPosition(0)->GetAchievementText(document_.task.get()), "");
  flight_->GetSummary()->SetFlyingRange(static_cast<LONG>(start) + 1, static_cast<LONG>(landing));
  EXPECT_TRUE(result.GetLegRange(0).IsEmpty());
  EXPECT_EQ(result.GetLegRange(1).GetLow(), start + 1);
  flight_->GetSummary()->SetFlyingRange(1, static_cast<LONG>(landing));

  // Each leg is labelled at the mean of its fixes, the task at the mean of all of them.
  const std::vector<LONG> fixes = result.GetAchievingFixes();
  auto mean = [&](LONG from, LONG to) {
    return FFlightRange(static_cast<DWORD>(from), static_cast<DWORD>(to), flight_.get()).GetMeanGridPoint();
  };
  for (int i = 1; i < 4; ++i)
    EXPECT_EQ(result.GetPositionGridPoint(GetCurrentTask(), i), mean(fixes[i - 1], fixes[i])) << i;
  EXPECT_EQ(result.GetGridPoint(), mean(fixes[0], fixes[3]));
  EXPECT_TRUE(result.GetPositionGridPoint(GetCurrentTask(), 0).IsUndefined());
  EXPECT_TRUE(result.GetPositionGridPoint(GetCurrentTask(), 4).IsUndefined());
  // Without the start nothing is labelled, the earlier labels included.
  performance_->SetAchievingFixes({0, fixes[1], fixes[2], fixes[3]});
  for (int i = 1; i < 4; ++i) EXPECT_TRUE(result.GetPositionGridPoint(GetCurrentTask(), i).IsUndefined()) << i;
  EXPECT_TRUE(result.GetGridPoint().IsUndefined());
}

TEST_F(PerformanceTest, AFlightThatMissesATurnPointEndsPartlyOnItsLegAtItsBestProgress) {
  document_.task = MakeTask(kPlane, {kS, kA, kB, kF});
  // A, then towards B as far as (19000, 12000), 8062 m short of it, and off west to land:
  // B's sector is never entered and the landing is farther from B than A is.
  const Track track = MakeTrack({{-2000, 0}, {22000, -2000}, {19000, 12000}, {-1000, 12000}});
  Fly(track);
  const FPerformance& result = Analyse();
  const DWORD last = static_cast<DWORD>(track.points.size());
  const DWORD best = track.FirstAfter(0, [](const FGridPoint& p) { return p.GetY() == 12000; });
  EXPECT_EQ(result.GetAchievingFixes(),
            (std::vector<LONG>{Departure(track), static_cast<LONG>(track.FirstAfter(0, InA)), static_cast<LONG>(best), 0}));
  EXPECT_FALSE(result.IsComplete());
  EXPECT_EQ(result.GetPositionFlags(2), kPositionPartial);  // ended in the flying range: no mark
  EXPECT_EQ(result.GetPositionFlags(3), kPositionExcluded);
  EXPECT_STREQ(result.GetPosition(2)->GetMark(), "");
  EXPECT_EQ(result.GetLastAchievedIndex(), 2);
  // The partial leg is labelled as far as it got; the excluded one not at all.
  EXPECT_EQ(result.GetPositionGridPoint(GetCurrentTask(), 2),
            FFlightRange(result.GetAchievedFix(1), best, flight_.get()).GetMeanGridPoint());
  EXPECT_TRUE(result.GetPositionGridPoint(GetCurrentTask(), 3).IsUndefined());
  EXPECT_EQ(result.GetGridPoint(), FFlightRange(result.GetAchievedFix(0), best, flight_.get()).GetMeanGridPoint());
  // Leg 1 whole (20 km), leg 2 as far as the glider got towards B: 20000 - 8062 m.
  EXPECT_NEAR(result.GetAchievedDistance(), 20000 + 20000 - std::hypot(1000, 8000), 100);
  EXPECT_EQ(result.GetSpeed(), -1);
  EXPECT_FALSE(result.GetElapsedTime().IsDefined());
  // From the best point on the panel shows how far the attempt got, and no speed.
  EXPECT_NEAR(result.GetDistanceAtFix(last, GetCurrentTask()), result.GetAchievedDistance(), 1e-6);
  EXPECT_NEAR(result.GetDistanceAtFix(best, GetCurrentTask()), result.GetAchievedDistance(), 1e-6);
  EXPECT_EQ(result.GetSpeedAtFix(last, GetCurrentTask()), 0);
  EXPECT_EQ(result.GetLegSpeed(2, document_.task.get()), -1);  // partial
  EXPECT_EQ(result.GetResultText(), "(31.9 km)");
  EXPECT_EQ(result.GetPosition(2)->GetAchievementText(document_.task.get()), "(11.9 km)");
  EXPECT_EQ(result.GetPosition(3)->GetAchievementText(document_.task.get()), "");  // excluded
  EXPECT_GT(result.GetSpeedAtFix(best - 1, GetCurrentTask()), 0);
}

// A competition flight's pattern: a start, turn point 1 reached, on to pass 3150 m from turn
// point 2 outside its sector, then home through the start sector, leaving it minutes before a
// landing 400 m past the start. The home run is a second attempt (a start and 400 m towards A);
// the first, which achieved more, is kept.
TEST_F(PerformanceTest, AnOutlandingScoresItsBestProgressAndTheAttemptThatAchievedMoreIsKept) {
  document_.task = MakeTask(kPlane, {kS, kA, kB, kF});
  const Track track = MakeTrack({{-2000, 0}, {22000, -2000}, {16850, 10000}, {16850, 20000}, {-2000, 0}, {400, 0}});
  Fly(track);
  const FPerformance& result = Analyse();
  const DWORD a = track.FirstAfter(0, InA);
  const DWORD nearB = track.FirstAfter(a, [](const FGridPoint& p) { return p.GetY() == 20000; });
  ASSERT_GT(nearB, 0u);
  ASSERT_EQ(track.FirstAfter(a, InB), 0u) << "B's sector is never entered";
  const DWORD home = track.FirstAfter(nearB, InStart);
  ASSERT_GT(home, 0u);
  EXPECT_EQ(result.GetAchievedFix(0), static_cast<DWORD>(Departure(track)));
  EXPECT_EQ(result.GetAchievedFix(1), a);
  EXPECT_EQ(result.GetAchievedFix(2), nearB);
  EXPECT_TRUE(result.IsPartial(2));
  EXPECT_TRUE(result.IsExcluded(3));
  // 20 km to A, then 20 km towards B less the 3150 m the glider stayed short of it; never the
  // landing's 28 km from B, which would make the leg negative.
  EXPECT_NEAR(result.GetAchievedDistance(), 20000 + 20000 - 3150, 100);
  EXPECT_EQ(result.GetResultText(), "(36.9 km)");
  EXPECT_EQ(result.GetPosition(2)->GetAchievementText(document_.task.get()), "(16.9 km)");
  EXPECT_TRUE(platform::testing::ShownMessageBoxes().empty());
}

// The same pattern with turn point 1 missed (the glider turns 3 km short of A's sector): the
// first start, which got within 3 km of A, counts, not the departure before the landing,
// which got 400 m.
TEST_F(PerformanceTest, WithPointOneNeverReachedTheStartBeforeTheBestProgressCounts) {
  document_.task = MakeTask(kPlane, {kS, kA, kB, kF});
  const Track track = MakeTrack({{-2000, 0}, {17000, 0}, {-2000, 0}, {400, 0}});
  Fly(track);
  const FPerformance& result = Analyse();
  ASSERT_EQ(track.FirstAfter(0, InA), 0u) << "A's sector is never entered";
  const DWORD turn = track.FirstAfter(0, [](const FGridPoint& p) { return p.GetX() == 17000; });
  EXPECT_EQ(result.GetAchievedFix(0), static_cast<DWORD>(Departure(track)));
  EXPECT_EQ(result.GetAchievedFix(1), turn);
  EXPECT_TRUE(result.IsPartial(1));
  EXPECT_NEAR(result.GetAchievedDistance(), 20000 - 3000, 100);
  EXPECT_EQ(result.GetResultText(), "(17.0 km)");
}

TEST_F(PerformanceTest, ASecondStartAfterTurnPointOneGivesAFasterAttemptThatWins) {
  document_.task = MakeTask(kPlane, {kS, kA, kB, kF});
  // A slow detour after the first start's A, back to the start, then the course.
  const Track track = MakeTrack({{-2000, 0}, {22000, -2000}, {22000, -10000}, {-2000, -1000}, {-2000, 0},
                                 {22000, -2000}, {22000, 22000}, {-1000, 20500}});
  Fly(track);
  const FPerformance& result = Analyse();
  const DWORD firstA = track.FirstAfter(0, InA);
  const DWORD back = track.FirstAfter(firstA, InStart);
  const DWORD secondStart = track.FirstAfter(back, [](const FGridPoint& p) { return !InStart(p); }) - 1;
  const DWORD secondA = track.FirstAfter(secondStart, InA);
  EXPECT_TRUE(result.IsComplete());
  EXPECT_EQ(result.GetAchievedFix(0), secondStart);
  EXPECT_EQ(result.GetAchievedFix(1), secondA);
  EXPECT_GT(secondA, firstA);
  EXPECT_EQ(result.GetElapsedTime().GetSeconds(), track.Seconds(result.GetAchievedFix(3)) - track.Seconds(secondStart));
}

TEST_F(PerformanceTest, APointSetByHandStaysAndTheDepartureBeforeItStartsTheTask) {
  document_.task = MakeTask(kPlane, {kS, kA, kB, kF});
  const Track track = MakeTrack({{-2000, 0}, {22000, -2000}, {22000, 22000}, {-1000, 20500}});
  Fly(track);
  Analyse();
  const DWORD handSet = performance_->GetAchievedFix(1) + 3;
  performance_->GetPosition(1)->SetByHand(handSet);
  platform::testing::ForgetShownMessageBoxes();
  // The second attempt, from the hand-set fix, keeps the same point 1: the building ends there
  // quietly, at this analysis and every later one.
  for (int analysis = 0; analysis < 2; ++analysis) {
    const FPerformance& result = Analyse();
    EXPECT_TRUE(platform::testing::ShownMessageBoxes().empty()) << analysis;
    // The departure before the hand-set point still starts the task.
    EXPECT_TRUE(result.IsComplete());
    EXPECT_EQ(result.GetAchievedFix(0), static_cast<DWORD>(Departure(track)));
    EXPECT_EQ(result.GetAchievedFix(1), handSet);
    EXPECT_EQ(result.GetPositionFlags(1), kPositionAchieved | kPositionByHand);
    EXPECT_STREQ(result.GetPosition(1)->GetMark(), "a");
    EXPECT_GT(result.GetAchievedFix(2), handSet);
  }
  const FPerformance& result = *performance_;

  performance_->Analyse(GetCurrentTask(), 1, 0, StatusBarProgress());  // reset: found again
  EXPECT_EQ(result.GetAchievedFix(1), handSet - 3);
  EXPECT_FALSE(result.IsSetByHand(1));
}

TEST_F(PerformanceTest, AnEngineRunEndsThePieceBeforeItWithAnEMark) {
  document_.task = MakeTask(kPlane, {kS, kA, kB, kF});
  const Track track = MakeTrack({{-2000, 0}, {22000, -2000}, {22000, 22000}, {-1000, 20500}});
  const DWORD a = track.FirstAfter(0, InA);
  const DWORD engineOn = a + 10, engineOff = a + 40;
  Fly(track, [&](DWORD fix) { return fix >= engineOn && fix <= engineOff ? 900 : 5; });
  flight_->GetEngineNoise()->Analyse();
  ASSERT_FALSE(flight_->GetEngineNoise()->GetRuns().empty());
  const FIndexRange run = flight_->GetEngineNoise()->GetRuns().front();

  EXPECT_TRUE(Analyse(0).IsComplete());  // not split: the course is flown
  const FPerformance& result = Analyse(1);
  EXPECT_TRUE(result.IsSplitAtEngineRuns());
  EXPECT_FALSE(result.IsComplete());
  EXPECT_EQ(result.GetAchievingFixes(),
            (std::vector<LONG>{Departure(track), static_cast<LONG>(a), static_cast<LONG>(run.GetLow()), 0}));
  EXPECT_EQ(result.GetPositionFlags(2), kPositionPartial | kPositionEndsAtEngineRun);
  EXPECT_STREQ(result.GetPosition(2)->GetMark(), "e");
  EXPECT_TRUE(result.IsExcluded(3));
}

TEST_F(PerformanceTest, AnEngineRunIsRaisedToThePointSetByHandOrDroppedWhenLittleIsLeft) {
  document_.task = MakeTask(kPlane, {kS, kA, kB, kF});
  const Track track = MakeTrack({{-2000, 0}, {22000, -2000}, {22000, 22000}, {-1000, 20500}});
  const DWORD a = track.FirstAfter(0, InA);
  const DWORD engineOn = a + 10, engineOff = a + 40;
  Fly(track, [&](DWORD fix) { return fix >= engineOn && fix <= engineOff ? 900 : 5; });
  flight_->GetEngineNoise()->Analyse();
  const FIndexRange run = flight_->GetEngineNoise()->GetRuns().front();
  // B set by hand: at the run's end or later the run is gone; two fixes before it, the run
  // keeps two fixes and the finish ends partly where it (raised) begins.
  const struct {
    DWORD handSet;
    bool complete;
  } cases[] = {{run.GetHigh() - 2, false}, {run.GetHigh(), true}, {run.GetHigh() + 20, true}};
  for (const auto& c : cases) {
    performance_->Analyse(GetCurrentTask(), 1, 1, StatusBarProgress());
    performance_->GetPosition(2)->SetByHand(c.handSet);
    const FPerformance& result = Analyse(1);
    EXPECT_EQ(result.IsComplete(), c.complete) << c.handSet;
    EXPECT_EQ(result.GetAchievedFix(2), c.handSet);
    if (!c.complete) {
      EXPECT_EQ(result.GetAchievedFix(3), c.handSet);
      EXPECT_EQ(result.GetPositionFlags(3), kPositionPartial | kPositionEndsAtEngineRun);
    }
  }
  // A run over the whole flying range leaves no piece and no attempt.
  flight_->GetSummary()->SetFlyingRange(static_cast<LONG>(engineOn) + 2, static_cast<LONG>(engineOff) - 2);
  platform::testing::ForgetShownMessageBoxes();
  performance_->Analyse(GetCurrentTask(), 1, 1, StatusBarProgress());
  const FPerformance& none = *performance_;
  EXPECT_TRUE(platform::testing::ShownMessageBoxes().empty());
  EXPECT_EQ(none.GetAchievingFixes(), (std::vector<LONG>{0, 0, 0, 0}));
  EXPECT_EQ(none.GetAchievedDistance(), 0);
  EXPECT_FALSE(none.GetElapsedTime().IsDefined());
}

TEST_F(PerformanceTest, ACutOffBeforeTheTakeOffLeavesNothingAchieved) {
  document_.task = MakeTask(kPlane, {kS, kA, kB, kF});
  const Track track = MakeTrack({{-2000, 0}, {22000, -2000}, {22000, 22000}, {-1000, 20500}});
  Fly(track);
  Analyse();
  ASSERT_GT(performance_->GetAchievedDistance(), 0);
  flight_->GetSummary()->SetFlyingRange(10, static_cast<LONG>(track.points.size()));
  flight_->GetSummary()->SetAdjustableFix(5);
  platform::testing::ForgetShownMessageBoxes();
  Analyse();
  EXPECT_TRUE(platform::testing::ShownMessageBoxes().empty());
  EXPECT_EQ(performance_->GetAchievingFixes(), (std::vector<LONG>{0, 0, 0, 0}));
  EXPECT_EQ(performance_->GetAchievedDistance(), 0);
  EXPECT_FALSE(performance_->GetElapsedTime().IsDefined());
  // Without a start the leg before it is the whole flying range, and there are no others.
  const FFlightRange before = performance_->GetLegRange(0);
  EXPECT_EQ(before.GetLow(), 10u);
  EXPECT_EQ(before.GetHigh(), track.points.size());
  for (int leg : {-1, 1}) EXPECT_TRUE(performance_->GetLegRange(leg).IsEmpty()) << leg;
}

TEST_F(PerformanceTest, WithoutATaskOfTwoPointsNothingIsSearched) {
  const Track track = MakeTrack({{-2000, 0}, {22000, -2000}});
  Fly(track);
  platform::testing::MainWindowStandIn main;
  Analyse();  // no task
  EXPECT_EQ(performance_->GetPositionCount(), 0);
  document_.task = MakeTask(kPlane, {kS});
  Analyse();
  EXPECT_EQ(performance_->GetAchievingFixes(), (std::vector<LONG>{0}));
  EXPECT_EQ(flight_->GetModifiedFlags() & kModifiedPerformance, 0u);
  EXPECT_TRUE(platform::testing::ShownMessageBoxes().empty());
  EXPECT_TRUE(main.Messages(WM_PROGRESS_BEGIN, WM_PROGRESS_END).empty());
}

// What a performance achieved, for the report.
void Print(const std::filesystem::path& file, const FPerformance& result) {
  const auto clock = [&](DWORD fix) {
    const LONG t = FFixCursor(result.GetFlight(), static_cast<LONG>(fix)).GetTime().GetSeconds() % 86400;
    char text[16];
    std::snprintf(text, sizeof text, "%02ld:%02ld:%02ld", static_cast<long>(t / 3600), static_cast<long>(t / 60 % 60),
                  static_cast<long>(t % 60));
    return std::string(text);
  };
  std::printf("%s: start %s UTC (fix %lu), points at fixes", file.filename().c_str(), clock(result.GetAchievedFix(0)).c_str(),
              static_cast<unsigned long>(result.GetAchievedFix(0)));
  for (int i = 1; i < result.GetPositionCount(); ++i)
    std::printf(" %lu%s", static_cast<unsigned long>(result.GetAchievedFix(i)), result.IsPartial(i) ? " (partial)" : "");
  std::printf("; %.1f km", result.GetAchievedDistance() / 1000);
  if (result.IsComplete())
    std::printf(" in %ld s, %.1f km/h", static_cast<long>(result.GetElapsedTime().GetSeconds()), result.GetSpeed() * 3.6);
  std::printf("\n");
}

// The declared task of a real flight (its C records), the zones as the task defaults give them
// (turn points as track thistles).
TEST_F(PerformanceTest, ARealFlightFliesElsewhereThanItsDeclaredTaskAndCompletesOneAroundItsOwnTurns) {
  const std::filesystem::path file = std::filesystem::path(SKORVELAN_SOURCE_DIR "/import/testdata/real") / "0asljd01.igc";
  if (!std::filesystem::exists(file)) FAIL() << "no sample IGC file at " << file;
  const std::vector<IgcFix> fixes = ReadIgcFixes(file);
  ASSERT_GT(fixes.size(), 4000u);
  const LocalPlane plane{fixes[0].latitude, fixes[0].longitude};
  for (const IgcFix& fix : fixes) {
    auto made = MakeFix(*flight_, fix.seconds, fix.altitude, fix.latitude, fix.longitude);
    made->SetGridPoint(plane.ToGrid(fix.latitude, fix.longitude));
    flight_->AddFix(std::move(made));
  }
  flight_->AnalyseImport(0, StatusBarProgress());
  // COR 14, Yerong Creek, Jerilderie, COR 14 (degrees and minutes of the C records).
  const auto grid = [&](double latitude, double latitudeMinutes, double longitude, double longitudeMinutes) {
    return plane.ToGrid(-(latitude + latitudeMinutes / 60), longitude + longitudeMinutes / 60);
  };
  const std::vector<FGridPoint> points{grid(35, 58.983, 146, 20.784), grid(35, 23.300, 147, 3.300),
                                       grid(35, 22.400, 145, 43.350), grid(35, 58.983, 146, 20.784)};
  document_.task = MakeTask(plane, points, kZoneTrackThistle);
  const FPerformance& result = Analyse();

  // The pilot flew elsewhere (Yerong Creek is never nearer than 69 km): point 1 is never
  // reached, so the first leg ends short where the glider came closest to Yerong Creek after
  // its first departure from the start sector, and the start is the last departure before that.
  const LONG landing = flight_->GetSummary()->GetLandingFix();
  EXPECT_FALSE(result.IsComplete());
  EXPECT_EQ(result.GetLastAchievedIndex(), 1);
  EXPECT_TRUE(result.IsPartial(1));
  EXPECT_TRUE(result.IsExcluded(2) && result.IsExcluded(3));
  const auto at = [&](LONG fix) { return FFixCursor(flight_.get(), fix).GetGridPoint(); };
  const FTaskControl& startZone = *document_.task->GetZone(0);
  std::vector<LONG> departures;
  for (LONG fix = 1; fix < landing; ++fix)
    if (startZone.IsLeaving(at(fix), at(fix + 1))) departures.push_back(fix);
  ASSERT_GT(departures.size(), 1u);
  const FGeoPoint yerong = document_.task->GetGeoPoint(1);
  double nearest = document_.task->GetLegLength(1);
  LONG nearestFix = landing;
  for (LONG fix = departures.front(); fix <= landing; ++fix) {
    const double distance = FFixCursor(flight_.get(), fix).GetGeoPoint().DistanceTo(yerong);
    if (distance < nearest) nearest = distance, nearestFix = fix;
  }
  LONG start = departures.front();
  for (const LONG departure : departures)
    if (departure <= nearestFix) start = departure;
  EXPECT_EQ(result.GetAchievedFix(0), static_cast<DWORD>(start));
  EXPECT_EQ(result.GetAchievedFix(1), static_cast<DWORD>(nearestFix));
  EXPECT_NEAR(result.GetAchievedDistance(), document_.task->GetLegLength(1) - nearest, 1e-6);
  EXPECT_GT(result.GetAchievedDistance(), 10000) << "more than the last departure on the way home achieved";
  Print(file, result);

  // The same flight around two of its own turning points (the fixes farthest out on each
  // stretch) and home: flown completely.
  document_.task = MakeTask(plane, {points[0], at(1000), at(2600), points[3]}, kZoneTrackThistle);
  const FPerformance& flown = Analyse();
  ASSERT_TRUE(flown.IsComplete());
  const std::vector<LONG> reached = flown.GetAchievingFixes();
  EXPECT_TRUE(std::is_sorted(reached.begin(), reached.end()));
  EXPECT_GE(reached[0], flight_->GetSummary()->GetTakeOffFix());
  EXPECT_LE(reached[1], 1000);
  EXPECT_LE(reached[2], 2600);
  EXPECT_LE(reached[3], landing);
  EXPECT_LE(at(reached[1]).DistanceTo(at(1000)), 5000);
  EXPECT_LE(at(reached[2]).DistanceTo(at(2600)), 5000);
  EXPECT_NEAR(flown.GetAchievedDistance(), document_.task->GetDistance(), 1e-6);
  EXPECT_EQ(flown.GetElapsedTime().GetSeconds(),
            FFixCursor(flight_.get(), reached[3]).SecondsSince(FFixCursor(flight_.get(), reached[0])));
  Print(file, flown);
}

}  // namespace
