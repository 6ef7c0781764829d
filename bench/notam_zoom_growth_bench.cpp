// A zoom of the airspace layer holding a bulletin of n to 8n NOTAMs: every round draws the
// whole chart at a scale no earlier round used, so nothing kept for one view serves the next;
// the layer prepared for the new view, its zones drawn, then its NOTAMs with their margin band.
// Target: 8,000 NOTAMs drawn in a new view in at most 0.5 s, exponent at most 1.2 (the cost
// per NOTAM flat).
#include <benchmark/benchmark.h>

#include <ctime>
#include <map>
#include <memory>
#include <string>

#include "airspace_ui/airspace_layer.h"
#include "bench/bench_growth.h"
#include "bench/bench_notam_bulletin.h"
#include "bench/bench_notam_map.h"
#include "geo/oro_transform.h"
#include "graphics/oro_context.h"

namespace {

// The process's CPU seconds so far: Qt's painting threads count too.
double ProcessCpuSeconds() {
  timespec now{};
  clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &now);
  return static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) * 1e-9;
}

void BM_NotamZoomGrowth(benchmark::State& state) {
  ChartAirspace chart;
  if (!bench_notams::OpenChart(chart, state)) return;
  bench_notams::MapBitmap map(chart);
  // Each round's margin is new, here and in every later size.
  double margin = 1.02;
  // The CPU seconds of each count's fastest round.
  std::map<int, double> cpu;
  ReportGrowthExponent(
      state, static_cast<int>(state.range(0)),
      [&](int count) {
        const std::unique_ptr<FAirspaceLayer> layer = bench_notams::MergedLayer(chart, count);
        if (!layer) return -1.0;
        const FGridRect area = chart.Airspace().RecomputeBounds();
        double best = -1;
        // The round before the timed ones draws the layer's first view (its symbols loaded): a
        // zoom comes after a first drawing.
        for (int run = -1; run < 3; ++run) {
          std::unique_ptr<ROroTransform> view;
          auto context = map.Context(area, view, margin);
          margin += 0.01;
          const double cpuBefore = ProcessCpuSeconds();
          const double took = SecondsOf([&] { return bench_notams::Redraw(*layer, context.get()); });
          if (layer->GetNotamList().GetCount() != bench_notams::DistinctNames(count)) return -1.0;
          if (run >= 0 && (best < 0 || took < best)) {
            best = took;
            cpu[count] = ProcessCpuSeconds() - cpuBefore;
          }
        }
        return best;
      },
      "a new view: target <= 0.5 s at 8,000");
  for (const auto& [count, seconds] : cpu) state.counters["cpu_s_at_" + std::to_string(count)] = seconds;
}
BENCHMARK(BM_NotamZoomGrowth)->Arg(1000)->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace
