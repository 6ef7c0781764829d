// Placing an OpenAir zone's labels costs in step with the zones and arcs read: sectors stacked
// at rising levels on one outline, and one zone of many arcs. Each case imports n and 4n and
// prints both times and their ratio beside the target of linear growth (ratio near 4; the
// quadratic placement gave 16).
#include <benchmark/benchmark.h>

#include <string>

#include "bench/bench_chart_airspace.h"

namespace {

// n copies of one four-corner outline, each a level higher.
std::string StackedZones(int zones) {
  std::string text;
  for (int z = 0; z < zones; ++z) {
    text += "AC D\nAN STACK " + std::to_string(z) + "\nAL " + std::to_string(z * 10) + "ft\nAH " +
            std::to_string(z * 10 + 10) + "ft\n"
            "DP 52:00:00 N 013:00:00 E\nDP 52:20:00 N 013:00:00 E\nDP 52:20:00 N 013:30:00 E\nDP 52:00:00 N 013:30:00 E\n";
  }
  return text;
}

// One zone of n arcs drawn over the same half circle.
std::string ArcZone(int arcs) {
  std::string text = "AC D\nAN ARCS\nAL GND\nAH FL100\nV X=52:00:00 N 013:00:00 E\nDP 52:02:00 N 013:00:00 E\n";
  for (int a = 0; a < arcs; ++a) text += "DB 52:02:00 N 013:00:00 E, 51:58:00 N 013:00:00 E\n";
  return text;
}

void BM_StackedZonesLabels(benchmark::State& state) { ReportImportGrowth(state, "growth.txt", StackedZones, true); }
BENCHMARK(BM_StackedZonesLabels)->Arg(400)->Iterations(1)->Unit(benchmark::kMillisecond);

void BM_ArcsOfOneZoneLabels(benchmark::State& state) { ReportImportGrowth(state, "growth.txt", ArcZone, false); }
BENCHMARK(BM_ArcsOfOneZoneLabels)->Arg(500)->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace
