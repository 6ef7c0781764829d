// The estimating constructor on rows laid out by hand: the least number of centres, the turn a
// test needs, the drift of centres on a line with its speed, and calm air.
#include <cmath>
#include <iterator>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "analysis/track_analysis.h"
#include "analysis/wind_estimate.h"
#include "flight/test_flights.h"
#include "foundation/dword_option.h"
#include "geo/geometry_constants.h"

namespace {

using platform::testing::ShownMessageBoxes;

constexpr LONG kRows = 20;
constexpr LONG kFlags = 0;
constexpr LONG kTurn = 2;
constexpr LONG kRadiusColumn = 28;
constexpr LONG kCentre = 68;
constexpr double kSpanRadius = 100;

class WindEstimateRowsTest : public FlightTest {
 protected:
  void SetUp() override {
    FlightTest::SetUp();
    flight = std::make_unique<CFlight>();
    for (LONG i = 0; i < kRows; ++i) {
      const double angle = -0.25 * i;
      ASSERT_TRUE(flight->AddFix(MakeGridFix(*flight, 36000 + i, 100 * std::cos(angle), 100 * std::sin(angle))).stored);
    }
    track = std::make_unique<FTrackAnalysis>(FFlightRange(1, kRows, flight.get()));
    ASSERT_TRUE(track->GetCalculation().Allocate(kCalculationRowSize, kRows, ""));
    ASSERT_TRUE(track->GetAnalysis().Allocate(kAnalysisRowSize, kRows, ""));
    for (LONG row = 0; row < kRows; ++row) {
      track->GetCalculation().SetIntegerAt(row, 0, 36000 + row);
      track->GetCalculation().SetDecimalAt(row, kRadiusColumn, kSpanRadius);
    }
  }
  // A span over the rows, each turning by the angle, turning right.
  void Span(LONG first, LONG last, double turn) {
    for (LONG row = first; row <= last; ++row) {
      track->GetAnalysis().SetWordAt(row, kFlags, (row == first ? kSpanFirstRow : kSpanFurtherRow) | kTurnRawRight | kTurnRight);
      track->GetAnalysis().SetFloatAt(row, kTurn, static_cast<float>(turn));
    }
  }
  void Centre(LONG row, double x, double y) { track->GetCalculation().SetGridPointAt(row, kCentre, FGridPoint(x, y)); }
  // Centres moving by (dx, dy) a second.
  void Drift(double dx, double dy) {
    for (LONG row = 0; row < kRows; ++row) Centre(row, 1000 + dx * row, 2000 + dy * row);
  }
  std::unique_ptr<FWindEstimate> Estimate(LONG start) {
    return std::make_unique<FWindEstimate>(track.get(), nullptr, 0, kFlags, kTurn, kRadiusColumn, kCentre, start,
                                           kSpanRadius, 0.25);
  }

