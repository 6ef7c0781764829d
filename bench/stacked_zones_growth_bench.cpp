// Stacked prohibited, danger and restricted zones cost in step with the zones read: the
// boundary-flag pass merges each outline once however many zones repeat it, and label
// placement asks only the zones of the type near a candidate, each outline's arcs flattened
// once. Each case reads n to 8n zones (or blocks) and prints each size's time and the growth
// exponent beside the target (at most 1.2; the pass over every pair of stacked zones gave 1.9
// to 2.1).
#include <benchmark/benchmark.h>

#include "bench/bench_chart_airspace.h"
#include "bench/stacked_zone_inputs.h"

namespace {

using namespace stacked_inputs;

// The import of make(count) timed from n to 8n; zones is the count of zones it leaves (one per
// item unless single).
template <typename Make>
void ReportStackGrowth(benchmark::State& state, const char* file, Make make, bool single, const char* what) {
  ChartAirspace chart;
  if (!chart.IsLoaded()) {
    state.SkipWithError("no chart airspace");
    return;
  }
  ReportGrowthExponent(
      state, static_cast<int>(state.range(0)),
      [&](int count) { return chart.ImportSeconds(file, make(count), single ? 1 : count); }, what);
}

void BM_StackedDangerSquares(benchmark::State& state) {
  ReportStackGrowth(state, "stack.txt", StackedSquares, false, "1,000 read in under 1 s");
}
BENCHMARK(BM_StackedDangerSquares)->Arg(125)->Iterations(1)->Unit(benchmark::kMillisecond);

void BM_StackedXmlDangerZones(benchmark::State& state) {
  ReportStackGrowth(state, "stack.xml", StackedXmlZones, false, "");
}
BENCHMARK(BM_StackedXmlDangerZones)->Arg(250)->Iterations(1)->Unit(benchmark::kMillisecond);

void BM_StackedRestrictedCircles(benchmark::State& state) {
  ReportStackGrowth(state, "circles.txt", StackedCircles, false, "");
}
BENCHMARK(BM_StackedRestrictedCircles)->Arg(500)->Iterations(1)->Unit(benchmark::kMillisecond);

void BM_SectorPairsOfOneCircle(benchmark::State& state) {
  ReportStackGrowth(state, "sectors.txt", SectorPairs, false, "");
}
BENCHMARK(BM_SectorPairsOfOneCircle)->Arg(100)->Iterations(1)->Unit(benchmark::kMillisecond);

void BM_StackedArcZonesLabels(benchmark::State& state) {
  ReportStackGrowth(state, "arcs.txt", StackedArcZones, false, "");
}
BENCHMARK(BM_StackedArcZonesLabels)->Arg(100)->Iterations(1)->Unit(benchmark::kMillisecond);

void BM_XmlZoneOfBlocksLabels(benchmark::State& state) {
  ReportStackGrowth(state, "blocks.xml", ZoneOfBlocks, true, "");
}
BENCHMARK(BM_XmlZoneOfBlocksLabels)->Arg(160)->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace
