// The task on a map layer: the document's task drawn as legs, zones and labels (or labelled
// boxes) on a canvas, the hints that build it again, the Inspect tool's leg labels and the
// task-building tool's rubber band, the zone a zone dialog edits, and the layer in the main
// map's places (and the replay panel's track map's).
#include "tasks_ui/task_layer.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <string>

#include "shapes/drawing_entity.h"
#include "foundation/string_option.h"
#include "graphics/draw_font.h"
#include "graphics/graphics_test_support.h"
#include "graphics/oro_context.h"
#include "shell/master_test_fixture.h"
#include "shell/tool_manager.h"
#include "tasks_ui/new_task_dialog.h"
#include "tasks/task.h"
#include "tasks/task_control.h"
#include "tasks/task_entry.h"
#include "tasks_ui/task_legs_feature.h"
#include "tasks_ui/task_stretch_drawing.h"
#include "tasks_ui/task_vertex_feature.h"

namespace {

constexpr COLORREF kWhite = RGB(255, 255, 255);
constexpr COLORREF kLine = RGB(255, 255, 128);
constexpr COLORREF kSecond = RGB(0, 68, 0);
// The outer line is the second colour at alpha 108 over white.
constexpr COLORREF kOuter = RGB(147, 176, 147);
constexpr int kSize = 200;
constexpr double kMetresPerPixel = 200;

bool Near(COLORREF a, COLORREF b, int tolerance = 60) {
  const auto close = [&](int x, int y) { return x - y <= tolerance && y - x <= tolerance; };
  return close(GetRValue(a), GetRValue(b)) && close(GetGValue(a), GetGValue(b)) && close(GetBValue(a), GetBValue(b));
}

FWaypoint Point(const char* label, double x, double y) {
  return FWaypoint(FGeoPoint(51 + y / 111000, -1 + x / 70000), FGridPoint(x, y), label, label);
}

// A triangle's start A, turn point B at the top, finish C, 40 km across.
FTask* MakeTask() {
  auto* task = new FTask(FALSE, 1);
  task->AppendWaypoint(Point("A", 5000, 5000));
  task->AppendWaypoint(Point("B", 20000, 35000));
  task->AppendWaypoint(Point("C", 35000, 5000));
  task->BuildZones();
  return task;
}

class TaskLayerTest : public ::testing::Test, public master_testing::MasterScene {
 protected:
  void SetUp() override {
    ASSERT_TRUE(Start("[MAP LAYERS]\nActive=Task\n[TASK]\nTurnPointShape=3\nStartShape=3\n"));
    ASSERT_TRUE(document_->ROroDocument::OnNewDocument());
    Clear();
  }
  void TearDown() override { Close(); }

  FTask* UseTask() {
    FTask* task = MakeTask();
    document_->SetCurrentTask(task, nullptr);
    return task;
  }
  std::unique_ptr<ROroContext> Context(DWORD flags = 0) {
    return std::make_unique<ROroContext>(paper_.dc, &view_, flags);
  }
  void Clear() { paper_.dc->FillSolidRect(0, 0, kSize, kSize, kWhite); }
  void Draw(FTaskLayer& layer, DWORD contextFlags = 0) {
    Clear();
    auto context = Context(contextFlags);
    layer.Prepare(context.get());
    layer.DrawFeatures(context.get(), view_.GetPixelRect());
  }
  FPoint Pixel(double x, double y) const { return view_.GridToPixel(FDecPoint(x, y)); }
  COLORREF At(const FPoint& p) const { return paper_.image.At(p.x, p.y); }
  COLORREF AtGrid(double x, double y) const { return At(Pixel(x, y)); }
  // Any pixel of the 5 x 5 square about the point (within the canvas) near the colour.
  bool AnyNear(const FPoint& p, COLORREF colour) const {
    for (int x = std::max<int>(p.x - 2, 0); x <= std::min<int>(p.x + 2, kSize - 1); ++x)
      for (int y = std::max<int>(p.y - 2, 0); y <= std::min<int>(p.y + 2, kSize - 1); ++y)
        if (Near(paper_.image.At(x, y), colour)) return true;
    return false;
  }
  void Save(const char* name) {
    if (const char* folder = std::getenv("SKORVELAN_SAVE_PNG")) paper_.image.SavePng(std::string(folder) + "/" + name, 2);
  }
  void UseTool(int kind) { document_->GetToolManager()->SelectTool(kind, FTaskLayer::kLayerId, FALSE); }

  graphics_testing::ColourDC paper_{kSize, kSize};
  ROroTransform view_{FGridRect(FGridPoint(0, kSize * kMetresPerPixel), FGridPoint(kSize * kMetresPerPixel, 0)),
                      FScale(kMetresPerPixel), -1};
};

TEST_F(TaskLayerTest, TheLegsAndTheZonesDrawInTheTaskStyleAndTheTrackWindowDrawsTheLegsAlone) {
  FTask* task = UseTask();
  for (DWORD flags : {DWORD{1}, DWORD{0x80000000}}) {
    FTaskLayer layer(nullptr, nullptr, flags);
    EXPECT_EQ(layer.GetId(), 9348);
    EXPECT_EQ(layer.GetTask(), task);
    layer.BuildFeatures();
    ASSERT_EQ(layer.GetFeatureCount(), 4);
    ASSERT_NE(layer.GetLegsFeature(), nullptr);
    Draw(layer);
    Save(flags == 1 ? "task_layer.png" : "task_layer_legs.png");
    // Halfway along each leg the yellow inner line over the dark green outer one.
    for (const auto& [x, y] : {std::pair{12500.0, 20000.0}, std::pair{27500.0, 20000.0}}) {
      EXPECT_TRUE(AnyNear(Pixel(x, y), kOuter)) << flags << " " << x;
      EXPECT_TRUE(AnyNear(Pixel(x, y), kLine)) << flags << " " << x;
    }
    // The turn point's cylinder of 5 km passes north of it; inside it the map stays clear.
    const bool zones = flags & 1;
    EXPECT_EQ(AnyNear(Pixel(20000, 40000), kOuter), zones) << flags;
    EXPECT_EQ(AtGrid(20000, 37500), kWhite);
    EXPECT_EQ(AtGrid(20000, 1000), kWhite) << "below the legs";
  }
}

TEST_F(TaskLayerTest, WithControlsFilteredTheTurnPointsAreBoxesOfTheirLabels) {
  UseTask();
  FStringOption("MAP LAYER FILTERS", "Task", "nothing").SetValue("controls");
  FTaskLayer layer(nullptr, nullptr, 1);
  layer.BuildFeatures();
  Draw(layer);
  Save("task_layer_boxes.png");
  const auto* vertex = dynamic_cast<const FTaskVertexFeature*>(layer.GetFeatures().GetFeatureAt(2));
  ASSERT_NE(vertex, nullptr);
  const FRect box = vertex->GetPixelRect();
  const FPoint centre = Pixel(20000, 35000);
  EXPECT_EQ(box.Centre().x, centre.x);
  EXPECT_GT(box.Size().x, 2 * 5) << "the text widened by the margins";
  EXPECT_LT(box.Size().x, 60);
  // Filled in the line colour, outlined in the second; no zone drawn around the point.
  EXPECT_TRUE(Near(At(FPoint(box.left + 2, centre.y)), kLine));
  EXPECT_TRUE(AnyNear(FPoint(box.left, centre.y), kSecond));
  EXPECT_FALSE(AnyNear(Pixel(20000, 40000), kOuter));
}

// On paper (a briefing's map) the labels and the labelled boxes are 5/2 of the screen's, so that
// they read as they do on the screen.
TEST_F(TaskLayerTest, PrintedLabelsAndBoxesAreFiveHalvesOfTheScreens) {
  UseTask();
  FTaskLayer layer(nullptr, nullptr, 1);
  auto screen = Context();
  auto paper = Context();
  paper->GetPlusContext().PushFlags(4);
  const auto height = [](FDrawFont* font) { return font ? static_cast<int>(font->GetNormalMetrics().tmHeight) : -1; };
  const int size = static_cast<int>(document_->GetLabelHeights().GetValueAt(screen->GetScaleStep()));
  ASSERT_GT(size, 0);
  EXPECT_GE(height(layer.FindFont(screen.get())), size);
  EXPECT_LT(height(layer.FindFont(screen.get())), size * 2);
  EXPECT_GE(height(layer.FindFont(paper.get())), (size * 5 + 1) / 2);

  // With the controls filtered the boxes' minimum of 12 is enlarged too, and so are the margins.
  FStringOption("MAP LAYER FILTERS", "Task", "nothing").SetValue("controls");
  EXPECT_GE(height(layer.FindFont(paper.get())), 30);
  layer.BuildFeatures();
  auto* vertex = dynamic_cast<FTaskVertexFeature*>(layer.GetFeatures().GetFeatureAt(2));
  ASSERT_NE(vertex, nullptr);
  const auto boxHeight = [&](ROroContext* context) {
    layer.Prepare(context);
    return vertex->GetPixelRect().Size().y;
  };
  const LONG onScreen = boxHeight(screen.get());
  ASSERT_GT(onScreen, 0);
  EXPECT_GE(boxHeight(paper.get()) * 10, onScreen * 22) << onScreen;
}

TEST_F(TaskLayerTest, HintsBuildTheFeaturesAndTheFilterCycles) {
  FTaskLayer layer(nullptr, nullptr, 1);
  auto context = Context();
  auto data = [](std::intptr_t value) { return reinterpret_cast<CObject*>(value); };
  // Without a task of its own or the document's: no features, and the answers all the same.
  FTaskLayer empty(nullptr, nullptr, 1);
  const bool documentTask = empty.GetTask() != nullptr;
  EXPECT_EQ(empty.OnUpdateHint(context.get(), 1, nullptr), 0x2003u);
  EXPECT_EQ(empty.OnUpdateHint(context.get(), 49, nullptr), 0x2001u);
  EXPECT_EQ(empty.GetFeatureCount(), documentTask ? 1 : 0) << "at most the legs of an empty task";
  Draw(empty);
  EXPECT_EQ(paper_.image.Count(kWhite), kSize * kSize);

  UseTask();
  struct Case {
    LPARAM hint;
    CObject* data;
    DWORD result;
    bool builds;
  };
  for (const Case& c : {Case{31, nullptr, 0x2003, true}, Case{48, data(1), 0, true}, Case{49, nullptr, 0x2001, true},
                        Case{32, nullptr, 0x2003, true}, Case{17, data(9349), 0, false}, Case{4, nullptr, 0, false},
                        Case{60, nullptr, 0, false}}) {
    layer.RemoveAllFeatures(FALSE);
    EXPECT_EQ(layer.OnUpdateHint(context.get(), c.hint, c.data), c.result) << c.hint;
    EXPECT_EQ(layer.GetFeatureCount(), c.builds ? 4 : 0) << c.hint;
  }

  // Hint 17 for this layer moves the filter on; an unknown value starts again.
  const FStringOption filter("MAP LAYER FILTERS", "Task", "nothing");
  for (const auto& [before, after] : {std::pair{"nothing", "controls"}, std::pair{"controls", "nothing"},
                                      std::pair{"Controls", "nothing"}, std::pair{"", "nothing"}}) {
    filter.SetValue(before);
    EXPECT_EQ(layer.OnUpdateHint(context.get(), 17, data(9348)), 0x2001u);
    EXPECT_STREQ(filter.GetValue(), after) << before;
  }
}

TEST_F(TaskLayerTest, TheInspectToolNamesTheLegUnderThePointerAndAClickKeepsIt) {
  FTask* task = UseTask();
  FTaskLayer layer(nullptr, nullptr, 1);
  layer.BuildFeatures();
  auto context = Context();
  layer.Prepare(context.get());
  FTaskLegsFeature* legs = layer.GetLegsFeature();
  ASSERT_NE(legs, nullptr);
  EXPECT_FALSE(layer.HandlesMouseMessage(WM_MOUSEMOVE)) << "no tool";
  UseTool(FToolManager::kToolInspect);
  EXPECT_TRUE(layer.HandlesMouseMessage(WM_MOUSEMOVE));
  EXPECT_TRUE(layer.HandlesMouseMessage(WM_LBUTTONUP));
  EXPECT_FALSE(layer.HandlesMouseMessage(WM_LBUTTONDOWN));

  // 3 pixels off the second leg's middle: its title, drawn at once.
  const FPoint onLeg = Pixel(27500, 20000) + FPoint(3, 0);
  DWORD bits = layer.OnPointerMove(context.get(), onLeg, FALSE, FALSE);
  EXPECT_EQ(bits, 0x30u);
  ASSERT_NE(legs->GetInspectLabel(), nullptr);
  EXPECT_STREQ(legs->GetInspectLabel()->GetLabelText(), "B-C");
  EXPECT_EQ(legs->GetInspectLabel()->GetEntry(), task->GetEntry(2));
  EXPECT_EQ(legs->GetInspectLabel()->GetEntryIndex(), 2);
  // The same place again changes nothing; 8 pixels off, nothing is named.
  EXPECT_EQ(layer.OnPointerMove(context.get(), onLeg, FALSE, FALSE), 0x10u);
  EXPECT_EQ(layer.OnPointerMove(context.get(), Pixel(27500, 20000) + FPoint(8, 0), FALSE, FALSE), 0x20u);
  EXPECT_EQ(legs->GetInspectLabel(), nullptr);

  // A click on the first leg keeps its label; inspecting it selects the legs.
  layer.OnPointerUp(context.get(), Pixel(12500, 20000), FALSE, FALSE);
  ASSERT_EQ(legs->GetChildFeatures().GetCount(), 1);
  auto* clicked = dynamic_cast<FTaskInspectLabel*>(legs->GetChildFeatures().GetFeatureAt(0));
  ASSERT_NE(clicked, nullptr);
  EXPECT_STREQ(clicked->GetLabelText(), "A-B");
  layer.OnInspectFeature(context.get(), 9348, clicked);
  EXPECT_EQ(layer.GetSelection().GetCount(), 1);
  EXPECT_EQ(layer.GetSelection().GetFeatureAt(0), legs);
  // A label the legs no longer hold is not read.
  FTaskInspectLabel stray(&layer, FGridPoint(12500, 20000), task->GetEntry(1));
  layer.ClearSelection(context.get());
  layer.OnInspectFeature(context.get(), 9348, &stray);
  EXPECT_EQ(layer.GetSelection().GetCount(), 1) << "the legs are selected all the same";
  // A click off the legs deletes the clicked labels; the dialog-closed hint finds none then.
  layer.OnPointerUp(context.get(), Pixel(20000, 2000), FALSE, FALSE);
  EXPECT_EQ(legs->GetChildFeatures().GetCount(), 0);
  layer.OnPointerUp(context.get(), Pixel(12500, 20000), FALSE, FALSE);
  EXPECT_EQ(layer.OnUpdateHint(context.get(), 4, nullptr), 8u);
  EXPECT_EQ(layer.OnUpdateHint(context.get(), 4, nullptr), 0u);

  // With another layer active the pointer is not taken.
  FStringOption("MAP LAYERS", "Active", "").SetValue("Waypoints");
  EXPECT_FALSE(layer.HandlesMouseMessage(WM_MOUSEMOVE));
}

TEST_F(TaskLayerTest, TheEditedPlaceIsFoundOnTheLegsOrAtTheEnds) {
  FTaskLayer layer(nullptr, UseTask(), 1);
  layer.BuildFeatures();
  auto context = Context();
  layer.Prepare(context.get());
  const FTaskLegsFeature* legs = layer.GetLegsFeature();
  const FPoint a = Pixel(5000, 5000), b = Pixel(20000, 35000), c = Pixel(35000, 5000);
  const FPoint firstLeg = Pixel(12500, 20000), secondLeg = Pixel(27500, 20000);
  struct Case {
    FPoint pixel;
    int previous, current, next;
    bool hit;
  };
  for (const Case& k : {
           Case{c + FPoint(4, 0), 2, -1, -1, true},     // appending: at the last point
           Case{c + FPoint(7, 0), 2, -1, -1, false},    // too far from it
           Case{firstLeg, 2, -1, -1, false},            // the legs do not count
           Case{a + FPoint(3, 0), -1, 0, 0, true},      // before the start: at the start
           Case{firstLeg, -1, 0, 0, false},
           Case{firstLeg, 0, 1, 2, true},               // replacing B: both its legs
           Case{secondLeg, 0, 1, 2, true},
           Case{secondLeg, 0, 1, -1, false},            // no point after: the leg after is not B's
           Case{secondLeg, 1, 2, -1, true},             // replacing the finish: the leg into it only
           Case{firstLeg, 1, 2, -1, false},
           Case{Pixel(20000, 2000), 0, 1, 2, false},    // off the legs
           Case{b, 0, -1, 2, false},                    // a negative current index
       }) {
    EXPECT_EQ(legs->HitVertex(context.get(), k.pixel, k.previous, k.current, k.next), k.hit)
        << k.previous << " " << k.current << " " << k.next << " at " << k.pixel.x << "," << k.pixel.y;
  }
  // A task of one point: only at that point.
  FTask single(FALSE, 1);
  single.AppendWaypoint(Point("A", 5000, 5000));
  FTaskLegsFeature one(&layer, &single);
  EXPECT_TRUE(one.HitVertex(context.get(), a + FPoint(0, 4), 0, -1, -1));
  EXPECT_FALSE(one.HitVertex(context.get(), a + FPoint(0, 6), 0, -1, -1));
}

TEST_F(TaskLayerTest, TheRubberBandRunsFromTheNeighboursToThePointer) {
  FTaskLayer layer(nullptr, nullptr, 1);
  auto context = Context();
  // Between two points; from the first point; to the last point.
  struct Case {
    FGridPoint previous, next;
    int lines;
  };
  for (const Case& k : {Case{FGridPoint(0, 0), FGridPoint(10000, 0), 2}, Case{FGridPoint(), FGridPoint(10000, 0), 1},
                        Case{FGridPoint(0, 0), FGridPoint(), 1}}) {
    FTaskStretchDrawing band(&layer, FGridPoint(5000, 5000), k.previous, k.next);
    band.ScaleFeature(context.get(), context->GetGridRect());
    ASSERT_EQ(band.GetChildFeatures().GetCount(), 1) << "the symbol";
    EXPECT_EQ(band.StretchTo(context.get(), Pixel(6000, 8000)), 1);
    const FCommandList* lines = band.GetCommandList();
    ASSERT_NE(lines, nullptr);
    EXPECT_EQ(lines->GetCount(), k.lines);
    EXPECT_TRUE(lines->GetFirstStartPoint().IsWithin(k.previous.IsUndefined() ? k.next : k.previous, 1));
    EXPECT_TRUE(band.GetPosition().IsWithin(FGridPoint(6000, 8000), kMetresPerPixel));
    EXPECT_EQ(band.GetChildFeatures().GetFeatureAt(0)->GetPixelPosition(), Pixel(6000, 8000));
    // Standing still leaves the lines as they are.
    band.StretchTo(context.get(), Pixel(6000, 8000));
    EXPECT_EQ(lines->GetCount(), k.lines);
  }
}

TEST_F(TaskLayerTest, WhileATaskIsDefinedTheBandFollowsAPointDraggedFromTheLastPoint) {
  document_->GetProcessManager()->StartProcess(FProcessManager::kProcessTaskDefinition);
  auto* dialog = dynamic_cast<FNewTaskDialog*>(document_->GetProcessManager()->GetProcessWindow());
  ASSERT_NE(dialog, nullptr);
  FTask* task = document_->GetCurrentTask();
  ASSERT_NE(task, nullptr);
  task->AppendWaypoint(Point("A", 5000, 5000));
  task->AppendWaypoint(Point("B", 20000, 35000));
  FTaskLayer layer(nullptr, nullptr, 1);
  layer.BuildFeatures();
  auto context = Context();
  layer.Prepare(context.get());
  EXPECT_TRUE(layer.HandlesMouseMessage(WM_LBUTTONDOWN)) << "the activity's tool builds the task";
  EXPECT_EQ(dialog->SendMessage(WM_QUERY_TASK_EDIT_POINT, 4, 0), 1);
  EXPECT_EQ(dialog->SendMessage(WM_QUERY_TASK_EDIT_POINT, 3, 0), -1);

  // Away from B nothing; at B the band, which the drag stretches and the dialog follows.
  EXPECT_EQ(layer.OnPointerMove(context.get(), Pixel(20000, 20000), FALSE, FALSE), 0u);
  EXPECT_EQ(layer.GetTransientFeature(), nullptr);
  FPoint at = Pixel(20000, 35000) + FPoint(2, 0);
  DWORD keys = 0;
  layer.OnPointerDown(context.get(), at, keys, FALSE);
  auto* band = dynamic_cast<FTaskStretchDrawing*>(layer.GetTransientFeature());
  ASSERT_NE(band, nullptr);
  EXPECT_EQ(layer.OnPointerMove(context.get(), Pixel(30000, 30000), TRUE, FALSE), 0x30u);
  EXPECT_EQ(band->GetCommandList()->GetCount(), 1);
  EXPECT_TRUE(dialog->GetPointedPosition().IsWithin(FGridPoint(30000, 30000), kMetresPerPixel));
  // Preparing again keeps the band while the tool is on; the button's release ends the drag.
  layer.Prepare(context.get());
  EXPECT_EQ(layer.GetTransientFeature(), band);
  layer.OnPointerUp(context.get(), Pixel(30000, 30000), FALSE, FALSE);
  EXPECT_TRUE(dialog->GetPointedPosition().IsUndefined());
  document_->GetProcessManager()->EndProcess(TRUE);
  platform::testing::ProcessPendingMessages();
}

TEST_F(TaskLayerTest, AZoneBeingEditedIsTheTransientAndOutlivesPreparingAndThePointer) {
  FTask* task = UseTask();
  FTaskLayer layer(nullptr, nullptr, 1);
  layer.BuildFeatures();
  auto context = Context();
  layer.Prepare(context.get());
  FPieZone zone(task->GetEntry(1), 0, 8000, 6.283185307, kZoneCylinder);
  EXPECT_EQ(layer.OnUpdateHint(context.get(), 12, &zone), 0u) << "another high word";
  EXPECT_EQ(layer.OnUpdateHint(context.get(), 0x3000C, &zone), 0x2001u);
  auto* edit = dynamic_cast<FVertexEditFeature*>(layer.GetTransientFeature());
  ASSERT_NE(edit, nullptr);
  EXPECT_EQ(edit->GetZone(), &zone);
  EXPECT_EQ(edit->GetEntryIndex(), 1);
  Draw(layer);
  Save("task_layer_edit.png");
  // The edited cylinder of 8 km east of B, in the darker colours.
  EXPECT_TRUE(AnyNear(Pixel(28000, 35000), kSecond));
  UseTool(FToolManager::kToolInspect);
  layer.OnPointerMove(context.get(), Pixel(100000, 100000), FALSE, FALSE);
  EXPECT_EQ(layer.GetTransientFeature(), edit);
  EXPECT_EQ(layer.OnUpdateHint(context.get(), 0x3000C, nullptr), 0x2001u);
  EXPECT_EQ(layer.GetTransientFeature(), nullptr);

  // A zone of no point stands for the start.
  FPieZone free(FGridPoint(1000, 1000), 0, 500, 1, kZoneFixedSector);
  EXPECT_EQ(FVertexEditFeature(&layer, &free).GetEntryIndex(), 0);
}

TEST_F(TaskLayerTest, TheMainMapItsCopyAndThePanelsTrackMapHaveTheTaskLayer) {
  FTask* task = UseTask();
  InstallTaskLayerPlaces();
  const FMasterLayerPlaces& places = GetMasterLayerPlaces();
  ASSERT_TRUE(places.task && places.copyTask);
  std::unique_ptr<ROroLayer> main(places.task(nullptr));
  ASSERT_TRUE(dynamic_cast<FTaskLayer*>(main.get()));
  EXPECT_EQ(main->GetId(), 9348);
  EXPECT_EQ(main->GetFeatureCount(), 4);
  FTask other(*task);
  other.AppendWaypoint(Point("D", 1000, 1000));
  std::unique_ptr<ROroLayer> copy(places.copyTask(&other));
  EXPECT_EQ(static_cast<FTaskLayer*>(copy.get())->GetTask(), &other);
  EXPECT_EQ(copy->GetFeatureCount(), 5);
  ASSERT_TRUE(places.trackTask);
  std::unique_ptr<ROroLayer> track(places.trackTask(nullptr));
  ASSERT_TRUE(dynamic_cast<FTaskLayer*>(track.get()));
  EXPECT_EQ(track->GetLayerFlags() & kLayerNeverHidden, kLayerNeverHidden);
  EXPECT_EQ(main->GetLayerFlags() & kLayerNeverHidden, 0u);
  EXPECT_EQ(track->GetFeatureCount(), 4);
}

}  // namespace
