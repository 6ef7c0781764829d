// The track analysis of a synthetic flight: two clockwise circles, then a straight glide.
#include <cmath>
#include <memory>

#include "analysis/track_analysis.h"
#include "analysis/track_analysis_test_support.h"
#include "flight/fix_cursor.h"
#include "flight/test_flights.h"
#include "geo/geometry_constants.h"
#include "ui/box_report_sink.h"
#include "ui/status_bar_progress.h"

namespace {

using platform::testing::ShownMessageBoxes;

constexpr double kRadius = 100;
constexpr double kOmega = kTwoPi / 30;  // one turn in 30 s
constexpr int kCirclingFixes = 60;      // every 2 s: four turns
constexpr int kGlideFixes = 70;         // every 2 s, 40 m east

class TrackAnalysisTest : public FlightTest {
 protected:
  void SetUp() override {
    FlightTest::SetUp();
    owner = std::make_unique<CFlight>();  // after the application: its block size comes from it
    flight = owner.get();
    for (int i = 0; i < kCirclingFixes; ++i) {
      const double angle = -kOmega * 2 * i;  // clockwise
      Add(2 * i, 1000 + kRadius * std::cos(angle), 1000 + kRadius * std::sin(angle));
    }
    const FGridPoint last = FFixCursor(flight, kCirclingFixes).GetGridPoint();
    for (int i = 1; i <= kGlideFixes; ++i) Add(2 * (kCirclingFixes - 1 + i), last.GetX() + 40 * i, last.GetY());
  }
  void Add(LONG seconds, double x, double y) { ASSERT_TRUE(flight->AddFix(MakeGridFix(*flight, 36000 + seconds, x, y)).stored); }
  LONG Fixes() const { return kCirclingFixes + kGlideFixes; }

  std::unique_ptr<CFlight> owner;
  CFlight* flight = nullptr;
};

TEST_F(TrackAnalysisTest, CirclingRowsTurnRightAtTheCirclesRateAndTheAnalysisIsComplete) {
  FTrackAnalysis analysis(FFlightRange(1, static_cast<DWORD>(Fixes()), flight));
  EXPECT_EQ(analysis.GetTour().GetDisplayName(), "tour");
  analysis.Analyse(10, 35.0, 30.0, 0.25, BoxReportSink(), StatusBarProgress());
  EXPECT_TRUE(analysis.TestFlags(kTrackAnalysisComplete, FALSE));
  EXPECT_EQ(analysis.GetCalculation().GetRowCount(), 0);  // the working array is released
  EXPECT_EQ(analysis.GetAnalysis().GetDisplayName(), "Analysis");  // named when allocated
  const FStructureArray& rows = analysis.GetAnalysis();
  ASSERT_EQ(rows.GetRowCount(), Fixes());
  // Row 0 is its own previous fix: no direction.
  EXPECT_EQ(rows.GetWord(0, kPass1Flags) & (kTurnRawRight | kTurnRawLeft), 0);
  for (LONG row = 1; row < kCirclingFixes - 1; ++row) {
    EXPECT_EQ(rows.GetWord(row, kPass1Flags) & 0x000F, kTurnRawRight | kTurnRight) << row;
    // Grid positions are stored to the metre: a few percent on a 100 m circle.
    EXPECT_NEAR(rows.GetFloat(row, kPass1Rate), kOmega, 0.02) << row;
    EXPECT_NEAR(rows.GetFloat(row, kPass1Angle), kOmega * 2, 0.04) << row;
    EXPECT_EQ(analysis.GetTurnRate(static_cast<int>(row)), rows.GetFloat(row, kPass2Rate)) << row;
  }
  // On the glide the track does not turn; the last row, with no later fix, is never turned.
  for (LONG row : {LONG{kCirclingFixes + 10}, Fixes() - 1}) {
    EXPECT_EQ(rows.GetFloat(row, kPass1Angle), 0) << row;
    EXPECT_EQ(rows.GetFloat(row, kPass1Rate), 0) << row;
  }
  EXPECT_EQ(rows.GetWord(Fixes() - 1, kPass1Flags) & (kTurnRawRight | kTurnRawLeft), 0);
  EXPECT_EQ(analysis.GetFixIndex(3), 4u);
  EXPECT_EQ(analysis.GetRow(4), 3);
  EXPECT_EQ(analysis.GetRow(static_cast<DWORD>(Fixes()) + 1), -1);
  EXPECT_TRUE(ShownMessageBoxes().empty());

  // A complete analysis is kept: the flight does not run it again.
  auto kept = std::make_unique<FTrackAnalysis>(analysis.GetRange());
  kept->SetFlags(analysis.GetFlags());
  FTrackAnalysis* address = kept.get();
  flight->SetTrackAnalysis(std::move(kept));
  EXPECT_EQ(flight->RunTrackAnalysis(BoxReportSink(), StatusBarProgress()), 1);
  EXPECT_EQ(flight->GetTrackAnalysis(), address);
}

TEST_F(TrackAnalysisTest, TheInterpolationFollowsTheCircleAndJoinsEveryFixOnce) {
  FTrackAnalysis analysis(FFlightRange(1, static_cast<DWORD>(Fixes()), flight));
  analysis.Analyse(10, 35.0, 30.0, 0.25, BoxReportSink(), StatusBarProgress());
  const std::vector<FGridPolyline> lines = InterpolationCopies(analysis);
  ASSERT_EQ(static_cast<LONG>(lines.size()), Fixes());
  const FStructureArray& rows = analysis.GetAnalysis();
  // While circling, the point between two fixes lies on the circle, not on the chord (97.8 m).
  for (LONG row = 2; row < kCirclingFixes - 3; ++row) {
    ASSERT_EQ(lines[static_cast<size_t>(row)].GetCount(), 2) << row;
    const FDecPoint mid = lines[static_cast<size_t>(row)].GetAt(1);
    EXPECT_NEAR(std::hypot(mid.GetX() - 1000, mid.GetY() - 1000), kRadius, 0.5) << row;
    EXPECT_TRUE(rows.GetWord(row, kPass1Flags) & kCurveArcBlend) << row;
  }
  // On the glide: straight, two one-second steps with the next fix left out.
  const LONG glide = kCirclingFixes + 20;
  EXPECT_TRUE(rows.GetWord(glide, kPass1Flags) & kCurveStraight);
  ASSERT_EQ(lines[static_cast<size_t>(glide)].GetCount(), 2);
  EXPECT_NEAR(lines[static_cast<size_t>(glide)].GetAt(1).GetX() - lines[static_cast<size_t>(glide)].GetAt(0).GetX(), 20, 1e-9);
  // Joined, the polylines hold every fix once, in order.
  FFixCursor fix(flight, 1);
  for (const FGridPolyline& line : lines) {
    EXPECT_EQ(line.GetAt(0), fix.GetGridPoint()) << fix.GetRecordNumber();
    fix.Next();
  }
  EXPECT_EQ(lines.back().GetCount(), 1);
}

TEST_F(TrackAnalysisTest, TheTourAveragesTwoMinutesAroundEachFix) {
  FTrackAnalysis analysis(FFlightRange(1, static_cast<DWORD>(Fixes()), flight));
  analysis.Analyse(10, 35.0, 30.0, 0.25, BoxReportSink(), StatusBarProgress());
  const FStructureArray& tour = analysis.GetTour();
  ASSERT_EQ(tour.GetRowCount(), Fixes());
  // A minute into the glide and more before its end the window is symmetric: the tour point
  // is the fix's own.
  const LONG row = kCirclingFixes + 35;
  const FGridPoint point = tour.GetGridPoint(row, kTourPoint);
  const FGridPoint fix = FFixCursor(flight, row + 1).GetGridPoint();
  EXPECT_NEAR(point.GetX(), fix.GetX(), 1e-6);
  EXPECT_NEAR(point.GetY(), fix.GetY(), 1e-6);
  EXPECT_NEAR(tour.GetDecimal(row, kTourAltitude), 500, 1e-9);
  // While circling the tour sits near the circle's centre.
  const FGridPoint circling = tour.GetGridPoint(kCirclingFixes / 2, kTourPoint);
  EXPECT_LT(std::hypot(circling.GetX() - 1000, circling.GetY() - 1000), 0.1 * kRadius);
}

TEST_F(TrackAnalysisTest, OneFixAndNoFlightAreHandled) {
  FTrackAnalysis single(FFlightRange(5, 5, flight));
  single.Analyse(10, 35.0, 30.0, 0.25, BoxReportSink(), StatusBarProgress());
  ASSERT_EQ(single.GetInterpolations().GetCount(), 1);
  EXPECT_EQ(InterpolationCopies(single)[0].GetCount(), 1);
  EXPECT_TRUE(single.TestFlags(kTrackAnalysisComplete, FALSE));
  EXPECT_TRUE(ShownMessageBoxes().empty());

  FTrackAnalysis none(FFlightRange(1, 5, nullptr));
  EXPECT_EQ(none.Analyse(10, 35.0, 30.0, 0.25, BoxReportSink(), StatusBarProgress()), 0);
  EXPECT_NE(BoxText(0).find("TrkAnlys:Anlys:E001"), std::string::npos) << BoxText(0);
  EXPECT_EQ(none.GetFlags(), 0u);
}

}  // namespace

// A figure of eight (a right-hand circle, then a left-hand one touching it), a gentle turn of
// 8 km radius, and a 2.5 km jump between two fixes: S-curves, straight lines and the far mark.
class InterpolationCasesTest : public FlightTest {
 protected:
  void SetUp() override {
    FlightTest::SetUp();
    owner = std::make_unique<CFlight>();
    LONG t = 0;
    const double omega = kTwoPi / 30;
    for (int i = 0; i < 10; ++i, t += 3) Add(t, 1000 + 100 * std::cos(-omega * t), 1000 + 100 * std::sin(-omega * t));
    // The left-hand circle about (1200, 1000) starts where the right-hand one ends, at (1100, 1000).
    for (int i = 0; i < 10; ++i, t += 3) {
      const double angle = kPi + omega * (t - 30);
      Add(t, 1200 + 100 * std::cos(angle), 1000 + 100 * std::sin(angle));
    }
    const FGridPoint end = FFixCursor(owner.get(), 20).GetGridPoint();
    for (int i = 1; i <= 10; ++i, t += 2) {  // 8 km radius: 300 m every 2 s
      const double angle = -kHalfPi + 300.0 * i / 8000;
      Add(t, end.GetX() + 8000 * std::cos(angle), end.GetY() + 8000 + 8000 * std::sin(angle));
    }
    const FGridPoint last = FFixCursor(owner.get(), 30).GetGridPoint();
    Add(t + 60, last.GetX() + 2500, last.GetY());
    Add(t + 61, last.GetX() + 2525, last.GetY());
    fixes = 32;
  }
  void Add(LONG seconds, double x, double y) {
    ASSERT_TRUE(owner->AddFix(MakeGridFix(*owner, 36000 + seconds, x, y)).stored);
  }
  std::unique_ptr<CFlight> owner;
  LONG fixes = 0;
};

TEST_F(InterpolationCasesTest, OppositeTurnsMakeSCurvesAndGentleOrFarPairsAreStraight) {
  FTrackAnalysis analysis(FFlightRange(1, static_cast<DWORD>(fixes), owner.get()));
  analysis.Analyse(10, 35.0, 30.0, 0.25, BoxReportSink(), StatusBarProgress());
  const FStructureArray& rows = analysis.GetAnalysis();
  const std::vector<FGridPolyline> lines = InterpolationCopies(analysis);
  ASSERT_EQ(static_cast<LONG>(lines.size()), fixes);
  int sCurves = 0;
  for (LONG row = 0; row + 1 < fixes; ++row) {
    const WORD flags = rows.GetWord(row, kPass1Flags);
    const LONG gap = FFixCursor(owner.get(), row + 2).SecondsSince(FFixCursor(owner.get(), row + 1));
    // Every pair keeps its gap's points, the to-fix end left out (one point for a 1 s gap).
    EXPECT_EQ(lines[static_cast<size_t>(row)].GetCount(), std::max<LONG>(gap, 1)) << row;
    // It starts at its fix (a curve's first point to within rounding).
    const FGridPoint fix = FFixCursor(owner.get(), row + 1).GetGridPoint();
    EXPECT_NEAR(lines[static_cast<size_t>(row)].GetAt(0).GetX(), fix.GetX(), 1e-6) << row;
    EXPECT_NEAR(lines[static_cast<size_t>(row)].GetAt(0).GetY(), fix.GetY(), 1e-6) << row;
    if ((flags & kCurveSBend) && !(flags & kCurveStraight)) {
      ++sCurves;
      // Opposite classified directions, and the curve stays near both circles.
      const WORD next = rows.GetWord(row + 1, kPass1Flags);
      EXPECT_TRUE(((flags & kTurnRight) && (next & kTurnLeft)) || ((flags & kTurnLeft) && (next & kTurnRight))) << row;
    }
  }
  EXPECT_GE(sCurves, 1);
  // Within the 8 km turn pairs are joined straight, never along their circles (the turn's last
  // fix, before the jump, turns tightly).
  for (LONG row = 21; row < 28; ++row) {
    EXPECT_TRUE(rows.GetWord(row, kPass1Flags) & kCurveStraight) << row;
    EXPECT_FALSE(rows.GetWord(row, kPass1Flags) & (kCurveArcBlend | kCurveSBend)) << row;
  }
  // The 2.5 km jump: straight and marked far; the 1 s pair after it holds its fix alone.
  EXPECT_EQ(rows.GetWord(29, kPass1Flags) & 0xF000, kCurveFar | kCurveStraight);
  EXPECT_EQ(lines[30].GetCount(), 1);
  EXPECT_EQ(rows.GetWord(30, kPass1Flags) & 0xF000, kCurveStraight);
  EXPECT_TRUE(ShownMessageBoxes().empty()) << BoxText(0);
}
