// The result summaries of a flight flown north along a three-point task: a climb split at the
// turn point counts in both legs, the stretches before the start and after the finish are off
// the task, glides on the task take their distance along the leg, and without wind every air
// distance is empty. The symbols are drawn and read back.
#include "analysis/result_summary.h"

#include <cmath>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "analysis/flight_summary.h"
#include "analysis/igc_test_fixes.h"
#include "analysis/performance.h"
#include "analysis/performance_test_support.h"
#include "analysis/thermal_analysis.h"
#include "analysis/thermal_analysis_listbox.h"
#include "flight/flight.h"
#include "flight/flight_range.h"
#include "flight/test_flights.h"
#include "foundation/colour_list.h"
#include "foundation/decimal.h"
#include "foundation/rect.h"
#include "graphics/graphics_test_support.h"
#include "platform/testing/modal_script.h"
#include "platform/testing/window_snapshot.h"
#include "platform/win/painting.h"
#include "platform/win/system_metrics.h"
#include "tasks/current_task.h"
#include "tasks/task.h"
#include "ui/box_report_sink.h"
#include "ui/dialog_test_support.h"
#include "ui/status_bar_progress.h"

namespace {

const LocalPlane kNorthPlane{52, -1};
constexpr int kLegFixes = 37;
// Start, turn point and finish at fixes 3, 11 and 31.
constexpr LONG kLegStart = 3, kLegTurn = 11, kLegFinish = 31;

double Latitude(int fix) { return 52 + 0.001 * (fix - 1); }

// Great-circle metres on a sphere of 6371 km along the meridian -1.
double Along(double fromLatitude, double toLatitude) { return 6371000 * std::fabs(toLatitude - fromLatitude) * M_PI / 180; }

class ResultSummaries : public performance_test::PerformanceTest {
 protected:
  void SetUp() override {
    PerformanceTest::SetUp();
    // Made on a flight without fixes: no results of its own.
    analysis_ = new FThermalAnalysis(flight_.get(), GetCurrentTask(), BoxReportSink(), StatusBarProgress());
    // Level to fix 5, climbing 10 m a fix to fix 15, then sinking 3 m a fix; 10 s apart.
    for (int i = 1; i <= kLegFixes; ++i) {
      const double altitude = i <= 5 ? 500 : i <= 15 ? 500 + 10.0 * (i - 5) : 600 - 3.0 * (i - 15);
      auto fix = MakeFix(*flight_, 36000 + 10 * (i - 1), altitude, Latitude(i), -1);
      fix->SetGridPoint(kNorthPlane.ToGrid(Latitude(i), -1));
      ASSERT_TRUE(flight_->AddFix(std::move(fix)).stored);
    }
    document_.task = std::make_unique<FTask>(0, 1);
    for (LONG fix : {kLegStart, kLegTurn, kLegFinish}) ASSERT_TRUE(document_.task->AppendPoint(FGeoPoint(Latitude(fix), -1)));
    flight_->GetThermalAnalysesList()->AddHeadAlways(analysis_);
    flight_->GetSummary()->SetFlyingRange(1, kLegFixes);
    auto* performance = new FPerformance(flight_.get());
    performance->SetAchievingFixes({kLegStart, kLegTurn, kLegFinish});
    performance->CalculateAchievement(document_.task.get());
    flight_->GetPerformanceList()->AddHeadAlways(performance);
    analysis_->ConstructResult(FIndexRange(1, 5), kResultLaunch);
    analysis_->ConstructResult(FIndexRange(5, 15), kResultClimb);
    analysis_->ConstructResult(FIndexRange(15, kLegFixes), kResultGlide);
  }
  void TearDown() override {
    performance_.reset();
    flight_.reset();
    PerformanceTest::TearDown();
  }
  static double Figure(const FThermalResult& result, int code, LONG* state = nullptr) {
    const std::unique_ptr<FDecimal> value(result.MakeValue(code));
    if (state) *state = value->GetState();
    return value->GetState() == 0 ? value->GetValue() : -1;
  }

