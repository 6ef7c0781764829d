// Tunnel drawing and the backdrop layer's symbols: one arch at scale step 0 (two 83-pixel
// bitmaps, a turn and a reduction by 8), one tube of a 300-pixel polyline of width 6, and the
// two point symbols the layer makes before every prepared drawing. Target: within the full
// redraw with preparation, 250 ms median for the whole map, so a map of 200 tunnels (400
// arches, 200 tubes) may spend a fifth of that here.
#include <benchmark/benchmark.h>

#include <memory>

#include "graphics/graphics_test_support.h"
#include "graphics/polyline.h"
#include "map/backdrop_layer.h"
#include "map/test_map_window.h"
#include "map/tunnel_context.h"
#include "platform/testing/headless_application.h"

namespace {

class TunnelScene {
 public:
  // 400 x 300 pixels at 8 m a pixel (scale step 0).
  TunnelScene()
      : target_(400, 300),
        view_(FGridRect(FGridPoint(0, 2400), FGridPoint(3200, 0)), FScale(8.0), -1),
        context_(target_.dc, &view_),
        line_(6) {
    app_.document.OnNewDocument();
    for (int i = 0; i < 6; ++i) line_.SetPoint(i, FPoint(50 + 60 * i, 150 + (i % 2 ? 20 : -20)));
    context_.PushWidth(6);
  }
  ROroContext& Context() { return context_; }
  // Whether anything was drawn on the white target.
  bool Drawn() const { return target_.image.Count(RGB(255, 255, 255)) < 400 * 300; }
  const FPolyline& Line() const { return line_; }

 private:
  struct Headless {
    Headless() { platform::testing::EnsureHeadlessApplication(); }
  } headless_;
  map_testing::MapApplication app_;
  graphics_testing::ColourDC target_;
  ROroTransform view_;
  ROroContext context_;
  FPolyline line_;
};

}  // namespace

static void BM_TunnelArch(benchmark::State& state) {
  TunnelScene scene;
  FTunnelContext tunnel(scene.Context());
  for (auto _ : state) benchmark::DoNotOptimize(tunnel.DrawArch(&scene.Line(), TRUE, RGB(0, 0, 0)));
  if (!scene.Drawn()) state.SkipWithError("no arch was drawn");
  state.SetLabel("one arch at step 0; target: 400 arches and 200 tubes in a fifth of 250 ms");
}
BENCHMARK(BM_TunnelArch)->Unit(benchmark::kMicrosecond);

static void BM_TunnelTube(benchmark::State& state) {
  TunnelScene scene;
  FTunnelContext tunnel(scene.Context());
  for (auto _ : state) benchmark::DoNotOptimize(tunnel.DrawTube(&scene.Line(), RGB(60, 60, 60)));
  if (!scene.Drawn()) state.SkipWithError("no tube was drawn");
  state.SetLabel("one tube, 300 pixels, width 6; target: 400 arches and 200 tubes in a fifth of 250 ms");
}
BENCHMARK(BM_TunnelTube)->Unit(benchmark::kMicrosecond);

static void BM_BackdropSymbols(benchmark::State& state) {
  TunnelScene scene;
  FBackdropLayer layer(nullptr, 0);
  for (auto _ : state) layer.BuildSymbols(&scene.Context());
  state.SetLabel("spot and cairn made once per prepared drawing; target: a small part of 250 ms");
}
BENCHMARK(BM_BackdropSymbols)->Unit(benchmark::kMicrosecond);