  std::unique_ptr<CFlight> flight;
  std::unique_ptr<FTrackAnalysis> track;
};

TEST_F(WindEstimateRowsTest, FiveCentresNeverGiveADirection) {
  Drift(3, 4);
  Span(0, 4, 2.0);
  const auto estimate = Estimate(0);
  EXPECT_EQ(estimate->GetFlags(), 0u);
  EXPECT_EQ(estimate->GetWeight(0), 0);
  EXPECT_EQ(estimate->GetRowRange().GetLowInt(), 0);
  EXPECT_EQ(estimate->GetRowRange().GetHighInt(), 4);
  EXPECT_EQ(estimate->GetDuration(), 4);
  EXPECT_TRUE(ShownMessageBoxes().empty()) << BoxText(0);
}

TEST_F(WindEstimateRowsTest, AFullTurnIsNeededBeforeTheCentresAreTested) {
  Drift(3, 4);
  // Six rows turning 6.2 radians in all: never tested.
  Span(0, 5, 6.2 / 6);
  EXPECT_EQ(Estimate(0)->GetFlags(), 0u);

  // A seventh row brings the turn to 6.4: the line of centres gives the direction, the speed
  // of their progress 5 m/s.
  Span(0, 6, 6.2 / 6);
  track->GetAnalysis().SetFloatAt(6, kTurn, 0.2f);
  const auto estimate = Estimate(0);
  EXPECT_EQ(estimate->GetFlags(), kWindDirectionFound | kWindSpeedFound);
  EXPECT_NEAR(estimate->GetAngleValue(), std::atan2(-4.0, -3.0), 1e-9);  // against the drift
  EXPECT_NEAR(estimate->GetMagnitude(), 5, 1e-9);
  EXPECT_NEAR(estimate->GetAngleCorrelation(), 1, 1e-9);
  EXPECT_NEAR(estimate->GetSpeedCorrelation(), 1, 1e-9);
  EXPECT_EQ(estimate->GetRowRange().GetHighInt(), 6);
  EXPECT_EQ(estimate->GetCircleRange().GetLowInt(), 0);
  EXPECT_NEAR(estimate->GetTurn(), 6.4, 1e-5);
  EXPECT_EQ(estimate->GetDuration(), 6);
  EXPECT_DOUBLE_EQ(estimate->GetMeanRadius(), kSpanRadius);
  EXPECT_NEAR(estimate->GetSpread(), 15, 1e-9);  // 3 s of 5 m/s from the mean
  // A perfect line cannot be improved: the search keeps the span radius.
  EXPECT_EQ(estimate->GetFirstAngleCorrelation(), -1.0);
  EXPECT_EQ(estimate->GetBestRadius(), kSpanRadius);
  EXPECT_TRUE(estimate->GetCalculationLines().IsEmpty());
  EXPECT_TRUE(ShownMessageBoxes().empty()) << BoxText(0);

  // With "windcalc" each trial radius leaves a line: 96 down, then 104 up, neither better. (A
  // span from the first fix has no fix before it to recompute its first centre with.)
  for (LONG row = 0; row < 2; ++row) track->GetAnalysis().SetWordAt(row, kFlags, 0);
  Span(2, 8, 6.2 / 6);
  track->GetAnalysis().SetFloatAt(8, kTurn, 0.2f);
  FFlagOption("REPORTS,Analysis,0,windcalc").Set(TRUE);
  const auto traced = Estimate(2);
  FFlagOption("REPORTS,Analysis,0,windcalc").Set(FALSE);
  ASSERT_EQ(traced->GetCalculationLines().GetCount(), 2);
  const auto words = [](const CString& line) {
    std::istringstream in(line.GetString());
    return std::vector<std::string>(std::istream_iterator<std::string>(in), std::istream_iterator<std::string>());
  };
  // Start fix, rows, span radius, correlation so far, trial radius, its correlation.
  const std::vector<std::string> first = words(traced->GetCalculationLines().GetHead());
  ASSERT_EQ(first.size(), 6u);
  EXPECT_EQ(first[0], "000003");
  EXPECT_EQ(first[1], "7");
  EXPECT_EQ(first[2], "100");
  EXPECT_EQ(first[3], "1.000");
  EXPECT_EQ(first[4], "96");
  EXPECT_EQ(words(traced->GetCalculationLines().GetTail())[4], "104");
}

TEST_F(WindEstimateRowsTest, AnEvenDriftKeepsOneFitToTheEndOfTheSpan) {
  Drift(-2, 1);
  Span(0, 15, 1.1);
  const auto first = Estimate(0);
  ASSERT_EQ(first->GetFlags(), kWindDirectionFound | kWindSpeedFound);
  EXPECT_EQ(first->GetRowRange().GetHighInt(), 15);  // the fit keeps growing to the span's end
  EXPECT_NEAR(first->GetMagnitude(), std::sqrt(5.0), 1e-9);
  const auto later = Estimate(8);  // a start inside the span
  EXPECT_EQ(later->GetRowRange().GetLowInt(), 8);
}

TEST_F(WindEstimateRowsTest, CentresThatStayWithinAQuarterOfTheRadiusForTwoTurnsAreCalmAir) {
  // Centres on a small circle of 5 m: no line, but no drift either.
  for (LONG row = 0; row < kRows; ++row) Centre(row, 500 + 5 * std::cos(row), 500 + 5 * std::sin(row));
  Span(0, 13, 1.0);
  const auto estimate = Estimate(0);
  EXPECT_TRUE(estimate->GetFlags() & kWindCalm);
  EXPECT_FALSE(estimate->GetFlags() & kWindSpeedFound);
  EXPECT_EQ(estimate->GetMagnitude(), 0);
  EXPECT_EQ(estimate->GetZeroWindThreshold(), 25);
  EXPECT_LE(estimate->GetSpread(), 10);
  EXPECT_EQ(estimate->GetRowRange().GetLowInt(), 0);
  EXPECT_EQ(estimate->GetRowRange().GetHighInt(), 13);
  EXPECT_EQ(estimate->GetWeight(0), 13);

  // Too few turns for calm air: 12 radians.
  Span(0, 11, 1.0);
  track->GetAnalysis().SetWordAt(12, kFlags, 0);
  EXPECT_FALSE(Estimate(0)->GetFlags() & kWindCalm);
}

}  // namespace
