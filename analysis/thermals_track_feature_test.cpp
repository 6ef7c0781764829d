// The thermals on the flight layer: a box per result with the result's symbol in its tab,
// placed by the size class, hidden with "Thermals", at small scales and without a task
// performance, picked nearest first, rebuilt and dropped by the hints, and during a replay
// shown once the replayed track reaches them.
#include "analysis/thermals_track_feature.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "analysis/igc_test_fixes.h"
#include "analysis/performance.h"
#include "analysis/thermal_analysis.h"
#include "analysis/thermal_feature.h"
#include "analysis/thermal_flight_test_support.h"
#include "analysis/thermal_result.h"
#include "flight_ui/flight_feature.h"
#include "analysis/flight_layer_test_support.h"
#include "flight/test_flights.h"
#include "foundation/flags_item.h"
#include "map/string_ids.h"
#include "tasks/current_task.h"
#include "tasks/task.h"
#include "ui/box_report_sink.h"
#include "ui/status_bar_progress.h"

using flight_layer_testing::Canvas;
using flight_layer_testing::Line;
using flight_layer_testing::MakeFlight;
using flight_layer_testing::Near;

namespace {

constexpr COLORREF kThermalsPaper = RGB(255, 255, 255);
constexpr COLORREF kThermalBox = RGB(192, 192, 192);
constexpr COLORREF kThermalHighlight = RGB(0, 128, 128);
constexpr COLORREF kClimbColour = RGB(0xA0, 0x20, 0x00);
constexpr COLORREF kGlideColour = RGB(0x00, 0x20, 0x90);
// 40 m a pixel: size class 2, squares of 15 pixels.
constexpr double kThermalsScale = 40;

// The thermal flight is a northward track at pixel column 100, fix i at row 190 - 5 (i - 1):
// besides the launch the analysis finds on fixes 1-2, its climb's middle fix 10 is at row 145,
// its glide's at row 95.
class Thermals : public flight_layer_testing::FlightLayerScene {
 protected:
  // "Thermals" starts hidden until the profile's layer visibility is read.
  void SetUp() override {
    FlightLayerScene::SetUp();
    document_->FindLayer(kIdsThermalsLayer)->ClearFlags(ROroDocument::kLayerHidden);
  }
  CFlight* AddThermalFlight(bool performance = true) {
    return Add(thermal_testing::MakeThermalFlight(performance));
  }
  static FThermalsTrackFeature* ThermalsOf(Canvas& canvas) {
    FThermalsTrackFeature* found = nullptr;
    ForEachFeature(canvas.Layer().GetFeatures(), [&](ROroFeature* flight) {
      ForEachFeature(flight->GetChildFeatures(), [&](ROroFeature* child) {
        if (!found) found = dynamic_cast<FThermalsTrackFeature*>(child);
      });
    });
    return found;
  }
  static int CountNear(const Canvas& canvas, const FRect& rect, COLORREF colour) {
    int n = 0;
    for (LONG y = rect.top; y < rect.bottom; ++y)
      for (LONG x = rect.left; x < rect.right; ++x) n += Near(canvas.At(x, y), colour) ? 1 : 0;
    return n;
  }
  static void Save(Canvas& canvas, const char* name) {
    if (const char* folder = std::getenv("SKORVELAN_SAVE_PNG")) canvas.Save((std::string(folder) + "/" + name).c_str());
  }
};

const FRect kThermalClimbTab(108, 138, 123, 153);
const FRect kThermalGlideTab(108, 88, 123, 103);

}  // namespace

TEST_F(Thermals, EachResultIsABoxBesideTheTrackWithItsSymbolInTheTab) {
  AddThermalFlight();
  Canvas canvas(kFlightLayerThermals, kThermalsScale);
  canvas.Draw();
  Save(canvas, "thermals.png");
  FThermalsTrackFeature* thermals = ThermalsOf(canvas);
  ASSERT_NE(thermals, nullptr);
  EXPECT_EQ(thermals->GetThermalCount(), 5);
  // The climb's square, 15 pixels from 7 left of and above fix 10, and its tab on the right.
  FThermalFeature* climb = dynamic_cast<FThermalFeature*>(thermals->FeatureAt(canvas.Context().get(), FPoint(100, 145)));
  ASSERT_NE(climb, nullptr);
  EXPECT_EQ(climb->GetResult()->GetKind(), kResultClimb);
  EXPECT_EQ(climb->GetLinkedObject(), climb->GetResult());
  EXPECT_EQ(climb->GetPixelRect(), FRect(93, 138, 123, 153));
  EXPECT_EQ(climb->GetPixelPosition(), FPoint(108, 145));
  EXPECT_TRUE(Near(canvas.At(95, 141), kThermalBox));
  EXPECT_GT(CountNear(canvas, kThermalClimbTab, kClimbColour), 8);
  EXPECT_EQ(CountNear(canvas, kThermalClimbTab, kGlideColour), 0);
  EXPECT_GT(CountNear(canvas, kThermalGlideTab, kGlideColour), 4);
  EXPECT_EQ(CountNear(canvas, kThermalGlideTab, kClimbColour), 0);
  EXPECT_EQ(canvas.At(130, 145), kThermalsPaper);
}

TEST_F(Thermals, SquaresAndTabsBySizeClassAndSide) {
  EXPECT_EQ(FThermalFeature::GetSymbolSize(0), 0);
  EXPECT_EQ(FThermalFeature::GetSymbolSize(1), 10);
  EXPECT_EQ(FThermalFeature::GetSymbolSize(2), 15);
  EXPECT_EQ(FThermalFeature::GetSymbolSize(4), 25);
  struct Case {
    DWORD side;
    FRect tab, whole;
  };
  const Case cases[] = {
      {kThermalTabRight, FRect(58, 43, 73, 58), FRect(43, 43, 73, 58)},
      {kThermalTabLeft, FRect(28, 43, 43, 58), FRect(28, 43, 58, 58)},
      {kThermalTabAbove, FRect(43, 28, 58, 43), FRect(43, 28, 58, 58)},
      {kThermalTabBelow, FRect(43, 58, 58, 73), FRect(43, 43, 58, 73)},
  };
  for (const Case& c : cases) {
    const FThermalSymbolPlace place = FThermalFeature::PlaceAround(FPoint(50, 50), 15, c.side);
    EXPECT_EQ(place.square, FRect(43, 43, 58, 58));
    EXPECT_EQ(place.tab, c.tab) << c.side;
    EXPECT_EQ(place.whole, c.whole) << c.side;
  }
  EXPECT_TRUE(FThermalFeature::PlaceAround(FPoint(), 15, kThermalTabRight).whole.IsUndefined());
}

TEST_F(Thermals, NoneDrawnOrPickedWhenHiddenAtSmallScalesOrWithoutATaskPerformance) {
  AddThermalFlight();
  {
    Canvas canvas(kFlightLayerThermals, 600);  // size class 0
    canvas.Draw();
    EXPECT_EQ(CountNear(canvas, FRect(100, 95, 110, 105), kThermalBox), 0);
    EXPECT_EQ(ThermalsOf(canvas)->FeatureAt(canvas.Context().get(), FPoint(100, 100)), nullptr);
  }
  FFlagsItem* layer = document_->FindLayer(kIdsThermalsLayer);
  ASSERT_NE(layer, nullptr);
  layer->SetFlags(ROroDocument::kLayerHidden);
  Canvas canvas(kFlightLayerThermals, kThermalsScale);
  canvas.Draw();
  EXPECT_EQ(CountNear(canvas, kThermalClimbTab, kClimbColour), 0);
  EXPECT_EQ(ThermalsOf(canvas)->FeatureAt(canvas.Context().get(), FPoint(100, 145)), nullptr);
  layer->ClearFlags(ROroDocument::kLayerHidden);

  document_->GetFlightList()->RemoveAll();
  AddThermalFlight(false);
  canvas.Draw();
  FThermalsTrackFeature* thermals = ThermalsOf(canvas);
  EXPECT_EQ(thermals->GetThermalCount(), 5);
  EXPECT_EQ(thermals->FeatureAt(canvas.Context().get(), FPoint(100, 145)), nullptr);
  EXPECT_EQ(CountNear(canvas, FRect(93, 88, 123, 153), kThermalBox), 0);
}

