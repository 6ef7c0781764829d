// The wind model: weights of estimates, weighted averages and their boundaries, the figures of
// an estimate list, the text of a wind, and the stored forms of vectors and estimates.
#include <algorithm>
#include <cmath>
#include <cstring>
#include <memory>

#include "analysis/test_reports.h"
#include "analysis/track_analysis.h"
#include "analysis/wind_average.h"
#include "analysis/wind_average_list.h"
#include "analysis/wind_estimate.h"
#include "analysis/wind_estimate_list.h"
#include "flight/flight_file.h"
#include "flight/test_flights.h"
#include "foundation/block_buffer.h"
#include "foundation/record_format.h"
#include "geo/geometry_constants.h"
#include "tasks_ui/active_task.h"
#include "ui/box_report_sink.h"

namespace {

using platform::testing::ShownMessageBoxes;

// The members stand in the order Estimate writes them, and their sizes add up to the record: 8 + 8
// + 4 + 4 + 8 + 8 + 4 + 4 = 48 bytes.
struct Stored {
  double magnitude, angle;
  LONG first, last;
  double angleCorrelation, speedCorrelation;
  DWORD duration;
  LONG flags;
};

// A flight file carrying the record formats, so that nested records are found.
class WindModelTest : public FlightTest {
 protected:
  // Saving comes first because the record formats are read from the file itself: the header must
  // be read before FindFormat can find any.
  void SetUp() override {
    FlightTest::SetUp();
    flight = std::make_unique<CFlight>();
    for (int fix = 1; fix <= 10; ++fix) ASSERT_TRUE(flight->AddFix(MakeGridFix(*flight, 36000 + fix, fix, 0)).stored);
    ASSERT_TRUE(flight->SaveAs(programFolder.File("wind.fli").c_str(), GetCurrentTask(), BoxReportSink()));
    file = std::make_unique<FFlightFile>(flight.get());
    ASSERT_TRUE(file->ReadHeader());
    format = file->FindFormat("wind estimate");
    ASSERT_NE(format, nullptr);
    platform::testing::ForgetShownMessageBoxes();  // the note of the save
  }
  void TearDown() override { file->Close(); }

  // An estimate read back from its 48 stored bytes.
  std::unique_ptr<FWindEstimate> Estimate(const Stored& s, FTrackAnalysis* owner = nullptr) {
    FBuffer bytes(48, file.get());
    bytes.WriteDouble(s.magnitude);
    bytes.WriteDouble(s.angle);
    bytes.WriteInt(s.first);
    bytes.WriteInt(s.last);
    bytes.WriteDouble(s.angleCorrelation);
    bytes.WriteDouble(s.speedCorrelation);
    bytes.WriteDword(s.duration);
    bytes.WriteInt(s.flags);
    // Writing has moved the first buffer's position to its end, so the bytes are copied into a
    // fresh one that reads from the start.
    FBuffer in(48, file.get());
    std::memcpy(in.GetData(), bytes.GetData(), 48);
    auto estimate = std::make_unique<FWindEstimate>(owner);
    EXPECT_TRUE(estimate->ExtractFrom(&in, format));
    // A position of 48 shows that reading used up the whole record and no field was left over.
    EXPECT_EQ(in.GetPosition(), 48);
    return estimate;
  }

  std::unique_ptr<CFlight> flight;
  std::unique_ptr<FFlightFile> file;
  // Borrowed from file and not deleted here, so it must not be used once file is gone.
  const FFieldList* format = nullptr;
};

TEST_F(WindModelTest, WeightsFollowTheFlagsDurationAndCorrelations) {
  // A calm estimate weighs its full duration, 120; its correlations of 0.5 do not reduce it.
  EXPECT_EQ(Estimate({0, 0, 10, 30, 0.5, 0.5, 120, kWindCalm})->GetWeight(0), 120);
  // The duration times both correlations: 100 * 0.8 * 0.9 = 72.
  EXPECT_DOUBLE_EQ(Estimate({5, 1, 10, 30, 0.8, 0.9, 100, 3})->GetWeight(0), 72);
  // The 50 passed in takes the place of the duration of 100: 50 * 0.8 * 0.9 = 36.
  EXPECT_DOUBLE_EQ(Estimate({5, 1, 10, 30, 0.8, 0.9, 100, 3})->GetWeight(50), 36);
  // A direction without a speed weighs nothing, however good its correlations are.
  EXPECT_EQ(Estimate({5, 1, 10, 30, 0.8, 0.9, 100, kWindDirectionFound})->GetWeight(0), 0);
  EXPECT_EQ(Estimate({5, 1, 10, 30, 0.8, 0.9, 100, 0})->GetWeight(0), 0);
}

TEST_F(WindModelTest, StoredEstimatesAre48BytesAndReadBackWithTheOwnerOnlyDefaults) {
  std::unique_ptr<FWindEstimate> read = Estimate({6.5, -2.0, 12, 40, 0.93, 0.88, 28, 3});
  EXPECT_EQ(read->GetMagnitude(), 6.5);
  EXPECT_EQ(read->GetAngleValue(), -2.0);
  EXPECT_EQ(read->GetRowRange().GetLowInt(), 12);
  EXPECT_EQ(read->GetRowRange().GetHighInt(), 40);
  EXPECT_EQ(read->GetDuration(), 28);
  EXPECT_EQ(read->GetFlags(), 3u);
  // From here on the values are not in the record; they are what the constructor sets, and reading
  // must leave them alone.
  EXPECT_EQ(read->GetTurnColumn(), 12);
  EXPECT_EQ(read->GetCentreColumn(), 0);
  EXPECT_EQ(read->GetSpanRadius(), -1.0);
  EXPECT_EQ(read->GetBestRadius(), -1.0);
  EXPECT_TRUE(read->GetCircleRange().IsUndefined());

  // Measuring writes no bytes, so a buffer of size 0 will do; it serves to look up the nested
  // formats.
  FBuffer sizing(0, file.get());
  EXPECT_EQ(read->GetBufferLength(&sizing, format), 48);
  FBuffer out(48, file.get());
  ASSERT_TRUE(read->AssignTo(&out, format));
  EXPECT_EQ(out.GetPosition(), 48);
  double angleCorrelation = 0;
  // The first correlation sits at offset 24, behind two doubles and two row numbers: 8 + 8 + 4 +
  // 4.
  std::memcpy(&angleCorrelation, out.GetData() + 24, 8);
  EXPECT_EQ(angleCorrelation, 0.93);

  // A wind vector alone: 24 bytes.
  const FFieldList* vectorFormat = file->FindFormat("wind vector");
  // The cast picks the constructor from a plain vector, which takes neither rows nor owner, so the
  // rows are set separately.
  FWindVector vector(static_cast<const FVector&>(*read));
  vector.SetRowRange(read->GetRowRange());
  EXPECT_EQ(vector.GetBufferLength(&sizing, vectorFormat), 24);
  // This has to come before the two calls below, which fail on purpose and report errors.
  EXPECT_TRUE(ShownMessageBoxes().empty()) << BoxText(0);

  EXPECT_FALSE(read->AssignTo(&out, nullptr));
  EXPECT_TRUE(WasReported("WndEst:AsgnTo:E001"));
  // Twenty bytes hold the magnitude, the angle and the first row, so the record breaks off before
  // the last row.
  FBuffer tooShort(20, file.get());
  EXPECT_FALSE(FWindEstimate().ExtractFrom(&tooShort, format));
  EXPECT_TRUE(WasReported("WndEst:ExtFrm:E002"));
}

TEST_F(WindModelTest, AveragesWeighSpeedsAndVectorsAndStopAtTheirCap) {
  FWindAverage average;
  EXPECT_FALSE(average.AddVector(FVector(10, 0), 0));
  EXPECT_TRUE(average.AddVector(FVector(10, 0), 1));
  EXPECT_TRUE(average.AddVector(FVector(10, kHalfPi), 3));
  // The vector sum (10, 30) divided by the weight of 4 would be only about 7.9 long. Averaging
  // speeds apart from directions keeps winds that turn from looking weaker.
  EXPECT_DOUBLE_EQ(average.GetMagnitude(), 10);  // the mean of the speeds
  EXPECT_NEAR(average.GetAngleValue(), std::atan2(30, 10), 1e-9);
  EXPECT_EQ(average.GetTotalWeight(), 4);

  FWindAverage capped;
  // With both correlations at 1 the weight equals the duration, which makes the totals below easy
  // to follow.
  const auto weighing = [&](DWORD duration) { return Estimate({4, 0, 10, 20, 1, 1, duration, 3}); };
  EXPECT_TRUE(capped.AddEstimate(weighing(150).get(), 200));
  // The cap is compared with the total before adding: 150 is below 200, so the 110 goes in whole
  // and the total may pass the cap. At 260 the next estimate is refused.
  EXPECT_TRUE(capped.AddEstimate(weighing(110).get(), 200));  // 150 to 260
  EXPECT_EQ(capped.GetTotalWeight(), 260);
  EXPECT_FALSE(capped.AddEstimate(weighing(10).get(), 200));
  EXPECT_FALSE(capped.AddEstimate(nullptr, 0));
  // A weightless estimate is accepted but changes nothing, not even the rows.
  std::unique_ptr<FWindEstimate> weightless = Estimate({4, 0, 50, 60, 1, 1, 100, 1});
  EXPECT_TRUE(capped.AddEstimate(weightless.get(), 0));
  EXPECT_EQ(capped.GetRowRange().GetHighInt(), 20);
}

TEST_F(WindModelTest, BoundariesLieHalfwayBetweenTheCentresOfNeighbouringAverages) {
  FWindAverageList list;
  EXPECT_EQ(list.GetAverageAt(5), nullptr);
  const auto average = [](LONG first, LONG last, double speed) {
    auto* made = new FWindAverage();
    // The speed serves as a label that tells which average a lookup returned.
    made->AddVector(FVector(speed, 0), 1);
    made->SetRowRange(FIntegerRange(first, last));
    return made;
  };
  list.Add(average(10, 30, 1));
  // A single average has no boundary, so it answers for rows far outside its own.
  EXPECT_EQ(list.GetAverageAt(-5)->GetMagnitude(), 1);
  EXPECT_EQ(list.GetAverageAt(1000)->GetMagnitude(), 1);
  list.Add(average(50, 70, 2));
  ASSERT_EQ(list.GetBoundaries().GetCount(), 1);
  // The centres are (10 + 30) / 2 = 20 and (50 + 70) / 2 = 60, and halfway between them lies 40.
  // The boundary row itself still goes to the earlier average.
  EXPECT_EQ(list.GetBoundaries().GetValueAt(0), 40);
  EXPECT_EQ(list.GetAverageAt(40)->GetMagnitude(), 1);
  EXPECT_EQ(list.GetAverageAt(41)->GetMagnitude(), 2);
  EXPECT_EQ(list.GetAverageAt(1000)->GetMagnitude(), 2);
  list.Add(average(90, 110, 3));
  EXPECT_EQ(list.GetBoundaries().GetValueAt(1), 80);
  EXPECT_EQ(list.GetAverageAt(80)->GetMagnitude(), 2);
  EXPECT_EQ(list.GetAverageAt(81)->GetMagnitude(), 3);
  // An average without rows: no overflow, a boundary far below, so that a row past every
  // boundary before it takes the last average.
  list.Add(new FWindAverage());
  EXPECT_EQ(list.GetBoundaries().GetCount(), 3);
  EXPECT_EQ(list.GetAverageAt(80)->GetMagnitude(), 2);
  // No boundary is at or after row 81, since the third lies far below, so the lookup falls through
  // to the last average, whose speed is 0. The average of speed 3 is no longer reached.
  EXPECT_EQ(list.GetAverageAt(81)->GetMagnitude(), 0);
  EXPECT_TRUE(ShownMessageBoxes().empty()) << BoxText(0);
  list.RemoveAll();
  EXPECT_EQ(list.GetBoundaries().GetCount(), 0);
  EXPECT_EQ(list.GetAverageAt(5), nullptr);
  // A long flight's averages, one every 100 rows: each row takes the one whose boundary is the
  // first at or after it.
  for (int k = 0; k < 300; ++k) list.Add(average(100 * k, 100 * k + 40, k));
  for (LONG row = -10; row < 30100; row += 7) {
    // Average k is centred on row 100k + 20, so its boundary is 100k + 70. Row 70 gives 0, rows 71
    // to 170 give 1 and row 171 gives 2; the last average has no boundary, hence the limit of 299.
    const LONG expected = row <= 70 ? 0 : std::min<LONG>((row - 71) / 100 + 1, 299);
    ASSERT_EQ(list.GetAverageAt(row)->GetMagnitude(), expected) << row;
  }
}

TEST_F(WindModelTest, AnEstimateListSumsUpItsCountingEstimates) {
  FWindEstimateList list;
  // The four weights are 100 * 0.8 * 0.5 = 40, 100 * 0.6 * 1.0 = 60, the calm duration of 60, and
  // 0 for the one without a speed.
  list.Add(Estimate({4, 0, 0, 9, 0.8, 0.5, 100, 3}).release());
  list.Add(Estimate({6, 0, 10, 29, 0.6, 1.0, 100, 3}).release());
  list.Add(Estimate({0, 0, 30, 59, -1, -1, 60, kWindCalm}).release());
  list.Add(Estimate({9, 1, 60, 69, 0.9, 0.9, 30, kWindDirectionFound}).release());
  EXPECT_EQ(list.CountWeighted(), 3);
  EXPECT_EQ(list.CountWeightedRows(), 10 + 20 + 30);
  EXPECT_EQ(list.GetTotalDuration(), 260);
  EXPECT_DOUBLE_EQ(list.GetTotalWeight(), 40 + 60 + 60);
  // A plain mean of 0.8 and 0.6; weighing them would give 0.68. The calm estimate's -1 means no
  // correlation and is left out.
  EXPECT_DOUBLE_EQ(list.GetMeanAngleCorrelation(), 0.7);
  EXPECT_DOUBLE_EQ(list.GetMeanSpeedCorrelation(), 0.75);
  EXPECT_EQ(list.CountZeroWind(), 1);
  const FWindVector average = list.GetAverage();
  // The calm estimate adds no speed but does add its weight, which pulls the mean down to 520 /
  // 160 = 3.25.
  EXPECT_DOUBLE_EQ(average.GetMagnitude(), (4 * 40 + 6 * 60 + 0) / 160.0);
  EXPECT_EQ(average.GetRowRange().GetLowInt(), 0);
  // The weightless estimate over rows 60 to 69 does not stretch the range.
  EXPECT_EQ(average.GetRowRange().GetHighInt(), 59);
  // Deviations 0.75, 2.75, 3.25 weighed 40, 60, 60 (and the weightless one 0), in knots.
  const double metres = std::sqrt((40 * 0.75 * 0.75 + 60 * 2.75 * 2.75 + 60 * 3.25 * 3.25) / 160);
  // A nautical mile has 1852 metres, so the deviation of about 2.63 metres per second becomes
  // about 5.12 knots.
  EXPECT_NEAR(list.GetSpeedDeviation(), metres * 3600 / 1852, 0.01);
  // An empty list has nothing to divide by and gives 0.
  EXPECT_EQ(FWindEstimateList().GetMeanAngleCorrelation(), 0);
}

TEST_F(WindModelTest, AWindShowsItsSpeedInKnotsAndTheCompassDirectionItBlowsFrom) {
  // The speed's picture "220.0" keeps its width.
  EXPECT_EQ(FWindVector(FVector(10, 0)).GetText(), " 19.4/090");
  // Grid angles run anticlockwise from east and compass directions clockwise from north, so the
  // compass shows 90 minus the angle: 90 - 180 = -90, which is 270.
  EXPECT_EQ(FWindVector(FVector(5, kPi)).GetText(), "  9.7/270");
  // The heading's pi is 3.1415926535: north is just under 360 and rounds to it.
  EXPECT_EQ(FWindVector(FVector(5, kHalfPi)).GetText(), "  9.7/360");
  // The fixes of the rows follow the owner's flying range.
  FTrackAnalysis owner(FFlightRange(3, 9, flight.get()));
  FWindVector vector(&owner);
  vector.SetRowRange(FIntegerRange(1, 4));
  // Rows count from 0 at the first flying fix: with a range starting at fix 3, rows 1 to 4 are
  // fixes 3 + 1 = 4 to 3 + 4 = 7.
  EXPECT_EQ(vector.GetFixRange().GetLow(), 4u);
  EXPECT_EQ(vector.GetFixRange().GetHigh(), 7u);
  EXPECT_TRUE(FWindVector().GetFixRange().IsEmpty());
  EXPECT_EQ(vector.GetAnalysisArray(), &owner.GetAnalysis());
  EXPECT_EQ(FWindVector().GetCalculationArray(), nullptr);
}

}  // namespace
