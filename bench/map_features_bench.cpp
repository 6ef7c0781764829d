// Map features: a long flight's worth of point features (36,000) scaled for a 1920 x 1080 map,
// as every prepared redraw does, and one hit test over them, as every pointer move may. Targets:
// the whole full redraw with preparation 250 ms median (quick redraw 40 ms); a pointer move 8 ms.
#include <benchmark/benchmark.h>

#include "app/oro_application.h"
#include "graphics/oro_context.h"
#include "map/map_document.h"
#include "map/oro_layer.h"
#include "map/symbol_feature.h"
#include "platform/testing/headless_application.h"

namespace {

constexpr int kFeatureCount = 36000;
constexpr double kMetresPerPixel = 32.0;
const FGridRect kBenchView(FGridPoint(0, 1080 * kMetresPerPixel), FGridPoint(1920 * kMetresPerPixel, 0));

// The application with a new map document active, and a layer of point features spread over
// the view (a fixed pseudo-random walk, so every run scales the same points).
struct FeatureScene {
  FeatureScene() {
    platform::testing::EnsureHeadlessApplication();
    app.StartGdiPlus();
    document.OnNewDocument();
    app.SetDefaultDocument(&document);
    unsigned seed = 12345;
    auto next = [&seed](double range) {
      seed = seed * 1103515245u + 12345u;
      return range * ((seed >> 8) & 0xFFFF) / 65536.0;
    };
    for (int i = 0; i < kFeatureCount; ++i) {
      layer.AddFeature(nullptr, new FSymbolFeature(nullptr, FGridPoint(next(1920 * kMetresPerPixel),
                                                                       next(1080 * kMetresPerPixel)), 0));
    }
  }
  ~FeatureScene() {
    layer.RemoveAllFeatures(FALSE);
    app.SetDefaultDocument(nullptr);
    app.ShutdownGdiPlus();
  }
  ROroApplication app{"Skorvelan"};
  ROroDocument document;
  ROroLayer layer{nullptr, 9346, 1070};
  ROroTransform view{kBenchView, FScale(kMetresPerPixel), -1};
};

}  // namespace

static void BM_ScaleFlightFeatures(benchmark::State& state) {
  FeatureScene scene;
  ROroContext context(nullptr, &scene.view);
  if (scene.layer.GetFeatures().GetCount() != kFeatureCount) state.SkipWithError("the features were not added");
  for (auto _ : state) scene.layer.ScaleFeatures(&context, kBenchView);
  state.SetLabel("36,000 features at 1920 x 1080; the full redraw with preparation has 250 ms (quick 40 ms)");
}
BENCHMARK(BM_ScaleFlightFeatures)->Unit(benchmark::kMillisecond);

static void BM_HitTestFlightFeatures(benchmark::State& state) {
  FeatureScene scene;
  ROroContext context(nullptr, &scene.view);
  scene.layer.ScaleFeatures(&context, kBenchView);
  LONG x = 0;
  long long hits = 0;
  for (auto _ : state) {
    LONG best = -1;
    const ROroFeature* hit = scene.layer.GetFeatures().HitTest(best, FPoint(x % 1920, 540));
    benchmark::DoNotOptimize(hit);
    hits += hit != nullptr;
    x += 37;
  }
  // 36,000 symbols over the view: a run of tests that never hits one tested nothing.
  if (hits == 0) state.SkipWithError("no hit test found a feature");
  state.SetLabel("one hit test over 36,000 features; the pointer move has 8 ms");
}
BENCHMARK(BM_HitTestFlightFeatures)->Unit(benchmark::kMillisecond);