  FThermalAnalysis* analysis_ = nullptr;
};

TEST_F(ResultSummaries, AddUpTheClimbsOfEachLegAndTellOnAndOffTheTask) {
  // The launch, the climb and the glide are each cut at a task point.
  ASSERT_EQ(analysis_->GetResultCount(), 6);
  EXPECT_EQ(analysis_->GetResult(2)->GetRange().GetHigh(), static_cast<DWORD>(kLegTurn));
  EXPECT_EQ(analysis_->GetResult(3)->GetRange().GetLow(), static_cast<DWORD>(kLegTurn));

  const FLegResultSummary before(analysis_, FIndexRange(1, kLegStart));
  const FLegResultSummary first(analysis_, FIndexRange(kLegStart, kLegTurn));
  const FLegResultSummary second(analysis_, FIndexRange(kLegTurn, kLegFinish));
  const FLegResultSummary after(analysis_, FIndexRange(kLegFinish, kLegFixes));
  // Each leg has its part of the climb: 60 m in 60 s, 40 m in 40 s.
  EXPECT_EQ(first.GetClimbGain(), 60);
  EXPECT_EQ(first.GetClimbSeconds(), 60);
  EXPECT_EQ(second.GetClimbGain(), 40);
  EXPECT_EQ(second.GetClimbSeconds(), 40);
  const struct {
    const FLegResultSummary* leg;
    char letter;
    double distance;  // -1: undefined
  } legs[] = {{&before, '-', -1},
              {&first, 'L', Along(Latitude(kLegStart), Latitude(kLegTurn))},
              {&second, 'L', Along(Latitude(kLegTurn), Latitude(kLegFinish))},
              {&after, '-', -1}};
  for (const auto& c : legs) {
    EXPECT_EQ(c.leg->GetTypeLetter(), c.letter);
    EXPECT_EQ(c.leg->GetListLevel(), 0);
    if (c.distance < 0) {
      LONG state = 0;
      Figure(*c.leg, kResultColumnDistance, &state);
      EXPECT_EQ(state, -2) << c.letter;
      EXPECT_EQ(c.leg->GetMeasure(), -1);
    } else {
      EXPECT_NEAR(Figure(*c.leg, kResultColumnDistance), c.distance, 0.006 * c.distance);
      const int seconds = FFlightRange(c.leg->GetRange().GetLow(), c.leg->GetRange().GetHigh(), flight_.get()).GetSeconds();
      EXPECT_NEAR(Figure(*c.leg, kResultColumnSpeed), Figure(*c.leg, kResultColumnDistance) / seconds, 1e-9);
      // No wind analysed: the air distance is 0, an empty cell.
      LONG state = 0;
      Figure(*c.leg, kResultColumnAirDistance, &state);
      EXPECT_EQ(state, -1);
      EXPECT_EQ(c.leg->GetMeasure(), 0);
    }
  }
  // A stretch without climbs: no gain, no climbing time, and 0 % of its time.
  EXPECT_EQ(Figure(after, kResultColumnGain), 0);
  EXPECT_EQ(Figure(after, kResultColumnClimbRate), 0);
  EXPECT_EQ(after.GetTime(kResultColumnDuration).GetSeconds(), 0);
  EXPECT_EQ(after.GetTime(kResultColumnDuration).GetText(), "0%");
  EXPECT_EQ(first.GetTime(kResultColumnDuration).GetText(), "75%");  // 60 of 80 s

  // The glide on the second leg: the task distance it covered, at its task speed.
  const FThermalResult* glide = analysis_->GetResult(4);
  ASSERT_EQ(glide->GetKind(), kResultGlide);
  ASSERT_EQ(glide->GetRange().GetLow(), 15u);
  ASSERT_EQ(glide->GetRange().GetHigh(), static_cast<DWORD>(kLegFinish));
  const double covered = Along(Latitude(15), Latitude(kLegFinish));
  EXPECT_NEAR(Figure(*glide, kResultColumnDistance), covered, 0.006 * covered);
  EXPECT_NEAR(Figure(*glide, kResultColumnSpeed), Figure(*glide, kResultColumnDistance) / 160, 1e-9);
  LONG air = 0;
  Figure(*glide, kResultColumnAirDistance, &air);
  EXPECT_EQ(air, -1) << "on the task without wind: an empty cell";
  // After the finish the glide is off the task: straight distance, no speed.
  const FThermalResult* last = analysis_->GetResult(5);
  LONG speed = 0;
  Figure(*last, kResultColumnSpeed, &speed);
  EXPECT_EQ(speed, -2);
  EXPECT_NEAR(Figure(*last, kResultColumnDistance), Along(Latitude(kLegFinish), Latitude(kLegFixes)),
              0.006 * Along(Latitude(kLegFinish), Latitude(kLegFixes)));
}

TEST_F(ResultSummaries, TheAnalysisBuildsTheLegsAndTaskOfItsPerformance) {
  const FThermalAnalysis analysis(flight_.get(), GetCurrentTask(), BoxReportSink(), StatusBarProgress());
  ASSERT_EQ(analysis.GetLegSummaryCount(), 4);
  const FIndexRange ranges[] = {{1, kLegStart}, {kLegStart, kLegTurn}, {kLegTurn, kLegFinish}, {kLegFinish, kLegFixes}};
  std::string letters;
  for (int i = 0; i < 4; ++i) {
    EXPECT_EQ(analysis.GetLegSummary(i)->GetRange().GetLow(), ranges[i].GetLow()) << i;
    EXPECT_EQ(analysis.GetLegSummary(i)->GetRange().GetHigh(), ranges[i].GetHigh()) << i;
    letters += analysis.GetLegSummary(i)->GetTypeLetter();
  }
  EXPECT_EQ(letters, "-LL-");
  ASSERT_NE(analysis.GetTaskSummary(), nullptr);
  EXPECT_EQ(analysis.GetTaskSummary()->GetTypeLetter(), 'T');
  EXPECT_EQ(analysis.GetTaskSummary()->GetRange().GetLow(), static_cast<DWORD>(kLegStart));
  EXPECT_EQ(analysis.GetTaskSummary()->GetRange().GetHigh(), static_cast<DWORD>(kLegFinish));
  EXPECT_NEAR(Figure(*analysis.GetTaskSummary(), kResultColumnDistance), document_.task->GetDistance(), 1e-6);
  // No track analysis, so no wind: the task's air distance is 0.
  EXPECT_FALSE(analysis.HasWind());
  EXPECT_EQ(analysis.GetWind().GetMagnitude(), 0);
  EXPECT_EQ(analysis.GetTaskSummary()->GetMeasure(), 0);
  EXPECT_EQ(analysis.GetFlightSummary()->GetTypeLetter(), 'F');
  EXPECT_EQ(analysis.GetFlightSummary()->GetMeasure(), -1);
}

const char* const kThermalRows =
    "dialog\t931\t0\t0\t220\t200\tWS_POPUP|WS_CAPTION\tThermals\n"
    "control\tListBox\t10109\t5\t5\t150\t24\tWS_VISIBLE|WS_BORDER|LBS_OWNERDRAWFIXED|LBS_HASSTRINGS|LBS_NOINTEGRALHEIGHT\n";

// The Thermal List of a flight on a task: the flight, the task, then each leg with its results.
TEST_F(ResultSummaries, TheListHoldsTheTaskAndItsLegs) {
  const FThermalAnalysis analysis(flight_.get(), GetCurrentTask(), BoxReportSink(), StatusBarProgress());
  HookDialog dialog(kThermalRows);
  ASSERT_TRUE(dialog.CreateIndirect(&dialog.dialogTemplate));
  {
    FThermalAnalysisListbox list(&analysis);
    ASSERT_TRUE(list.Attach(10109, &dialog, nullptr, FALSE));
    list.Fill(0);
    std::string letters;
    for (int row = 0; row < list.GetCount(); ++row) letters += list.GetResultAt(row)->GetTypeLetter();
    EXPECT_EQ(letters, "FT-LL-");
    if (const char* folder = std::getenv("SKORVELAN_SAVE_PNG")) {
      list.SizeToRows(FRect(0, 0, 400, 400));
      ::RedrawWindow(list.m_hWnd, nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW);
      platform::testing::SaveWindowPng(list.m_hWnd, std::string(folder) + "/thermal_task_rows.png");
    }
    list.UnsubclassWindow();
  }
  dialog.DestroyWindow();
}

// The direction of each leg picks its arrow bitmap; the bitmap's key colour takes the task
// colour on the task and the flight colour off it.
TEST_F(ResultSummaries, LegsPointTheirArrowsByTheirDirection) {
  const FLegResultSummary north(analysis_, FIndexRange(kLegStart, kLegTurn));
  EXPECT_EQ(north.GetDirectionBitmap(), 1050);
  const FLegResultSummary off(analysis_, FIndexRange(1, kLegStart));
  // The task colour is the second colour of the task layer's style, mixed with grey for text.
  EXPECT_EQ(north.GetSymbolColour(FALSE), RGB(255, 255, 128));
  EXPECT_EQ(north.GetTextColour(TRUE), 0x808000u);
  graphics_testing::ColourDC paper(90, 45);
  north.DrawSymbol(paper.dc, FRect(0, 0, 41, 41), FALSE, 6);
  off.DrawSymbol(paper.dc, FRect(45, 0, 86, 41), FALSE, 6);
  if (const char* folder = std::getenv("SKORVELAN_SAVE_PNG"))
    paper.image.image.save((std::string(folder) + "/leg_symbols.png").c_str());
  // The 33-pixel bitmaps centred on the boxes: the north arrow's shaft and the cross's centre.
  EXPECT_EQ(paper.image.At(20, 30), RGB(255, 255, 128));
  EXPECT_EQ(paper.image.At(65, 20), RGB(128, 128, 128)) << "a flight without colours draws grey";
  EXPECT_EQ(paper.image.At(6, 20), RGB(192, 192, 192)) << "the bitmap's box";
  EXPECT_EQ(paper.image.At(2, 20), RGB(255, 255, 255)) << "outside the bitmap";
}

// Bitmaps 1059 and 1060: the flight's hollow triangle and the task's upside-down one in their
// colours; a selected row's drawing leaves the bitmap's grey edge showing the row below.
TEST_F(ResultSummaries, TheFlightAndTaskBitmapsTakeTheirColours) {
  const FThermalAnalysis analysis(flight_.get(), GetCurrentTask(), BoxReportSink(), StatusBarProgress());
  const FResultSummary* flight = analysis.GetFlightSummary();
  const FResultSummary* task = analysis.GetTaskSummary();
  ASSERT_TRUE(flight && task);
  constexpr COLORREF kRow = RGB(200, 0, 0);
  graphics_testing::ColourDC paper(120, 40, kRow);
  flight->DrawSymbol(paper.dc, FRect(0, 0, 33, 33), FALSE, 6);
  task->DrawSymbol(paper.dc, FRect(40, 0, 73, 33), FALSE, 6);
  task->DrawSymbol(paper.dc, FRect(80, 0, 113, 33), TRUE, 6);
  if (const char* folder = std::getenv("SKORVELAN_SAVE_PNG"))
    paper.image.image.save((std::string(folder) + "/summary_bitmaps.png").c_str());
  const COLORREF box = RGB(192, 192, 192);
  const struct {
    int x, y;
    COLORREF colour;
    const char* what;
  } points[] = {
      {16, 22, RGB(128, 128, 128), "the flight's band, grey without colours"},
      {16, 16, box, "the flight's hollow"},
      {0, 16, RGB(128, 128, 128), "the flight's edge"},
      {56, 10, RGB(255, 255, 128), "the task's band"},
      {56, 16, box, "the task's hollow"},
      {96, 10, FResultSummary::GetTaskColour(TRUE), "the selected task's band"},
      {80, 16, kRow, "a selected bitmap's edge shows the row"},
  };
  for (const auto& p : points) EXPECT_EQ(paper.image.At(p.x, p.y), p.colour) << p.what;
}

// A printed row (y upwards) draws the summaries as polygons in the square of the row's height at
// its left: the hollow triangles 8 in, the arrows and the cross 8 in.
TEST_F(ResultSummaries, PrintedRowsDrawThePolygonsAtTheirLeft) {
  const FThermalAnalysis analysis(flight_.get(), GetCurrentTask(), BoxReportSink(), StatusBarProgress());
  FResultSummary* flight = const_cast<FFlightResultSummary*>(analysis.GetFlightSummary());
  FResultSummary* task = const_cast<FTaskResultSummary*>(analysis.GetTaskSummary());
  ASSERT_TRUE(flight && task);
  FLegResultSummary north(analysis_, FIndexRange(kLegStart, kLegTurn));
  FLegResultSummary off(analysis_, FIndexRange(1, kLegStart));
  graphics_testing::ColourDC paper(200, 50);
  paper.dc->SetMapMode(MM_ANISOTROPIC);
  paper.dc->SetWindowExt(1, 1);
  paper.dc->SetViewportExt(1, -1);
  paper.dc->SetViewportOrg(0, 50);
  // Rows 40 high, side by side; each entity is handed the whole row.
  flight->DrawRowSymbol(paper.dc, RECT{0, 45, 200, 5});
  task->DrawRowSymbol(paper.dc, RECT{50, 45, 200, 5});
  north.DrawRowSymbol(paper.dc, RECT{100, 45, 200, 5});
  off.DrawRowSymbol(paper.dc, RECT{150, 45, 200, 5});
  paper.dc->SetMapMode(MM_TEXT);
  if (const char* folder = std::getenv("SKORVELAN_SAVE_PNG"))
    paper.image.image.save((std::string(folder) + "/printed_summaries.png").c_str());
  const COLORREF face = GetSysColor(COLOR_BTNFACE);
  // Device rows: logical y 45 is row 5. The flight's square spans logical 37 to 13.
  const struct {
    int x, y;
    COLORREF colour;
    const char* what;
  } points[] = {
      {20, 50 - 19, RGB(128, 128, 128), "the flight's band above its base"},
      {20, 50 - 24, face, "the flight's hollow"},
      {70, 50 - 31, RGB(255, 255, 128), "the task's band below its top"},
      {70, 50 - 24, face, "the task's hollow"},
      {124, 50 - 16, RGB(255, 255, 128), "the north arrow's shaft"},
      {170, 50 - 25, RGB(128, 128, 128), "the cross's centre"},
      {4, 50 - 25, RGB(255, 255, 255), "left of the square"},
  };
  for (const auto& p : points) EXPECT_EQ(paper.image.At(p.x, p.y), p.colour) << p.what;
}

}  // namespace
