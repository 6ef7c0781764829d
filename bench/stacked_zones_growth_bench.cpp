// Stacked prohibited, danger and restricted zones cost in step with the zones read: the
// boundary-flag pass merges each outline once however many zones repeat it, and label
// placement asks only the zones of the type near a candidate, each outline's arcs flattened
// once. Each case reads n to 8n zones (or blocks) and prints each size's time and the growth
// exponent beside the target (at most 1.2; the pass over every pair of stacked zones gave 1.9
// to 2.1).
#include <benchmark/benchmark.h>

#include <string>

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

struct GrowthCase {
  const char* name;
  const char* file;
  std::string (*make)(int);
  bool single;
  int n;
  const char* what;
};

const GrowthCase kCases[] = {
    {"BM_StackedDangerSquares", "stack.txt", StackedSquares, false, 125, "1,000 read in under 1 s"},
    {"BM_StackedXmlDangerZones", "stack.xml", StackedXmlZones, false, 250, ""},
    {"BM_StackedRestrictedCircles", "circles.txt", StackedCircles, false, 500, ""},
    {"BM_SectorPairsOfOneCircle", "sectors.txt", SectorPairs, false, 100, ""},
    {"BM_StackedArcZonesLabels", "arcs.txt", StackedArcZones, false, 100, ""},
    {"BM_XmlZoneOfBlocksLabels", "blocks.xml", ZoneOfBlocks, true, 160, ""},
};

const bool kRegistered = [] {
  for (const GrowthCase& each : kCases) {
    benchmark::RegisterBenchmark(each.name,
                                 [each](benchmark::State& state) {
                                   ReportStackGrowth(state, each.file, each.make, each.single, each.what);
                                 })
        ->Arg(each.n)
        ->Iterations(1)
        ->Unit(benchmark::kMillisecond);
  }
  return true;
}();

}  // namespace
