// A whole-chart redraw of the airspace layer holding a bulletin of n to 8n NOTAMs: the layer
// prepared for the view, its zones drawn, then its NOTAMs with their margin band (the
// selection pass). Target: 8,000 NOTAMs redrawn in at most 0.5 s, exponent at most 1.2 (the
// cost per NOTAM flat).
#include <benchmark/benchmark.h>

#include <memory>

#include "airspace_ui/airspace_layer.h"
#include "bench/bench_growth.h"
#include "bench/bench_notam_bulletin.h"
#include "bench/bench_notam_map.h"
#include "geo/oro_transform.h"
#include "graphics/oro_context.h"

namespace {

void BM_NotamRedrawGrowth(benchmark::State& state) {
  ChartAirspace chart;
  if (!bench_notams::OpenChart(chart, state)) return;
  bench_notams::MapBitmap map(chart);
  ReportGrowthExponent(
      state, static_cast<int>(state.range(0)),
      [&](int count) {
        const std::unique_ptr<FAirspaceLayer> layer = bench_notams::MergedLayer(chart, count);
        if (!layer) return -1.0;
        std::unique_ptr<ROroTransform> view;
        auto context = map.Context(chart.Airspace().RecomputeBounds(), view);
        layer->Prepare(context.get());
        if (layer->GetNotamList().GetCount() != bench_notams::DistinctNames(count)) return -1.0;
        double best = -1;
        for (int run = 0; run < 3; ++run) {
          const double took = SecondsOf([&] { return bench_notams::Redraw(*layer, context.get()); });
          if (best < 0 || took < best) best = took;
        }
        return best;
      },
      "8,000 NOTAMs redrawn in <= 0.5 s");
}
BENCHMARK(BM_NotamRedrawGrowth)->Arg(1000)->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace
