// A result's symbol on the screen and when printed: printing doubles every size and turns y
// upwards, so the climb's bar still stands on the bottom of its box.
#include "analysis/thermal_result.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "analysis/drifting_circles_test_support.h"
#include "analysis/thermal_flight_test_support.h"
#include "flight/flight_range.h"
#include "flight/test_flights.h"
#include "foundation/decimal.h"
#include "foundation/rect.h"
#include "geo/grid_circle.h"
#include "graphics/graphics_test_support.h"
#include "platform/gdi/recording_dc.h"
#include "ui/box_report_sink.h"
#include "ui/status_bar_progress.h"

namespace {

// The x of each vertical grid line: MoveToEx(x, y) then LineTo(x, y') with y != y'.
std::vector<LONG> GridColumns(CDC& dc) {
  std::vector<LONG> columns;
  const auto calls = graphics_testing::CallsNamed(dc, {"MoveToEx", "LineTo"});
  for (size_t i = 0; i + 1 < calls.size(); i += 2) {
    int x0 = 0, y0 = 0, x1 = 0, y1 = 0;
    if (std::sscanf(calls[i].c_str(), "MoveToEx(%d, %d)", &x0, &y0) == 2 &&
        std::sscanf(calls[i + 1].c_str(), "LineTo(%d, %d)", &x1, &y1) == 2 && x0 == x1 && y0 != y1)
      columns.push_back(x0);
  }
  return columns;
}

bool Called(CDC& dc, const std::string& prefix) {
  for (const std::string& line : platform::gdi::RecordedLines(dc))
    if (line.rfind(prefix, 0) == 0) return true;
  return false;
}

TEST(ThermalResultSymbol, PrintingDoublesTheSizesAndKeepsTheBarOnTheBottom) {
  std::unique_ptr<CFlight> flight(thermal_testing::MakeThermalFlight(false));
  const FThermalResult* climb = thermal_testing::ClimbOf(flight.get());
  ASSERT_NE(climb, nullptr);
  const struct {
    int mode;
    FRect box;
    LONG spacing;
    const char *baseLine, *bar;
  } cases[] = {
      // Inside the 1-pixel edge and the climb's own margin: a bar of the least size, 4.
      {MM_TEXT, FRect(10, 10, 40, 40), 2, "MoveToEx(12, 36)", "FillRect(23, 33, 27, 37,"},
      // y grows upwards: the box's top is its larger y; edge, margin and bar all doubled.
      {MM_LOMETRIC, FRect(10, -10, 40, -40), 4, "MoveToEx(14, -32)", "FillRect(21, -26, 29, -34,"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.mode);
    CRecordingDC dc(200, 200);
    dc.SetMapMode(c.mode);
    climb->DrawSymbol(&dc, c.box, FALSE, 2);
    const std::vector<LONG> columns = GridColumns(dc);
    ASSERT_GE(columns.size(), 2u);
    EXPECT_EQ(columns[1] - columns[0], c.spacing);
    EXPECT_TRUE(Called(dc, c.baseLine));
    EXPECT_TRUE(Called(dc, c.bar));
    if (HasFailure()) {
      for (const std::string& line : platform::gdi::RecordedLines(dc)) ADD_FAILURE() << line;
    }
  }
}

constexpr COLORREF kClimbColour = RGB(0xA0, 0x20, 0x00);

// The same climb on the screen (left) and printed with y upwards (right, a box twice the size):
// in both the bar stands on the box's bottom edge, below its middle.
TEST(ThermalResultSymbol, APrintedClimbLooksLikeTheScreensTwiceTheSize) {
  std::unique_ptr<CFlight> flight(thermal_testing::MakeThermalFlight(false));
  const FThermalResult* climb = thermal_testing::ClimbOf(flight.get());
  ASSERT_NE(climb, nullptr);
  graphics_testing::ColourDC paper(160, 80);
  climb->DrawSymbol(paper.dc, FRect(10, 25, 40, 55), FALSE, 2);
  paper.dc->SetMapMode(MM_ANISOTROPIC);
  paper.dc->SetWindowExt(1, 1);
  paper.dc->SetViewportExt(1, -1);
  paper.dc->SetViewportOrg(80, 80);
  climb->DrawSymbol(paper.dc, FRect(10, 70, 70, 10), FALSE, 2);
  paper.dc->SetMapMode(MM_TEXT);
  if (const char* folder = std::getenv("SKORVELAN_SAVE_PNG"))
    paper.image.image.save((std::string(folder) + "/printed_climb.png").c_str());
  // Screen box rows 25-55, its bar rows 48-52; printed box rows 10-70, its bar rows 56-64.
  const struct {
    int x, bottom, top;
  } boxes[] = {{25, 50, 30}, {120, 60, 20}};
  for (const auto& box : boxes) {
    EXPECT_EQ(paper.image.At(box.x, box.bottom), kClimbColour) << box.x;
    EXPECT_NE(paper.image.At(box.x, box.top), kClimbColour) << box.x;
  }
}

// A printed row hands the result the whole row: the climb's ruled box stands 6 in from the row's
// top-left, 66 wide, filled grey although its top lies above its bottom.
TEST(ThermalResultSymbol, APrintedRowDrawsTheBoxDoubledWithItsFill) {
  std::unique_ptr<CFlight> flight(thermal_testing::MakeThermalFlight(false));
  FThermalResult* climb = const_cast<FThermalResult*>(thermal_testing::ClimbOf(flight.get()));
  ASSERT_NE(climb, nullptr);
  graphics_testing::ColourDC paper(300, 100);
  paper.dc->SetMapMode(MM_ANISOTROPIC);
  paper.dc->SetWindowExt(1, 1);
  paper.dc->SetViewportExt(1, -1);
  paper.dc->SetViewportOrg(0, 100);
  climb->DrawRowSymbol(paper.dc, RECT{0, 100, 300, 0});
  paper.dc->SetMapMode(MM_TEXT);
  // The box spans x 6 to 72 and logical y 94 down to 28 (device rows 6 to 72); its edge is 4.
  EXPECT_EQ(paper.image.At(12, 50), RGB(192, 192, 192)) << "the box's fill";
  EXPECT_EQ(paper.image.At(7, 50), RGB(128, 128, 128)) << "the box's edge";
  EXPECT_EQ(paper.image.At(3, 50), RGB(255, 255, 255)) << "left of the box";
  EXPECT_EQ(paper.image.At(12, 80), RGB(255, 255, 255)) << "below the box";
}

// The gain and rate of a range as its end fixes give them; a one-fix range climbs at 0 and has
// no measure per time; a climb outside an analysis that asks for wind has empty wind cells; a
// glide off the task has its straight distance and nothing under speed and air figures.
class ThermalResultFigures : public FlightTest {};

TEST_F(ThermalResultFigures, GainAndRateComeFromTheRangesEndFixes) {
  // Eleven fixes 10 s apart, 30 m higher each: fixes 2 to 8 gain 180 m in 60 s.
  auto flight = std::make_unique<CFlight>();
  for (LONG i = 0; i < 11; ++i) ASSERT_TRUE(flight->AddFix(MakeFix(*flight, 36000 + 10 * i, 500 + 30.0 * i)).stored);
  const double gain = 180, rate = 3;
  const FThermalResult climb(flight.get(), FIndexRange(2, 8), kResultClimb);
  const FThermalResult single(flight.get(), FIndexRange(4, 4), kResultGlide);
  const FThermalResult glide(flight.get(), FIndexRange(2, 8), kResultGlide);
  const double straight = FFlightRange(2, 8, flight.get()).GetStraightDistance();
  const struct {
    const FThermalResult* result;
    int code;
    double value;
    LONG state;
  } cases[] = {{&climb, kResultColumnGain, gain, 0},         {&climb, kResultColumnClimbRate, rate, 0},
               {&single, kResultColumnGain, 0, 0},           {&single, kResultColumnClimbRate, 0, 0},
               {&climb, kResultColumnWindSpeed, 0, -1},      {&climb, kResultColumnWindDirection, 0, -1},
               {&glide, kResultColumnWindSpeed, 0, -2},      {&climb, 1066, 0, -2},
               {&glide, kResultColumnDistance, straight, 0}, {&glide, kResultColumnSpeed, 0, -2},
               {&glide, kResultColumnAirDistance, 0, -2},    {&glide, kResultColumnAirSpeed, 0, -2},
               {&climb, kResultColumnDistance, 0, -2}};
  for (const auto& c : cases) {
    const std::unique_ptr<FDecimal> value(c.result->MakeValue(c.code));
    if (c.state == 0) {
      EXPECT_NEAR(value->GetValue(), c.value, 1e-9) << c.code;
    }
    EXPECT_EQ(value->GetState(), c.state) << c.code;
  }
  EXPECT_EQ(single.GetMeasurePerTime(), -1);
  EXPECT_EQ(climb.GetCoreGain(), 0);
  EXPECT_EQ(climb.GetCoreSeconds(), 0);
}

// The launch (fixes 1-5) covers 4 steps of 111.195 m and the glide (15-25) 10; the climb and
// the engine run add nothing: 14 x 111.195 m.
TEST_F(ThermalResultFigures, TheDistanceFlownAddsTheLaunchAndTheGlides) {
  std::unique_ptr<CFlight> flight(thermal_testing::MakeThermalFlightNorthward());
  const auto* analysis = static_cast<const FThermalAnalysis*>(flight->GetThermalAnalysesList()->GetHeadOrNull());
  ASSERT_NE(analysis, nullptr);
  EXPECT_NEAR(analysis->GetDistanceFlown(), 1556.73, 0.5);
}

// Circles of 100 m drifting east at 5 m/s, a turn every 25 s: each circle sits about the
// drifted centre of the turn it takes, wide enough for the drift, and only climbs have them.
TEST_F(ThermalResultFigures, ClimbCirclesSitOnTheDriftingTurns) {
  auto flight = std::make_unique<CFlight>();
  const LONG fixes = FlyDriftingCircles(*flight);
  flight->GetSummary()->SetFlyingRange(1, fixes);
  ASSERT_EQ(flight->RunTrackAnalysis(BoxReportSink(), StatusBarProgress()), 1);
  const FThermalResult climb(flight.get(), FIndexRange(1, kDriftingSeconds), kResultClimb);
  const FIndexRange all(1, static_cast<DWORD>(fixes));
  const struct {
    FGridCircle circle;
    double x;  // the drifted centre at the turn's middle
  } cases[] = {{climb.GetEntryCircle(all), 1000 + 5 * 12.5},
               {climb.GetMiddleCircle(all), 1000 + 5 * 89.5},
               {climb.GetExitCircle(all), 1000 + 5 * 166.5}};
  for (const auto& c : cases) {
    EXPECT_NEAR(c.circle.GetCentre().GetX(), c.x, 60) << c.x;
    EXPECT_NEAR(c.circle.GetCentre().GetY(), 1000, 40) << c.x;
    EXPECT_GE(c.circle.GetRadius(), 100) << c.x;
    EXPECT_LE(c.circle.GetRadius(), 250) << c.x;
  }
  const FThermalResult glide(flight.get(), FIndexRange(1, kDriftingSeconds), kResultGlide);
  for (const FGridCircle& none : {glide.GetMiddleCircle(all), climb.GetMiddleCircle(FIndexRange(kDriftingSeconds + 2, fixes))})
    EXPECT_LT(none.GetRadius(), 0);
}

}  // namespace
