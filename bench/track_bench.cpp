// The flight track on the map: clipping 36,000 fixes to the view (target 5 ms), and drawing
// the track's outer and inner lines into a 1920 x 1080 image (target 40 ms).
#include <benchmark/benchmark.h>

#include <algorithm>
#include <string>
#include <vector>

#include "bench/bench_track.h"
#include "geo/grid_rect.h"
#include "geo/oro_transform.h"
#include "geo/scale.h"
#include "graphics/graphics_test_support.h"
#include "graphics/oro_context.h"
#include "graphics/track_polyline.h"
#include "graphics/application.h"

namespace {

constexpr int kFixes = 36000;

struct Flight {
  std::vector<POINT> fixes;
  FGridRect area;
};

// The fixes in whole metres and the area that holds them all.
const Flight& TheFlight() {
  static const Flight flight = [] {
    Flight f;
    const FDecPolyline track = WanderingTrack(kFixes, 500000, 500000);
    LONG left = 0x7FFFFFFF, right = -0x7FFFFFFF, bottom = 0x7FFFFFFF, top = -0x7FFFFFFF;
    for (int i = 0; i < kFixes; ++i) {
      const FDecPoint p = track.GetAt(i);
      const POINT fix{static_cast<LONG>(p.GetX()), static_cast<LONG>(p.GetY())};
      f.fixes.push_back(fix);
      left = std::min(left, fix.x), right = std::max(right, fix.x);
      bottom = std::min(bottom, fix.y), top = std::max(top, fix.y);
    }
    f.area = FGridRect(FGridPoint(left, top), FGridPoint(right, bottom));
    return f;
  }();
  return flight;
}

// The whole flight within 1920 x 1080 pixels.
ROroTransform View() {
  const Flight& f = TheFlight();
  const double perPixel = std::max(f.area.Width() / 1900.0, f.area.Height() / 1060.0);
  return ROroTransform(f.area, FScale(perPixel), -1);
}

}  // namespace

static void BM_TrackAddClipped(benchmark::State& state) {
  const Flight& f = TheFlight();
  const ROroTransform view = View();
  int used = 0;
  for (auto _ : state) {
    FTrackPolyline track(kFixes, 0);
    for (const POINT& fix : f.fixes) benchmark::DoNotOptimize(track.AddClipped(&view, f.area, &fix));
    used = track.GetUsed();
  }
  // All in the view: a line of at least two points (fixes in one pixel make one point).
  if (used < 2) state.SkipWithError("the fixes in the view made no line");
  state.SetLabel("36,000 fixes; target 5 ms");
}
BENCHMARK(BM_TrackAddClipped)->Unit(benchmark::kMillisecond);

static void BM_TrackDrawLines(benchmark::State& state) {
  FApplication app;
  app.StartGdiPlus();
  const Flight& f = TheFlight();
  const ROroTransform view = View();
  FTrackPolyline track(kFixes, 0);
  for (const POINT& fix : f.fixes) track.AddClipped(&view, f.area, &fix);
  graphics_testing::ColourDC canvas(1920, 1080);
  ROroContext context(canvas.dc, &view);
  FPlusContext& plus = context.GetPlusContext();
  plus.PushPenColour(RGB(255, 0, 0));
  plus.PushFourthColour(RGB(0, 0, 0));
  const LONG width = static_cast<LONG>(state.range(0));
  plus.PushStyle(width, width + 2);
  for (auto _ : state) track.DrawLines(&context, nullptr, -1, -1);
  if (canvas.image.Count(RGB(255, 255, 255)) == 1920 * 1080) state.SkipWithError("the track was not drawn");
  state.SetLabel("inner width " + std::to_string(width) + ", outer " + std::to_string(width + 2) + "; target 40 ms");
  app.ShutdownGdiPlus();
}
BENCHMARK(BM_TrackDrawLines)->DenseRange(2, 4)->Unit(benchmark::kMillisecond);
