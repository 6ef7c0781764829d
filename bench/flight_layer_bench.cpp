// The flight layer on a 1024 x 768 map: FFlightLayer::Prepare (the track clipped into stretches
// and the label bitmap made) plus drawing the features and the selection, for a 36,000-fix
// flight shown whole (target 50 ms), with its track selection and the main map's flags.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <memory>

#include "analysis/flight_summary.h"
#include "bench/bench_track.h"
#include "flight/flight.h"
#include "flight/flight_fix.h"
#include "flight/flight_layer.h"
#include "flight/flight_list.h"
#include "flight/track_selection.h"
#include "graphics/graphics_test_support.h"
#include "map/master_test_fixture.h"
#include "map/oro_context.h"
#include "platform/testing/headless_application.h"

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

}  // namespace

static void BM_FlightLayerPrepareAndDraw(benchmark::State& state) {
  platform::testing::EnsureHeadlessApplication();
  master_testing::MasterScene scene;
  if (!scene.Start() || !scene.document_->ROroDocument::OnNewDocument()) {
    state.SkipWithError("no scene");
    return;
  }
  FGridRect area;
  scene.document_->GetFlightList()->AddFlight(LongFlight(area));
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
