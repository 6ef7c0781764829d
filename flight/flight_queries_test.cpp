// Fixes closest to a time, the measurements of fix ranges and the turn estimates of three fixes.
#include <cmath>

#include "analysis/flight_summary.h"
#include "flight/fix_cursor.h"
#include "flight/flight_range.h"
#include "flight/test_flights.h"
#include "geo/dec_polyline.h"
#include "geo/geometry_constants.h"
#include "geo/vector.h"
#include "messages/object_describers.h"

namespace {

// A flight of fixes every 10 s from 10:00, at the given altitudes.
void AddFixes(CFlight& flight, const std::vector<double>& altitudes) {
  // Counted in seconds of the day: 36000 is 10:00:00, so fix n lies at 36000 + 10 * (n - 1).
  LONG seconds = 36000;
  for (double altitude : altitudes) {
    // A failing ASSERT leaves only this helper; the calling test goes on with the fixes stored so
    // far.
    ASSERT_TRUE(flight.AddFix(MakeFix(flight, seconds, altitude)).stored);
    seconds += 10;
  }
}

TEST_F(FlightTest, SetClosestFindsTheNearestFixAcrossBlocks) {
  CFlight flight;
  // The fixes fill the blocks 1 to 170, 171 to 340 and 341 to 400, so the cases below can search
  // on both sides of two block boundaries.
  AddFixes(flight, std::vector<double>(400, 500));  // blocks of 170 fixes
  ASSERT_GE(flight.GetBlockCount(), 3);
  const LONG start = 36000;
  struct Case {
    LONG seconds;
    LONG fix;  // 0: unpositioned
  } cases[] = {
      {start + 90 + 4, 10},         // 4 s after fix 10, 6 s before fix 11
      {start + 95, 11},             // exactly between: the later
      {start, 1},                   // the first fix's own time
      {start - 1, 0},               // before the first fix
      {start + 3990, 400},          // the last fix
      {start + 3991, 0},            // after the last fix
      {start + 1690 + 3, 170},      // past a block's last fix, nearer it
      {start + 1690 + 7, 171},      // nearer the next block's first fix
      {start + 3400 - 1, 341},      // just before a later block's first fix
  };
  // Fix 10 lies at start + 90 and fix 11 at start + 100: start + 94 therefore gives 10, while the
  // tie at start + 95 goes to 11.
  for (const Case& c : cases) {
    // The cursor begins unpositioned, so the search has no earlier position to lean on.
    FFixCursor cursor(&flight, 0);
    EXPECT_EQ(cursor.SetClosest(FTime::FromSeconds(c.seconds)), c.fix != 0) << c.seconds;
    EXPECT_EQ(cursor.GetRecordNumber(), c.fix) << c.seconds;
    EXPECT_EQ(cursor.IsUnpositioned(), c.fix == 0) << c.seconds;
    // Constructing a cursor from a time must land on the same fix as SetClosest, and stay
    // unpositioned for the same times.
    EXPECT_EQ(FFixCursor(&flight, FTime::FromSeconds(c.seconds)).GetRecordNumber(), c.fix) << c.seconds;
  }
  // Find returns a zero-based index, so the record number must begin at the second character.
  EXPECT_EQ(StrDescribeFixCursor(FFixCursor(&flight, 2)).Find("[2]"), 1);
  flight.GetSummary()->Analyse(0);
  EXPECT_NE(StrDescribeFlight(&flight).Find("(1 : 400"), -1) << StrDescribeFlight(&flight).GetString();
  EXPECT_EQ(StrDescribeFlight(nullptr), StrDescribeNull());
  FFixCursor none(nullptr, 0);
  EXPECT_FALSE(none.SetClosest(FTime::FromSeconds(start)));
  // A time outside the flight and a cursor without a flight are ordinary answers, not logic
  // errors, so neither may raise a message box.
  EXPECT_TRUE(platform::testing::ShownMessageBoxes().empty());
}

TEST_F(FlightTest, RangesFindTheirExtremesAndFirstDip) {
  // Equal altitudes are settled differently at the two extremes: of 100, 120, 120, 90 the highest
  // is fix 2, the earlier, but of 100, 90, 90 the lowest is fix 3, the later. The dip of 100, 150,
  // 140, 130, 135 is fix 4, the last one before height is gained again.
  struct Case {
    std::vector<double> altitudes;
    DWORD highest, lowest, dip;
  } cases[] = {
      {{100, 120, 120, 90}, 2, 4, 4},
      {{100, 90, 90}, 1, 3, 3},
      {{100, 150, 140, 130, 135}, 2, 1, 4},
      {{100, 150, 140, 130}, 2, 1, 4},
      {{100, 110, 120}, 3, 1, 3},
      {{100}, 1, 1, 1},
  };
  for (const Case& c : cases) {
    CFlight flight;
    AddFixes(flight, c.altitudes);
    const FFlightRange range = flight.GetFixRange();
    EXPECT_EQ(range.FindHighestFix(), c.highest) << c.altitudes.size();
    EXPECT_EQ(range.FindLowestFix(), c.lowest) << c.altitudes.size();
    EXPECT_EQ(range.FindFirstDip(), c.dip) << c.altitudes.size();
  }
}

TEST_F(FlightTest, RangesMeasureFromTheirFirstToTheirLastFix) {
  CFlight flight;
  AddFixes(flight, {500, 600, 700, 400});
  // The offset shows only where flag 1 asks for it: the start altitude below stays 600, the end
  // altitude becomes 400 + 10. The gain of 400 - 600 is the same with or without it.
  flight.SetAltitudeOffset(10);
  const FFlightRange range(2, 4, &flight);
  EXPECT_EQ(range.GetStartAltitude(0), 600);
  EXPECT_EQ(range.GetEndAltitude(1), 410);
  EXPECT_EQ(range.GetAltitudeGain(), -200);
  EXPECT_EQ(range.GetSeconds(), 20);
  EXPECT_EQ(range.GetClimbRate(), -10);
  EXPECT_EQ(range.GetDuration().GetString(kDurationPicture), "0:20");
  EXPECT_EQ(range.GetStartTime().GetSeconds(), 36010);
  EXPECT_EQ(range.GetEndTime().GetSeconds(), 36030);
  // The middle is taken by record number: (2 + 4) / 2 is fix 3, at 36020.
  EXPECT_EQ(range.GetMidTime().GetSeconds(), 36020);
  EXPECT_EQ(range.GetTimeRange().GetDurationSeconds(), 20);
  EXPECT_EQ(range.GetStartGeoPoint().GetId(), 610);  // altitude with offset
  EXPECT_EQ(range.GetEndFix().GetAltitude(0), 400);
  EXPECT_EQ(range.GetDistance(), 0);  // every fix at one place
  EXPECT_EQ(range.GetAverageSpeed(), 0);
  EXPECT_EQ(range.GetTaskDistanceGained(nullptr), 0);  // no task

  // A last fix beyond the flight: the defined time 0, as the record of such ranges has it.
  const FFlightRange unreachable(2, 50, &flight);
  // This range has a flight and nonzero ends, so it is not empty; that is why its end time is a
  // defined 0 while the ranges below give an undefined time.
  EXPECT_TRUE(unreachable.GetEndTime().IsDefined());
  EXPECT_EQ(unreachable.GetEndTime().GetSeconds(), 0);
  EXPECT_EQ(unreachable.GetSeconds(), 0);
  EXPECT_EQ(unreachable.GetEndAltitude(0), 0);
  EXPECT_TRUE(unreachable.GetEndGridPoint().IsUndefined());

  // Three ways to have nothing to measure: no fixes and no flight, ends of 0 in a real flight, and
  // proper ends without a flight.
  for (const FFlightRange& empty : {FFlightRange(), FFlightRange(0, 0, &flight), FFlightRange(1, 3, nullptr)}) {
    EXPECT_FALSE(empty.GetEndTime().IsDefined());
    EXPECT_FALSE(empty.GetStartTime().IsDefined());
    EXPECT_FALSE(empty.GetDuration().IsDefined());
    EXPECT_EQ(empty.GetSeconds(), 0);
    EXPECT_EQ(empty.GetAltitudeGain(), 0);
    EXPECT_EQ(empty.FindHighestFix(), 0u);
    EXPECT_EQ(empty.FindFirstDip(), 0u);
    EXPECT_TRUE(empty.GetMeanGridPoint().IsUndefined());
    EXPECT_TRUE(empty.GetStartGeoPoint().IsUndefined());
    EXPECT_TRUE(empty.GetGridRect().IsUndefined());
    // The fix object of an empty range does not read as altitude 0, unlike the range's own
    // measurements, so callers of GetStartFix must tell the two apart.
    EXPECT_EQ(empty.GetStartFix().GetAltitude(0), -2147483648.0);
  }
  EXPECT_TRUE(platform::testing::ShownMessageBoxes().empty());
}

TEST_F(FlightTest, RangesMeasureOnTheGrid) {
  CFlight flight;
  for (auto [seconds, x, y] : {std::tuple{0, 0.0, 0.0}, {10, 300.0, 0.0}, {20, 300.0, 400.0}})
    ASSERT_TRUE(flight.AddFix(MakeGridFix(flight, 36000 + seconds, x, y)).stored);
  const FFlightRange range = flight.GetFixRange();
  // The flight runs 300 along x and then 400 along y. The distance joins the ends directly, 500,
  // and is not the 700 flown.
  EXPECT_EQ(range.GetGridDistance(), 500);
  EXPECT_EQ(range.GetMidGridPoint(), FGridPoint(300, 0));
  EXPECT_EQ(range.GetMeanGridPoint(), FGridPoint(200, 400.0 / 3));
  const FGridRect rect = range.GetGridRect();
  EXPECT_EQ(rect.Width(), 300);
  EXPECT_EQ(rect.Height(), 400);
}

TEST_F(FlightTest, CursorsGiveSpeedTrackAndTurns) {
  CFlight single;
  ASSERT_TRUE(single.AddFix(MakeGridFix(single, 36000, 0, 0)).stored);
  EXPECT_EQ(FFixCursor(&single, 1).GetTrack(), 0);
  // The comparison is exact: the expected value is half pi rounded to ten decimals, which a
  // computed kPi / 2 would not equal.
  EXPECT_EQ(FFixCursor(&single, 0).GetTrack(), 1.5707963268);

  CFlight straight;
  for (int i = 0; i < 3; ++i) {
    // Each fix gets both a geographic and a grid position, because the speed is checked against
    // the geographic distance and the turns against the grid.
    auto fix = MakeFix(straight, 36000 + 10 * i, 500, 52, -1 + 0.001 * i);
    fix->SetGridPoint(FGridPoint(100.0 * i, 0));
    ASSERT_TRUE(straight.AddFix(std::move(fix)).stored);
  }
  const FFixCursor a(&straight, 1), b(&straight, 2), c(&straight, 3);
  EXPECT_EQ(a.GetSpeed(), 0);
  EXPECT_NEAR(b.GetSpeed(), FGeoPoint(52, -1).DistanceTo(FGeoPoint(52, -0.999)) / 10, 1e-9);
  EXPECT_EQ(a.GetTrack(), 0);  // toward the next fix
  EXPECT_EQ(b.GetTurnSpeed(a, c, nullptr), 0);
  // Three fixes in a line determine no circle. With 0 as the last argument the result is
  // undefined; with 40 it is a circle of that radius.
  EXPECT_FALSE(b.FitTurnCircle(a, c, TRUE, nullptr, 0).IsDefined());
  EXPECT_EQ(b.FitTurnCircle(a, c, TRUE, nullptr, 40).GetRadius(), 40);
  EXPECT_EQ(b.GetCirclingSpeed(), 0);
  EXPECT_EQ(b.MakeTurnTriangle(a, FFixCursor(&straight, 0), nullptr).GetCount(), 0);
  // A wind of 1 m/s east moves the earlier fix 10 m west and the later one 10 m east.
  const FVector wind(1, 0);
  const FGridPolygon drifted = b.MakeTurnTriangle(a, c, &wind);
  ASSERT_EQ(drifted.GetCount(), 3);
  // The middle fix is the moment of reference: x = 0 - 10 for the fix 10 s before it and 200 + 10
  // for the one 10 s after.
  EXPECT_EQ(drifted.GetAt(0).GetX(), -10);
  EXPECT_EQ(drifted.GetAt(2).GetX(), 210);

  CFlight reversing;
  for (auto [seconds, x] : {std::pair{0, 0.0}, {10, 100.0}, {20, 50.0}})
    ASSERT_TRUE(reversing.AddFix(MakeGridFix(reversing, 36000 + seconds, x, 0)).stored);
  const FFixCursor ra(&reversing, 1), rb(&reversing, 2), rc(&reversing, 3);
  const FGridCircle circle = rb.FitTurnCircle(ra, rc, TRUE, nullptr, 0);
  ASSERT_TRUE(circle.IsDefined());
  // Turning back on the same line still counts as a turn. The radius is a quarter of the two legs
  // together, 150 / 4 = 37.5.
  EXPECT_NEAR(circle.GetRadius(), (100.0 + 50.0) / 4, 1e-6);
  // The turn speed is the circumference of that circle over the 20 s between the outer fixes,
  // about 11.8.
  EXPECT_NEAR(rb.GetTurnSpeed(ra, rc, nullptr), 2 * kPi * 37.5 / 20, 1e-6);
}

}  // namespace
