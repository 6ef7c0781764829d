// NOTAMs > Reload of a bulletin of n to 8n NOTAMs into the chart's airspace: each NOTAM's
// labels are stepped off the labels already there, and a repeated name replaces the NOTAM
// of that name. Target: 8,000 NOTAMs loaded in at most 2 s, exponent at most 1.2.
#include <benchmark/benchmark.h>

#include "bench/bench_growth.h"
#include "bench/bench_notam_bulletin.h"

namespace {

void BM_NotamBulletinLoadGrowth(benchmark::State& state) {
  ChartAirspace chart;
  if (!chart.IsLoaded()) {
    state.SkipWithError("no chart airspace");
    return;
  }
  ReportGrowthExponent(state, static_cast<int>(state.range(0)),
                       [&](int count) { return bench_notams::MergeSeconds(chart, count); },
                       "8,000 NOTAMs loaded in <= 2 s");
}
BENCHMARK(BM_NotamBulletinLoadGrowth)->Arg(1000)->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace
