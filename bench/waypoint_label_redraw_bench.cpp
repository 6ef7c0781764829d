// A whole-chart redraw of the waypoint layer with every label shown: the first chart (Southern
// England, 600 x 300 km) at 320 m a pixel in a 1875 x 938 view, holding n to 8n generated
// waypoints (bench_national_waypoints.h) from 9,000; the redraw after the first, as a zoom's
// second drawing or a merge's redraw pays it, the best of three, drawn as the map's drawing
// thread draws: on a display bitmap through a memory DC. Targets: 72,000 waypoints in 0.5 s,
// exponent at most 1.2, no step in the cost a label at 8,192. The processor time of the best
// redraw at 8n is printed beside its wall time: the machine's other work only adds to the wall.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <ctime>

#include "bench/bench_first_chart.h"
#include "bench/bench_growth.h"
#include "charts/chart.h"
#include "graphics/bitmap.h"
#include "graphics/device_contexts.h"
#include "graphics/oro_context.h"
#include "waypoints_ui/waypoint_layer.h"

namespace {

constexpr double kMetresPerPixel = 320;

double ProcessorSeconds() { return static_cast<double>(std::clock()) / CLOCKS_PER_SEC; }

void BM_WaypointLabelRedrawGrowth(benchmark::State& state) {
  platform::testing::TemporaryProgramFolder folder;
  BenchFirstChart program(SKORVELAN_SOURCE_DIR "/data", folder);
  double processorAtLargest = 0;
  const auto redraw = [&](int count) -> double {
    if (!program.UseWaypoints(count)) return -1;
    const FChart* chart = program.document.GetCurrentChart();
    const FGridRect area = chart->GetGridRect();
    const int width = static_cast<int>(area.Width() / kMetresPerPixel);
    const int height = static_cast<int>(area.Height() / kMetresPerPixel);
    FWindowBitmap bitmap;
    if (!bitmap.CreateForDisplay(FRect(0, 0, width, height))) return -1;
    FBitmapDC target(&bitmap, FRect());
    const FRect whole = bitmap.GetRect();
    target.FillSolidRect(&whole, RGB(255, 255, 255));
    const ROroTransform view(area, FScale(kMetresPerPixel), -1);
    ROroContext context(&target, &view, 0);
    FWaypointLayer layer(nullptr);
    layer.BuildFeatures();
    const auto draw = [&] {
      layer.Prepare(&context);
      layer.DrawFeatures(&context, context.GetPixelRect());
      return true;
    };
    draw();
    // The best of three: the machine's other work only ever adds.
    double best = -1;
    for (int again = 0; again < 3; ++again) {
      const double processor = ProcessorSeconds();
      const double took = SecondsOf(draw);
      if (best >= 0 && took >= best) continue;
      best = took;
      if (count >= 8 * 9000) processorAtLargest = ProcessorSeconds() - processor;
    }
    return best;
  };
  ReportGrowthExponent(state, 9000, redraw, "72,000 waypoints <= 0.5 s, no step at 8,192 labels");
  state.counters["cpu_s_at_8n"] = processorAtLargest;
}

}  // namespace

BENCHMARK(BM_WaypointLabelRedrawGrowth)->Unit(benchmark::kMillisecond)->Iterations(1);
