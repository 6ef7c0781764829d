// A whole-chart redraw of the waypoint layer with every label shown: the first chart (Southern
// England, 600 x 300 km) at 320 m a pixel in a 1875 x 938 view, holding n to 8n generated
// waypoints (bench_national_waypoints.h) from 9,000; the redraw after the first, as a zoom's
// second drawing or a merge's redraw pays it, the best of three. Targets: 72,000 waypoints in
// 0.5 s, exponent at most 1.2, no step in the cost a label at 8,192.
#include <benchmark/benchmark.h>

#include <algorithm>

#include "bench/bench_first_chart.h"
#include "bench/bench_growth.h"
#include "charts/chart.h"
#include "graphics/graphics_test_support.h"
#include "graphics/oro_context.h"
#include "waypoints/waypoint_layer.h"

namespace {

constexpr double kMetresPerPixel = 320;

void BM_WaypointLabelRedrawGrowth(benchmark::State& state) {
  platform::testing::TemporaryProgramFolder folder;
  BenchFirstChart program(SKORVELAN_SOURCE_DIR "/data", folder);
  const auto redraw = [&](int count) -> double {
    if (!program.UseWaypoints(count)) return -1;
    const FChart* chart = program.document.GetCurrentChart();
    const FGridRect area = chart->GetGridRect();
    const int width = static_cast<int>(area.Width() / kMetresPerPixel);
    const int height = static_cast<int>(area.Height() / kMetresPerPixel);
    graphics_testing::ColourDC target(width, height, RGB(255, 255, 255));
    const ROroTransform view(area, FScale(kMetresPerPixel), -1);
    ROroContext context(target.dc, &view, 0);
    FWaypointLayer layer(nullptr);
    layer.BuildFeatures();
    const auto draw = [&] {
      layer.Prepare(&context);
      layer.DrawFeatures(&context, context.GetPixelRect());
      return true;
    };
    draw();
    // The best of three: the machine's other work only ever adds.
    double best = SecondsOf(draw);
    for (int again = 0; again < 2; ++again) best = std::min(best, SecondsOf(draw));
    return best;
  };
  ReportGrowthExponent(state, 9000, redraw, "72,000 waypoints <= 0.5 s, no step at 8,192 labels");
}

}  // namespace

BENCHMARK(BM_WaypointLabelRedrawGrowth)->Unit(benchmark::kMillisecond)->Iterations(1);
