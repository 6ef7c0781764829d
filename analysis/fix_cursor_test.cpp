// Fix cursors: times over midnight, altitudes by flags, the climb rate over 30 s, analysis
// values, and the proximity cursor that skips whole blocks far from its rectangles.
#include <vector>

#include "analysis/flight_summary.h"
#include "analysis/track_analysis.h"
#include "analysis/wind_average.h"
#include "analysis/wind_average_list.h"
#include "flight/fix_cursor.h"
#include "flight/flight_range.h"
#include "flight/test_flights.h"
#include "flight/vario_averager.h"

namespace {

using platform::testing::ShownMessageBoxes;

TEST_F(FlightTest, SecondsSinceCountsOverMidnightAndAltitudesFollowTheFlags) {
  CFlight flight;
  ASSERT_TRUE(flight.AddFix(MakeFix(flight, 86390, 1000)).stored);
  ASSERT_TRUE(flight.AddFix(MakeFix(flight, 10, 1100)).stored);  // stored 86410
  const FFixCursor before(&flight, 1);
  const FFixCursor after(&flight, 2);
  EXPECT_EQ(after.SecondsSince(before), 20);
  // Times as stored: 10 against 86390.
  CFlight raw;
  ASSERT_TRUE(raw.AddFix(MakeFix(raw, 10)).stored);
  ASSERT_TRUE(raw.AddFix(MakeFix(raw, 86390)).stored);
  EXPECT_EQ(FFixCursor(&raw, 1).SecondsSince(FFixCursor(&raw, 2)), 20);
  EXPECT_EQ(FFixCursor(&raw, 2).SecondsSince(FFixCursor(&raw, 1)), 86380);
  EXPECT_EQ(FFixCursor(&raw, 0).SecondsSince(FFixCursor(&raw, 1)), 0);

  flight.SetAltitudeOffset(50);
  EXPECT_DOUBLE_EQ(after.GetAltitude(0), 1100);
  EXPECT_DOUBLE_EQ(after.GetAltitude(1), 1150);
  EXPECT_DOUBLE_EQ(after.GetAltitude(3), 1150 * 3.2808);
  EXPECT_DOUBLE_EQ(after.GetAltitude(2), 1100 * 3.2808);
  EXPECT_DOUBLE_EQ(after.AltitudeDifference(before), 100);
  EXPECT_DOUBLE_EQ(after.ClimbRateSince(before), 5);
  EXPECT_EQ(FFixCursor(&flight, 0).GetAltitude(1), 0);
  EXPECT_FALSE(FFixCursor(&flight, 0).GetTime().IsDefined());
  EXPECT_TRUE(FFixCursor(&flight, 0).GetGridPoint().IsUndefined());
}

TEST_F(FlightTest, VarioAveragesTheLastThirtySeconds) {
  CFlight flight;
  ASSERT_TRUE(flight.AddFix(MakeFix(flight, 1000, 500)).stored);
  ASSERT_TRUE(flight.AddFix(MakeFix(flight, 1004, 502)).stored);
  EXPECT_DOUBLE_EQ(FFixCursor(&flight, 2).GetVario(), 0.5);
  EXPECT_EQ(FFixCursor(&flight, 1).GetVario(), 0);
  EXPECT_EQ(FFixCursor(&flight, 0).GetVario(), 0);

  // Every 4 s, 1 m/s up; from fix 9 on, 32 s of history exist and the eighth step is cut at 30 s.
  CFlight climb;
  for (LONG i = 0; i < 20; ++i) ASSERT_TRUE(climb.AddFix(MakeFix(climb, 4 * i, 4.0 * i)).stored);
  for (LONG n : {9, 12, 20}) EXPECT_DOUBLE_EQ(FFixCursor(&climb, n).GetVario(), 1.0) << n;
  // Sinking gives a negative rate.
  CFlight sink;
  for (LONG i = 0; i < 20; ++i) ASSERT_TRUE(sink.AddFix(MakeFix(sink, 3 * i, 1000 - 6.0 * i)).stored);
  EXPECT_DOUBLE_EQ(FFixCursor(&sink, 20).GetVario(), -2.0);
}

TEST(VarioAverager, APeriodBelowOneCountsAsOne) {
  FVarioAverager zero(0, 10);
  EXPECT_EQ(zero.GetPeriod(), 1);
  EXPECT_TRUE(zero.Add(6, 2));  // used up: interpolated halfway
  EXPECT_DOUBLE_EQ(zero.GetDifference(TRUE), -2);
  EXPECT_DOUBLE_EQ(zero.GetAverage(FALSE), 2);
  FVarioAverager thirty(30, 100);
  EXPECT_FALSE(thirty.Add(90, 10));
  EXPECT_DOUBLE_EQ(thirty.GetAverage(FALSE), 1);  // over the 10 s covered
}

TEST_F(FlightTest, RangeOffsetsAndAnalysisValuesNeedTheFlyingRangeAndAnAnalysis) {
  CFlight flight;
  for (LONG i = 0; i < 10; ++i) ASSERT_TRUE(flight.AddFix(MakeFix(flight, 10 * i)).stored);
  flight.GetSummary()->SetFlyingRange(3, 8);
  EXPECT_EQ(FFixCursor(&flight, 3).GetRangeOffset(), 0);
  EXPECT_EQ(FFixCursor(&flight, 8).GetRangeOffset(), 5);
  EXPECT_EQ(FFixCursor(&flight, 9).GetRangeOffset(), -1);
  EXPECT_EQ(FFixCursor(&flight, 0).GetRangeOffset(), -1);
  EXPECT_EQ(FFixCursor(&flight, 5).GetWindVector(), nullptr);
  EXPECT_EQ(FFixCursor(&flight, 5).GetCalculationValue(12), 0);
  EXPECT_EQ(FFixCursor(&flight, 5).GetTurnRate(), 0);

  auto analysis = std::make_unique<FTrackAnalysis>(flight.GetFlightRange());
  FTrackAnalysis* track = analysis.get();
  flight.SetTrackAnalysis(std::move(analysis));
  EXPECT_EQ(FFixCursor(&flight, 5).GetCalculationValue(12), 0);  // empty array: no report
  EXPECT_TRUE(ShownMessageBoxes().empty());
  ASSERT_TRUE(track->GetAnalysis().SetRowCount(6));
  ASSERT_TRUE(track->GetAnalysis().SetFloat(2, 16, 2.5f));
  EXPECT_DOUBLE_EQ(FFixCursor(&flight, 5).GetCalculationValue(16), 2.5);
  EXPECT_EQ(FFixCursor(&flight, 9).GetCalculationValue(16), 0);
  EXPECT_NE(BoxText(0).find("'StrctArry:GetFlot:E001'"), std::string::npos) << BoxText(0);

  // The wind of a fix is the pass-2 average whose rows hold the fix's row: rows 0-2 and 3-4,
  // the boundary halfway between their centre rows 1 and 3; past the last boundary the last.
  for (const auto& [rows, speed] : {std::pair{FIntegerRange(0, 2), 5.0}, std::pair{FIntegerRange(3, 4), 7.0}}) {
    auto* average = new FWindAverage(track);
    average->SetRowRange(rows);
    ASSERT_TRUE(average->AddVector(FVector(speed, 1), 1.0));
    track->GetPass2Averages().Add(average);
  }
  EXPECT_DOUBLE_EQ(FFixCursor(&flight, 5).GetWindVector()->GetMagnitude(), 5);
  EXPECT_DOUBLE_EQ(FFixCursor(&flight, 6).GetWindVector()->GetMagnitude(), 7);
  EXPECT_DOUBLE_EQ(FFixCursor(&flight, 8).GetWindVector()->GetMagnitude(), 7);
}

// Three blocks of fixes far apart: x 0..169, 10000..10169 and 20000..20169, y 0.
class ProximityFlight : public FlightTest {
 protected:
  void SetUp() override {
    FlightTest::SetUp();
    flightHolder = std::make_unique<CFlight>();  // the block size comes from the started application
    flight = flightHolder.get();
    for (LONG i = 0; i < 510; ++i)
      ASSERT_TRUE(flight->AddFix(MakeGridFix(*flight, i, 10000.0 * (i / 170) + i % 170, 0)).stored) << i;
    ASSERT_EQ(flight->GetBlockCount(), 3);
  }
  std::vector<LONG> Visited(FProximityCursor& cursor) {
    std::vector<LONG> numbers;
    while (cursor.Next()) {
      EXPECT_EQ(FFixCursor(flight, cursor.GetRecordNumber()).GetTime().GetSeconds(), cursor.GetTime().GetSeconds());
      numbers.push_back(cursor.GetRecordNumber());
    }
    return numbers;
  }
  std::unique_ptr<CFlight> flightHolder;
  CFlight* flight = nullptr;
};

TEST_F(ProximityFlight, OnlyBlocksTouchingTheRectanglesAreVisitedWithTheTablesNumbers) {
  // Touching the third block's left edge only.
  FProximityCursor third(flight, FGridRect(FGridPoint(15000, 10), FGridPoint(20000, -10)));
  const std::vector<LONG> numbers = Visited(third);
  ASSERT_EQ(numbers.size(), 170u);
  EXPECT_EQ(numbers.front(), 341);
  EXPECT_EQ(numbers.back(), 510);

  // The first and the third, through two rectangles.
  FProximityCursor outer(flight, FGridRect(FGridPoint(169, 5), FGridPoint(500, -5)));
  outer.GetRectangles().Add(new FGridRect(FGridPoint(20100, 5), FGridPoint(30000, -5)));
  const std::vector<LONG> both = Visited(outer);
  ASSERT_EQ(both.size(), 340u);
  EXPECT_EQ(both[169], 170);
  EXPECT_EQ(both[170], 341);

  FProximityCursor none(flight, FGridRect(FGridPoint(500, 5), FGridPoint(9000, -5)));
  EXPECT_TRUE(Visited(none).empty());
  FProximityCursor all(flight, FGridRect());
  EXPECT_EQ(Visited(all).size(), 510u);
}

}  // namespace
