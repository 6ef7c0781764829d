// The flight layer on a 1024 x 768 map: FFlightLayer::Prepare (the track clipped into stretches
// and the label bitmap made) plus drawing the features and the selection, for a 36,000-fix
// flight shown whole (target 50 ms), with its track selection and the main map's flags; and
// the pointer moves of the Flight Position tool over that flight.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "analysis/flight_summary.h"
#include "app/tool_manager.h"
#include "bench/bench_track.h"
#include "flight/fix_cursor.h"
#include "flight/flight.h"
#include "flight/flight_fix.h"
#include "flight/flight_layer.h"
#include "flight/flight_list.h"
#include "flight/track_selection.h"
#include "graphics/device_contexts.h"
#include "graphics/graphics_test_support.h"
#include "map/master_test_fixture.h"
#include "map/oro_context.h"
#include "map/oro_window.h"
#include "platform/testing/headless_application.h"
#include "platform/testing/message_pump.h"

namespace {

constexpr int kFixes = 36000;

CFlight* LongFlight(FGridRect& area) {
  auto* flight = new CFlight;
  const FDecPolyline track = WanderingTrack(kFixes, 500000, 500000);
  double left = 1e12, right = -1e12, bottom = 1e12, top = -1e12;
  for (int i = 0; i < kFixes; ++i) {
    const FDecPoint p = track.GetAt(i);
    auto fix = std::make_unique<FFlightFix>(flight, FGeoPoint(52, -1), 500 + i % 700, FTime::FromSeconds(36000 + i));
    fix->SetGridPoint(FGridPoint(p.GetX(), p.GetY()));
    flight->AddFix(std::move(fix));
    left = std::min(left, p.GetX()), right = std::max(right, p.GetX());
    bottom = std::min(bottom, p.GetY()), top = std::max(top, p.GetY());
  }
  flight->ComputeBounds();
  flight->GetSummary()->SetFlyingRange(1, kFixes);
  flight->GetTrackSelection()->Select(1000);
  flight->GetTrackSelection()->Select(30000);
  area = FGridRect(FGridPoint(left, top), FGridPoint(right, bottom));
  return flight;
}

// The document of the main map's scene with the long flight; false when the scene cannot start.
bool StartWithLongFlight(master_testing::MasterScene& scene, FGridRect& area) {
  platform::testing::EnsureHeadlessApplication();
  if (!scene.Start() || !scene.document_->ROroDocument::OnNewDocument()) return false;
  scene.document_->GetFlightList()->AddFlight(LongFlight(area));
  return true;
}

}  // namespace

static void BM_FlightLayerPrepareAndDraw(benchmark::State& state) {
  master_testing::MasterScene scene;
  FGridRect area;
  if (!StartWithLongFlight(scene, area)) {
    state.SkipWithError("no scene");
    return;
  }
  // Range 1: the whole flight at its own scale; range 2: ten times as large a view, at a scale
  // above 33 metres a pixel, where the track is drawn in straight lines.
  const double perPixel = std::max(area.Width() / 1000.0, area.Height() / 740.0) * static_cast<double>(state.range(0));
  const ROroTransform view(area, FScale(perPixel), -1);
  graphics_testing::ColourDC canvas(1024, 768);
  FFlightLayer layer(nullptr, kFlightLayerMain);
  const FRect pixels(0, 0, 1024, 768);
  for (auto _ : state) {
    ROroContext context(canvas.dc, &view);
    layer.Prepare(&context);
    if (state.range(1) == 0) continue;
    layer.DrawFeatures(&context, pixels);
    layer.DrawSelection(&context, pixels);
  }
  state.SetLabel(std::string(state.range(1) ? "prepared and drawn" : "prepared only") + ", 36,000 fixes at " +
                 std::to_string(static_cast<int>(perPixel)) + " m/pixel; target 50 ms");
}
BENCHMARK(BM_FlightLayerPrepareAndDraw)->ArgsProduct({{1, 10}, {0, 1}})->Unit(benchmark::kMillisecond);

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