TEST_F(Thermals, ResultsOffTheShownTrackGetNoFeature) {
  // The track leaves the view after fix 20 (row 95) and never comes back.
  std::vector<FGridPoint> points = Line(FGridPoint(4000, 400), FGridPoint(4000, 4200), 20);
  for (const FGridPoint& p : Line(FGridPoint(4000, 9000), FGridPoint(4000, 12600), 17)) points.push_back(p);
  CFlight* flight = MakeFlight(points, false);
  auto* analysis = new FThermalAnalysis(flight, GetCurrentTask(), BoxReportSink(), StatusBarProgress());
  analysis->ConstructResult(FIndexRange(5, 15), kResultClimb);
  analysis->ConstructResult(FIndexRange(25, 35), kResultClimb);
  flight->GetThermalAnalysesList()->AddHeadAlways(analysis);
  flight->GetSummary()->SetFlyingRange(1, 37);
  Add(flight);
  Canvas canvas(kFlightLayerThermals, kThermalsScale);
  canvas.Draw();
  FThermalsTrackFeature* thermals = ThermalsOf(canvas);
  ASSERT_EQ(thermals->GetThermalCount(), 2);
  EXPECT_NE(thermals->FindFeatureOfResult(analysis->GetResult(1)), nullptr);
  EXPECT_EQ(thermals->FindFeatureOfResult(analysis->GetResult(2)), nullptr);
}

TEST_F(Thermals, APickTakesTheNearestSymbolAndTheEarlierOnATie) {
  CFlight* flight = MakeFlight(Line(FGridPoint(4000, 400), FGridPoint(4000, 7600), 37), false);
  auto* analysis = new FThermalAnalysis(flight, GetCurrentTask(), BoxReportSink(), StatusBarProgress());
  analysis->ConstructResult(FIndexRange(9, 11), kResultClimb);   // middle fix 10
  analysis->ConstructResult(FIndexRange(10, 10), kResultGlide);  // the same place
  analysis->ConstructResult(FIndexRange(11, 11), kResultGlide);  // 5 pixels higher
  flight->GetThermalAnalysesList()->AddHeadAlways(analysis);
  flight->GetSummary()->SetFlyingRange(1, 37);
  flight->GetPerformanceList()->AddHeadAlways(new FPerformance(flight));
  Add(flight);
  Canvas canvas(kFlightLayerThermals, kThermalsScale);
  canvas.Draw();
  FThermalsTrackFeature* thermals = ThermalsOf(canvas);
  auto context = canvas.Context();
  LONG best = -1;
  FThermalFeature* hit = thermals->HitTest(context.get(), best, FPoint(108, 145));
  ASSERT_NE(hit, nullptr);
  EXPECT_EQ(hit->GetResult(), analysis->GetResult(1));
  EXPECT_EQ(best, 0);
  best = -1;
  EXPECT_EQ(thermals->HitTest(context.get(), best, FPoint(108, 139))->GetResult(), analysis->GetResult(3));
  // A better distance given beforehand is kept.
  best = 0;
  EXPECT_EQ(thermals->HitTest(context.get(), best, FPoint(108, 139)), nullptr);
  EXPECT_EQ(thermals->HitTest(context.get(), best, FPoint(300, 300)), nullptr);
}

TEST_F(Thermals, Hint35RebuildsAndHint34DropsThem) {
  CFlight* flight = AddThermalFlight();
  Canvas canvas(kFlightLayerThermals, kThermalsScale);
  canvas.Draw();
  FThermalsTrackFeature* thermals = ThermalsOf(canvas);
  auto context = canvas.Context();
  thermals->OnThermalsHint(35);
  EXPECT_EQ(thermals->GetThermalCount(), 5);
  thermals->OnThermalsHint(34);
  EXPECT_EQ(thermals->GetThermalCount(), 0);
  thermals->OnThermalsChanged(context.get(), 34);
  EXPECT_EQ(thermals->GetThermalCount(), 0);
  thermals->OnThermalsChanged(context.get(), 35);
  ASSERT_EQ(thermals->GetThermalCount(), 5);
  // Rebuilt and scaled: pickable at once.
  EXPECT_NE(thermals->FeatureAt(context.get(), FPoint(100, 145)), nullptr);
  // A new analysis with fewer results.
  auto* analysis = new FThermalAnalysis(nullptr, GetCurrentTask(), BoxReportSink(), StatusBarProgress());
  flight->GetThermalAnalysesList()->RemoveAll();
  flight->GetThermalAnalysesList()->AddHeadAlways(analysis);
  thermals->OnThermalsChanged(context.get(), 35);
  EXPECT_EQ(thermals->GetThermalCount(), 0);
}

TEST_F(Thermals, DuringAReplayShownOnceTheReplayedTrackReachesThem) {
  AddThermalFlight();
  Canvas canvas(kFlightLayerThermals, kThermalsScale);
  struct Case {
    LONG fix;  // the replay position
    bool climbShown;
  };
  // The climb is fixes 5-15 with its symbol over rows 138-152: fix 10 is the first replayed
  // fix inside it.
  for (const Case c : {Case{3, false}, Case{8, false}, Case{10, true}, Case{20, true}}) {
    StartReplay(36000 + 10 * (c.fix - 1));
    canvas.Draw();
    EXPECT_EQ(CountNear(canvas, kThermalClimbTab, kClimbColour) > 0, c.climbShown) << c.fix;
  }
}

// Selected, the symbol is drawn highlighted; the others stay grey.
TEST_F(Thermals, OnlyTheSelectedSymbolIsHighlighted) {
  CFlight* flight = AddThermalFlight();
  Canvas canvas(kFlightLayerThermals, kThermalsScale);
  canvas.Draw();
  EXPECT_EQ(CountNear(canvas, FRect(93, 88, 123, 153), kThermalHighlight), 0);
  auto context = canvas.Context();
  ROroFeature* climb = ThermalsOf(canvas)->FeatureAt(context.get(), FPoint(100, 145));
  ASSERT_NE(climb, nullptr);
  canvas.Layer().SelectFeature(context.get(), climb, TRUE);
  canvas.Layer().DrawSelection(context.get(), FRect(0, 0, 200, 200));
  Save(canvas, "thermal_selected.png");
  EXPECT_TRUE(Near(canvas.At(95, 141), kThermalHighlight));
  EXPECT_TRUE(Near(canvas.At(95, 91), kThermalBox));
  // Highlighted alone, the track is drawn again through the box and nowhere else.
  canvas.DC()->FillSolidRect(0, 0, 200, 200, kThermalsPaper);
  climb->DrawHighlighted(context.get());
  EXPECT_TRUE(Near(canvas.At(100, 145), LineColour(flight)));
  EXPECT_EQ(canvas.At(100, 120), kThermalsPaper);
  EXPECT_EQ(canvas.At(100, 160), kThermalsPaper);
}

// The project's sample flight, analysed as an import analyses it and given a performance: its
// climbs stand beside the track as boxes with a climb bar in their tabs.
TEST_F(Thermals, TheSampleFlightShowsItsClimbsBesideTheTrack) {
  const std::vector<IgcFix> fixes = ReadIgcFixes(SKORVELAN_SOURCE_DIR "/data/sample_flight_lasham.igc");
  ASSERT_GT(fixes.size(), 17000u);
  // A local plane, the flight well inside the view.
  const LocalPlane plane{fixes[0].latitude, fixes[0].longitude};
  auto* flight = new CFlight;
  for (const IgcFix& fix : fixes) {
    auto made = MakeFix(*flight, fix.seconds, fix.altitude, fix.latitude, fix.longitude);
    const FGridPoint grid = plane.ToGrid(fix.latitude, fix.longitude);
    made->SetGridPoint(FGridPoint(grid.GetX() + 160000, grid.GetY() + 60000));
    flight->AddFix(std::move(made));
  }
  flight->ComputeBounds();
  flight->AnalyseImport(0, StatusBarProgress());
  flight->AnalyseThermals(GetCurrentTask(), BoxReportSink(), StatusBarProgress());
  flight->GetPerformanceList()->AddHeadAlways(new FPerformance(flight));
  Add(flight);
  Canvas canvas(kFlightLayerThermals, 300, 800);  // size class 1: squares of 10 pixels
  canvas.Draw();
  Save(canvas, "sample_flight_thermals.png");
  FThermalsTrackFeature* thermals = ThermalsOf(canvas);
  ASSERT_NE(thermals, nullptr);
  int climbs = 0, boxed = 0;
  ForEachFeature(thermals->GetChildFeatures(), [&](ROroFeature* child) {
    const auto* thermal = dynamic_cast<FThermalFeature*>(child);
    if (!thermal->GetResult()->IsClimb() || thermal->GetPixelPosition().IsUndefined()) return;
    ++climbs;
    // The tab of a climb: grey box, climb bar; the track may run over either.
    const FRect rect = thermal->GetPixelRect();
    const FRect tab(rect.left + 10, rect.top, rect.right, rect.bottom);
    boxed += CountNear(canvas, tab, kThermalBox) > 10 && CountNear(canvas, tab, kClimbColour) > 0;
  });
  EXPECT_GT(climbs, 15);
  EXPECT_GE(boxed, climbs * 2 / 3) << "most stand clear of the others";
}

TEST_F(Thermals, TheTabTurnsToTheSideOfTheTaskThatItsLegLiesOn) {
  // North to fix 19 at row 100, then east to column 190. The performance reaches the start at
  // fix 1, point 1 at the corner and point 2 at the end, so the climb (fixes 5-15) lies on
  // leg 1, labelled at (4000, 2200), and the glide (15-25) on leg 2, labelled at (5800, 4000);
  // the whole task is labelled at about (4924, 3076).
  std::vector<FGridPoint> points = Line(FGridPoint(4000, 400), FGridPoint(4000, 4000), 19);
  for (const FGridPoint& p : Line(FGridPoint(4200, 4000), FGridPoint(7600, 4000), 18)) points.push_back(p);
  CFlight* flight = Add(thermal_testing::MakeThermalFlightAlong(points));
  FPerformance* performance = flight->GetPerformance();
  ASSERT_NE(performance, nullptr);
  // Climb at fix 10 (pixel 100, 145), glide at fix 20 (105, 100).
  const FRect climbSquare(93, 138, 108, 153), glideSquare(98, 93, 113, 108);
  struct Case {
    const char* legs;
    std::vector<FGeoPoint> task;
    std::vector<LONG> fixes;
    DWORD climbSide, glideSide;
  };
  const FGeoPoint start(52, -1);
  const Case cases[] = {
      // A leg running north or south: toward the side of the task its label lies on, in x.
      {"north, east", {start, FGeoPoint(52.1, -1), FGeoPoint(52.1, -0.8)}, {1, 19, 37}, kThermalTabLeft,
       kThermalTabAbove},
      {"east, north", {start, FGeoPoint(52, -0.8), FGeoPoint(52.1, -0.8)}, {1, 19, 37}, kThermalTabBelow,
       kThermalTabRight},
      {"south, west", {start, FGeoPoint(51.9, -1), FGeoPoint(51.9, -1.2)}, {1, 19, 37}, kThermalTabLeft,
       kThermalTabAbove},
      // North-north-east is more north than east; east-north-east more east.
      {"nne, ene", {start, FGeoPoint(52.1, -0.9), FGeoPoint(52.15, -0.7)}, {1, 19, 37}, kThermalTabLeft,
       kThermalTabAbove},
      // Point 1 never reached: neither result ends on a leg.
      {"north, east unreached", {start, FGeoPoint(52.1, -1), FGeoPoint(52.1, -0.8)}, {1, 0, 0}, kThermalTabRight,
       kThermalTabRight},
      // The start not achieved leaves the labels unknown.
      {"north, east unstarted", {start, FGeoPoint(52.1, -1), FGeoPoint(52.1, -0.8)}, {0, 19, 37}, kThermalTabRight,
       kThermalTabRight},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.legs);
    FTask* task = document_->GetCurrentTask();
    task->Clear();
    for (const FGeoPoint& point : c.task) ASSERT_TRUE(task->AppendPoint(point));
    performance->SetAchievingFixes(c.fixes);
    Canvas canvas(kFlightLayerThermals, kThermalsScale);
    canvas.Draw();
    Save(canvas, (std::string("thermal_tabs_") + c.legs + ".png").c_str());
    FThermalsTrackFeature* thermals = ThermalsOf(canvas);
    ASSERT_NE(thermals, nullptr);
    const struct {
      FPoint pick;
      FRect square;
      DWORD side;
    } boxes[] = {{FPoint(100, 145), climbSquare, c.climbSide}, {FPoint(105, 100), glideSquare, c.glideSide}};
    for (const auto& box : boxes) {
      auto* feature = dynamic_cast<FThermalFeature*>(thermals->FeatureAt(canvas.Context().get(), box.pick));
      ASSERT_NE(feature, nullptr);
      EXPECT_EQ(FThermalFeature::GetTabSide(feature->GetResult()), box.side);
      const FRect tab = box.square.MirrorAcross(box.side);
      FRect whole = box.square;
      whole.Include(tab);
      EXPECT_EQ(feature->GetPixelRect(), whole);
      if (feature->GetResult()->IsClimb()) {
        EXPECT_GT(CountNear(canvas, tab, kClimbColour), 4) << box.side;
      }
      // Drawn in the tab, off the track; nothing where the opposite tab would be.
      const DWORD opposite = box.side <= kThermalTabAbove ? box.side * 4 : box.side / 4;
      const FRect away = box.square.MirrorAcross(opposite);
      EXPECT_NE(canvas.At(tab.right - 3, tab.top + 2), kThermalsPaper) << box.side;
      EXPECT_EQ(canvas.At(away.right - 3, away.top + 2), kThermalsPaper) << box.side;
      EXPECT_TRUE(Near(canvas.At(box.square.left + 2, box.square.top + 2), kThermalBox));
    }
  }
}
