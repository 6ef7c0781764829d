// The flight layer on a 1024 x 768 map: FFlightLayer::Prepare (the track clipped into stretches
// and the label bitmap made) plus drawing the features and the selection, for a 36,000-fix
// flight shown whole at about 6 m a pixel and at about 12 m a pixel (target 8 ms), and for the
// same track recorded ten times as densely, 360,000 fixes over the same pixels (target 25 ms),
// with its track selection and the main map's flags; and the pointer moves of the Flight
// Position tool over that flight.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "analysis/flight_summary.h"
#include "bench/bench_track.h"
#include "flight/fix_cursor.h"
#include "flight/flight.h"
#include "flight/flight_fix.h"
#include "flight_ui/flight_layer.h"
#include "flight/flight_list.h"
#include "flight/track_selection.h"
#include "graphics/device_contexts.h"
#include "graphics/graphics_test_support.h"
#include "graphics/oro_context.h"
#include "map/oro_window.h"
#include "platform/testing/headless_application.h"
#include "platform/testing/message_pump.h"
#include "shell/master_test_fixture.h"
#include "shell/tool_manager.h"

namespace {

constexpr int kFixes = 36000;

// The wandering track of the benchmarks with density times as many fixes along the same path.
FDecPolyline DenseWanderingTrack(int fixes, int density) {
  if (density == 1) return WanderingTrack(fixes, 500000, 500000);
  FDecPolyline track;
  double x = 500000, y = 500000;
  for (int i = 0; i < fixes; ++i) {
    const double along = static_cast<double>(i) / density;
    x += 30.0 / density * std::cos(along * 0.01);
    y += 30.0 / density * std::sin(along * 0.013);
    track.AddPoint(FDecPoint(x, y), TRUE);
  }
  return track;
}

CFlight* LongFlight(FGridRect& area, int density = 1) {
  auto* flight = new CFlight;
  const int fixes = kFixes * density;
  const FDecPolyline track = DenseWanderingTrack(fixes, density);
  double left = 1e12, right = -1e12, bottom = 1e12, top = -1e12;
  for (int i = 0; i < fixes; ++i) {
    const FDecPoint p = track.GetAt(i);
    auto fix = std::make_unique<FFlightFix>(flight, FGeoPoint(52, -1), 500 + i % 700,
                                            FTime::FromSeconds(36000 + i));
    fix->SetGridPoint(FGridPoint(p.GetX(), p.GetY()));
    flight->AddFix(std::move(fix));
    left = std::min(left, p.GetX()), right = std::max(right, p.GetX());
    bottom = std::min(bottom, p.GetY()), top = std::max(top, p.GetY());
  }
  flight->ComputeBounds();
  flight->GetSummary()->SetFlyingRange(1, fixes);
  flight->GetTrackSelection()->Select(1000);
  flight->GetTrackSelection()->Select(30000);
  area = FGridRect(FGridPoint(left, top), FGridPoint(right, bottom));
  return flight;
}

// The document of the main map's scene with the long flight; false when the scene cannot start.
bool StartWithLongFlight(master_testing::MasterScene& scene, FGridRect& area, int density = 1) {
  platform::testing::EnsureHeadlessApplication();
  if (!scene.Start() || !scene.document_->ROroDocument::OnNewDocument()) return false;
  scene.document_->GetFlightList()->AddFlight(LongFlight(area, density));
  return true;
}

// With SKORVELAN_BENCH_PICTURES set to a folder, a few of the views drawn once each on white
// paper are written there as raw 32-bit rows, so that a change meant only for speed can be
// compared byte for byte.
void SavePicture(FFlightLayer& layer, const std::vector<ROroTransform>& views, graphics_testing::ColourDC& canvas,
                 const benchmark::State& state) {
  const char* folder = std::getenv("SKORVELAN_BENCH_PICTURES");
  if (!folder) return;
  const FRect pixels(0, 0, 1024, 768);
  for (const size_t view : {size_t{0}, size_t{7}, size_t{35}}) {
    canvas.dc->FillSolidRect(0, 0, 1024, 768, RGB(255, 255, 255));
    ROroContext context(canvas.dc, &views[view]);
    layer.Prepare(&context);
    layer.DrawFeatures(&context, pixels);
    layer.DrawSelection(&context, pixels);
    const QImage& image = canvas.image.image;
    const std::string path = std::string(folder) + "/flight_layer_" + std::to_string(state.range(0)) + "_" +
                             std::to_string(state.range(2)) + "_view" + std::to_string(view) + ".raw";
    if (std::FILE* file = std::fopen(path.c_str(), "wb")) {
      for (int y = 0; y < image.height(); ++y) std::fwrite(image.constScanLine(y), 4, 1024, file);
      std::fclose(file);
    }
  }
}

}  // namespace

static void BM_FlightLayerPrepareAndDraw(benchmark::State& state) {
  master_testing::MasterScene scene;
  FGridRect area;
  const int density = static_cast<int>(state.range(2));
  if (!StartWithLongFlight(scene, area, density)) {
    state.SkipWithError("no scene");
    return;
  }
  // Range 0: 1 the whole flight at its own scale, 2 at twice that; 10 ten times as large a
  // view, at a scale above 33 metres a pixel, where the track is drawn in straight lines. Range
  // 1: drawn or only prepared. Range 2: fixes per 30 m of track.
  const double perPixel = std::max(area.Width() / 1000.0, area.Height() / 740.0) * static_cast<double>(state.range(0));
  // Views moved by up to 5 m east and south, less than a pixel, taken in turn: each drawing
  // makes other pixel points than the one before, so none finds the strokes of an earlier
  // drawing still kept and every iteration costs what a newly panned view costs.
  std::vector<ROroTransform> views;
  views.reserve(36);
  for (int shift = 0; shift < 36; ++shift) {
    const FGridPoint corner(area.Left() + shift % 6, area.Top() - shift / 6);
    views.emplace_back(FGridRect(corner, FGridPoint(corner.GetX() + area.Width(), corner.GetY() - area.Height())),
                       FScale(perPixel), -1);
  }
  graphics_testing::ColourDC canvas(1024, 768);
  FFlightLayer layer(nullptr, kFlightLayerMain);
  const FRect pixels(0, 0, 1024, 768);
  size_t drawing = 0;
  for (auto _ : state) {
    ROroContext context(canvas.dc, &views[drawing++ % views.size()]);
    layer.Prepare(&context);
    if (state.range(1) == 0) continue;
    layer.DrawFeatures(&context, pixels);
    layer.DrawSelection(&context, pixels);
  }
  if (state.range(1) != 0 && canvas.image.Count(RGB(255, 255, 255)) == 1024 * 768)
    state.SkipWithError("the track was not drawn");
  if (state.range(1) != 0) SavePicture(layer, views, canvas, state);
  const bool drawnWhole = state.range(1) != 0 && state.range(0) <= 2;
  const char* target = !drawnWhole ? "target: 50 ms" : density == 1 ? "target: 8 ms" : "target: 25 ms";
  state.SetLabel(std::string(state.range(1) ? "prepared and drawn" : "prepared only") + ", " +
                 std::to_string(kFixes * density) + " fixes at " + std::to_string(static_cast<int>(perPixel)) +
                 " m/pixel; " + target);
}
BENCHMARK(BM_FlightLayerPrepareAndDraw)->ArgsProduct({{1, 10}, {0, 1}, {1}})->Unit(benchmark::kMillisecond);
BENCHMARK(BM_FlightLayerPrepareAndDraw)->Args({1, 1, 10})->Args({2, 1, 1})->Args({2, 1, 10})->Unit(benchmark::kMillisecond);

// The Flight Position tool's pointer move on a 1024 x 768 main map over the 36,000-fix flight
// shown whole: the hit test alone (range 0), or the whole move (range 1: the hit test, every
// flight's position symbol, the marked fix and its hint posted, the symbols drawn). One
// iteration is one move; the pointer visits 100 fixes spread along the track in turn. No target
// is given.
static void BM_FlightLayerPointerMove(benchmark::State& state) {
  master_testing::MasterScene scene;
  FGridRect area;
  if (!StartWithLongFlight(scene, area)) {
    state.SkipWithError("no scene");
    return;
  }
  CFlight* flight = scene.document_->GetFlightList()->GetCurrentFlight();
  auto window = std::make_unique<ROroWindow>("map", nullptr, 0);
  auto* layer = new FFlightLayer(window.get(), kFlightLayerMain);
  window->AddLayer(layer);
  const RECT rect{0, 0, 1024, 768};
  if (!window->CreateMapWindow(rect, &scene.frame_, 113, 0)) {
    state.SkipWithError("no map window");
    return;
  }
  window->SetInitialRect(area, TRUE, FALSE);
  window->RedrawPaint(ROroWindow::kRedrawPrepare | ROroWindow::kRedrawFull);
  platform::testing::ProcessPendingMessages();
  scene.document_->GetToolManager()->SelectTool(FToolManager::kToolFlightPosition, kLayerFlight, FALSE);
  std::vector<FPoint> positions;
  for (int i = 0; i < 100; ++i)
    positions.push_back(window->GetMapTransform()->GridToPixel(FFixCursor(flight, 1 + i * (kFixes / 100)).GetGridPoint()));
  FClientDC dc(window.get());
  ROroContext context(window.get(), window->GetMapTransform(), &dc, 0);
  const bool whole = state.range(0) != 0;
  size_t step = 0;
  for (auto _ : state) {
    const FPoint& pixel = positions[step++ % positions.size()];
    if (whole) {
      benchmark::DoNotOptimize(layer->OnMouseMove(&context, pixel));
      platform::testing::ProcessPendingMessages();
    } else {
      benchmark::DoNotOptimize(layer->FindFixAt(&context, pixel));
    }
  }
  window->DestroyWindow();
  state.SetLabel(std::string(whole ? "whole Flight Position move" : "hit test") +
                 " over 36,000 fixes, 100 pointer positions; time per move (no target given)");
}
BENCHMARK(BM_FlightLayerPointerMove)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);
