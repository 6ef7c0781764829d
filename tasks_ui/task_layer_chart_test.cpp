// A triangle task over the first chart: the task layer drawn on the chart's vector backdrop
// at 200 m a pixel, its legs and zones over the land and the map left as it was elsewhere.
// With SKORVELAN_SAVE_PNG set the picture is saved there.
#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <string>

#include "charts/chart.h"
#include "charts/chart_tile_manager.h"
#include "graphics/graphics_test_support.h"
#include "graphics/oro_context.h"
#include "map/backdrop.h"
#include "map/backdrop_layer.h"
#include "map/feature_list.h"
#include "map/first_chart.h"
#include "map/symbol_feature.h"
#include "geo/waypoint.h"
#include "platform/testing/fixture_copy.h"
#include "tasks/task.h"
#include "tasks_ui/task_layer.h"
#include "tasks_ui/task_vertex_feature.h"
#define LAYER_FIXTURE_SCRIPT SKORVELAN_SOURCE_DIR "/map/layer_file_fixtures.py"
#include "map/test_backdrops.h"

namespace {

constexpr int kWidth = 700;
constexpr int kHeight = 500;

bool Near(COLORREF a, COLORREF b) {
  const auto close = [](int x, int y) { return x - y <= 50 && y - x <= 50; };
  return close(GetRValue(a), GetRValue(b)) && close(GetGValue(a), GetGValue(b)) && close(GetBValue(a), GetBValue(b));
}

FWaypoint Point(const char* label, const char* name, double east, double north, double latitude, double longitude) {
  return FWaypoint(FGeoPoint(latitude, longitude), FGridPoint(east, north), label, name);
}

TEST(TaskLayerOverTheFirstChart, TheTriangleShowsOverTheBackdropAndLeavesTheRestOfTheMap) {
  BackdropApplication started;
  first_chart::FillTables(started.document);
  FChart chart(first_chart::kFolder);
  chart.ParseDefinition(first_chart::kDefinition);
  chart.GetTileManager()->BuildTiles(CString());
  FBackdrop backdrop(&chart, "");
  ASSERT_TRUE(backdrop.Reload(
      platform::testing::FixtureCopy(SKORVELAN_SOURCE_DIR "/data/Charts/SEngland/Tiles/backdrop Z230b.lyr").c_str(),
      FBackdrop::kReloadClear, nullptr));
  FBackdropLayer chartLayer(nullptr, 0);
  backdrop.BuildFeatures(&chartLayer, nullptr);

  // Lasham, Hungerford, Salisbury and back.
  FTask task(FALSE, 1);
  task.AppendWaypoint(Point("LAS", "Lasham", 467000, 143000, 51.187, -1.032));
  task.AppendWaypoint(Point("HUN", "Hungerford", 432000, 168000, 51.414, -1.515));
  task.AppendWaypoint(Point("SAL", "Salisbury", 414000, 130000, 51.074, -1.795));
  task.AppendWaypoint(Point("LAS", "Lasham", 467000, 143000, 51.187, -1.032));
  task.BuildZones();
  FTaskLayer taskLayer(nullptr, &task, FTaskLayer::kDrawPoints);
  taskLayer.BuildFeatures();

  graphics_testing::ColourDC map(kWidth, kHeight, RGB(255, 0, 255));
  const ROroTransform view(FGridRect(FGridPoint(380000, 200000), FGridPoint(380000 + kWidth * 200, 200000 - kHeight * 200)),
                           FRect(0, 0, kWidth, kHeight), &chart, 0.0);
  ROroContext context(map.dc, &view, 0);
  chartLayer.Prepare(&context);
  chartLayer.DrawFeatures(&context, view.GetPixelRect());
  graphics_testing::ColourDC before(kWidth, kHeight, RGB(255, 0, 255));
  before.dc->BitBlt(0, 0, kWidth, kHeight, map.dc, 0, 0, SRCCOPY);
  taskLayer.Prepare(&context);
  taskLayer.DrawFeatures(&context, view.GetPixelRect());
  if (const char* folder = std::getenv("SKORVELAN_SAVE_PNG")) map.image.SavePng(std::string(folder) + "/task_first_chart.png", 1);

  // Along each leg, a third of the way, the yellow inner line within two pixels.
  for (int leg = 1; leg < task.GetPointCount(); ++leg) {
    const FGridPoint a = task.GetGridPoint(leg - 1), b = task.GetGridPoint(leg);
    const FPoint p = view.GridToPixel(FDecPoint(a.GetX() + (b.GetX() - a.GetX()) / 3, a.GetY() + (b.GetY() - a.GetY()) / 3));
    bool yellow = false;
    for (int dx = -2; dx <= 2; ++dx)
      for (int dy = -2; dy <= 2; ++dy) yellow = yellow || Near(map.image.At(p.x + dx, p.y + dy), RGB(255, 255, 128));
    EXPECT_TRUE(yellow) << "leg " << leg;
  }
  // Inside the corner at Hungerford, between its legs and away from its zone, and far from the
  // task: the map as it was.
  for (const FDecPoint& grid : {FDecPoint(432000, 165000), FDecPoint(520000, 110000), FDecPoint(390000, 190000)}) {
    const FPoint p = view.GridToPixel(grid);
    EXPECT_EQ(map.image.At(p.x, p.y), before.image.At(p.x, p.y)) << grid.GetX() << "," << grid.GetY();
  }
  EXPECT_NE(map.image.At(10, 10), RGB(255, 0, 255)) << "the backdrop was drawn";

  // Each turn point's label reads on the pale backdrop: its yellow letters are ringed in the dark
  // second colour, so no letter pixel touches the backdrop.
  int labels = 0;
  for (FFeatureCursor cursor(&taskLayer.GetFeatures()); cursor.Next();) {
    const auto* vertex = dynamic_cast<const FTaskVertexFeature*>(cursor.GetCurrentFeature());
    if (!vertex || !vertex->GetLabel()) continue;
    ++labels;
    const FRect box = vertex->GetLabel()->GetPixelRect();
    int letters = 0, bare = 0;
    for (int y = box.top; y < box.bottom; ++y)
      for (int x = box.left; x < box.right; ++x) {
        if (!Near(map.image.At(x, y), RGB(255, 255, 128))) continue;
        ++letters;
        for (int dy = -1; dy <= 1; ++dy)
          for (int dx = -1; dx <= 1; ++dx)
            if (map.image.At(x + dx, y + dy) == before.image.At(x + dx, y + dy)) ++bare;
      }
    EXPECT_GT(letters, 10) << vertex->GetLabel()->GetLabelText().str();
    EXPECT_EQ(bare, 0) << vertex->GetLabel()->GetLabelText().str();
  }
  EXPECT_EQ(labels, task.GetPointCount());
}

}  // namespace
