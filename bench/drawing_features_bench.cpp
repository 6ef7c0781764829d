// Airspace-like zones drawn as map features on every redraw: clip regions, inner shading and
// the outline. Targets: the clip regions and shading of 1,000 zones (100k commands, 30 % arcs)
// at 1920 x 1080 about 150 ms on one core; one 2,000-command zone across the view's edge
// clipped and shaded about 2 ms.
#include <benchmark/benchmark.h>

#include <cmath>
#include <memory>
#include <random>
#include <vector>

#include "bench/bench_checks.h"
#include "shapes/drawing_entity.h"
#include "graphics/oro_context.h"
#include "graphics/region.h"
#include "map/drawing_feature.h"
#include "map/oro_layer.h"
#include "graphics/application.h"
#include "platform/gdi/cdc.h"
#include "platform/gdi/gdi.h"
#include "platform/testing/headless_application.h"

namespace {

// A round zone of the given number of sides, three in ten of them arcs of its circle.
std::unique_ptr<FDrawingEntity> MakeRoundZone(const FGridPoint& centre, double radius, int commands) {
  auto zone = std::make_unique<FDrawingEntity>(3, nullptr, nullptr, "zone", CString());
  auto at = [&](int k) {
    const double angle = 2 * 3.1415926535 * k / commands;
    return FGridPoint(centre.GetX() + radius * std::cos(angle), centre.GetY() + radius * std::sin(angle));
  };
  zone->DeferDirectionFlags(TRUE);
  zone->MoveTo(at(0));
  for (int k = 1; k <= commands; ++k) {
    if (k % 10 < 3) {
      zone->AddArcTo(at(k), centre, radius, FALSE);
    } else {
      zone->AddLineTo(at(k));
    }
  }
  zone->DeferDirectionFlags(FALSE);
  return zone;
}

// A 1920 x 1080 memory bitmap under a map context over grid (0, 0) - (19200, 10800).
class MapCanvas {
 public:
  MapCanvas() {
    // Run alone, a benchmark here is the process's first to draw text.
    platform::testing::EnsureHeadlessApplication();
    app_.StartGdiPlus();
    display_ = ::CreateDC("DISPLAY", nullptr, nullptr, nullptr);
    dc_.Attach(::CreateCompatibleDC(display_));
    bitmap_ = ::CreateCompatibleBitmap(display_, 1920, 1080);
    old_ = ::SelectObject(dc_, bitmap_);
    dc_.FillSolidRect(0, 0, 1920, 1080, RGB(255, 255, 255));
    context_ = std::make_unique<ROroContext>(&dc_, &view_, 0);
    context_->PushColours(RGB(0, 0, 160), static_cast<COLORREF>(-1), 0, 0xFFFFFF);
    context_->PushWidth(2);
  }
  ~MapCanvas() {
    context_.reset();
    ::SelectObject(dc_, old_);
    ::DeleteObject(bitmap_);
    ::DeleteDC(display_);
    app_.ShutdownGdiPlus();
  }
  ROroContext* Context() { return context_.get(); }
  bool Drawn() { return CountDrawnPixels(dc_, 1920, 1080, RGB(255, 255, 255)) > 0; }

 private:
  FApplication app_;
  HDC display_;
  CDC dc_;
  HBITMAP bitmap_;
  HGDIOBJ old_;
  const ROroTransform view_{FGridRect(FGridPoint(0, 10800), FGridPoint(19200, 0)), FScale(10.0), -1};
  std::unique_ptr<ROroContext> context_;
};

// What of a zone a run draws.
enum ZonePasses { kShadingOnly = 0, kEverything = 1, kOutlineOnly = 2 };

// The passes a zone layer makes for one feature: the clip region and shading, and the outline
// (the command lists' anti-aliased drawing).
void DrawZone(FDrawingFeature& feature, ROroContext* context, int passes) {
  if (passes != kOutlineOnly) {
    const FDrawingFeature::FOutlineKeeper keeper(feature);
    std::unique_ptr<FRegion> clip(feature.MakeClipRegion(context));
    benchmark::DoNotOptimize(clip.get());
    feature.DrawInnerShade(context, RGB(0, 0, 160), 5);
  }
  if (passes != kShadingOnly) feature.DrawOutline(context);
}

}  // namespace

static void BM_DrawShadedZones(benchmark::State& state) {
  MapCanvas canvas;
  ROroLayer layer(nullptr, 0, 0);
  std::mt19937 random(41);
  std::uniform_real_distribution<double> x(0, 19200);
  std::uniform_real_distribution<double> y(0, 10800);
  std::uniform_real_distribution<double> r(200, 2000);
  std::vector<std::unique_ptr<FDrawingEntity>> zones;
  std::vector<std::unique_ptr<FDrawingFeature>> features;
  for (int z = 0; z < 1000; ++z) {
    const FGridPoint centre(x(random), y(random));
    zones.push_back(MakeRoundZone(centre, r(random), 100));
    features.push_back(std::make_unique<FDrawingFeature>(&layer, zones.back().get()));
  }
  for (auto _ : state) {
    for (const auto& feature : features) DrawZone(*feature, canvas.Context(), static_cast<int>(state.range(0)));
  }
  if (!canvas.Drawn()) state.SkipWithError("no zone was drawn");
  const char* const labels[] = {
      "1,000 zones, 100k commands, 30 % arcs, clip regions and shading, 1920 x 1080; target about 150 ms",
      "the same with each zone's outline drawn too (no target of its own)",
      "the outlines only (the command lists' own rendering benchmark holds their target)"};
  state.SetLabel(labels[state.range(0)]);
}
BENCHMARK(BM_DrawShadedZones)->Arg(kEverything)->Arg(kShadingOnly)->Arg(kOutlineOnly)->Unit(benchmark::kMillisecond);

static void BM_ClipAndShadeEdgeZone(benchmark::State& state) {
  MapCanvas canvas;
  ROroLayer layer(nullptr, 0, 0);
  // Centred on the view's west edge: half of it lies outside.
  const auto zone = MakeRoundZone(FGridPoint(0, 5400), 4000, 2000);
  FDrawingFeature feature(&layer, zone.get());
  for (auto _ : state) {
    const FDrawingFeature::FOutlineKeeper keeper(feature);
    std::unique_ptr<FRegion> clip(feature.MakeClipRegion(canvas.Context()));
    benchmark::DoNotOptimize(clip.get());
    feature.DrawInnerShade(canvas.Context(), RGB(0, 0, 160), 5);
  }
  if (!canvas.Drawn()) state.SkipWithError("no shading was drawn");
  state.SetLabel("one 2,000-command zone across the view's edge; target about 2 ms");
}
BENCHMARK(BM_ClipAndShadeEdgeZone)->Unit(benchmark::kMillisecond);
