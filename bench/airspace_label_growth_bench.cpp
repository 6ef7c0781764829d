// Placing an OpenAir zone's labels costs in step with the zones and arcs read: sectors stacked
// at rising levels on one outline, and one zone of many arcs. Each case imports n and 4n and
// prints both times and their ratio beside the target of linear growth (ratio near 4; the
// quadratic placement gave 16).
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdio>
#include <string>

#include "bench/bench_chart_airspace.h"
#include "storage/import_status.h"

namespace {

constexpr const char* kTarget = "target: linear (ratio ≈ 4)";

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

// Seconds for the airspace's import command on the text; negative when it failed.
double ImportSeconds(ChartAirspace& chart, const std::string& text, int expected) {
  const std::string path = chart.Write("growth.txt", text);
  FImportStatus status;
  const auto start = std::chrono::steady_clock::now();
  const int read = chart.Airspace().MergeFile(path.c_str(), FAirspace::kOperationImport, status);
  const std::chrono::duration<double> took = std::chrono::steady_clock::now() - start;
  if (read != 1 || chart.Airspace().GetEntities().GetCount() != expected) return -1;
  return took.count();
}

template <typename Make>
void Growth(benchmark::State& state, Make make, bool zonePerItem) {
  ChartAirspace chart;
  if (!chart.IsLoaded()) {
    state.SkipWithError("no chart airspace");
    return;
  }
  const int n = static_cast<int>(state.range(0));
  double small = 0, large = 0;
  for (auto _ : state) {
    small = ImportSeconds(chart, make(n), zonePerItem ? n : 1);
    large = ImportSeconds(chart, make(4 * n), zonePerItem ? 4 * n : 1);
    if (small < 0 || large < 0) {
      state.SkipWithError("the zones were not all read");
      return;
    }
  }
  char label[200];
  std::snprintf(label, sizeof label, "n=%d %.3f s, 4n=%d %.3f s, ratio %.1f; %s", n, small, 4 * n, large,
                small > 0 ? large / small : 0.0, kTarget);
  state.SetLabel(label);
  state.counters["ratio"] = small > 0 ? large / small : 0.0;
}

void BM_StackedZonesLabels(benchmark::State& state) { Growth(state, StackedZones, true); }
BENCHMARK(BM_StackedZonesLabels)->Arg(400)->Iterations(1)->Unit(benchmark::kMillisecond);

void BM_ArcsOfOneZoneLabels(benchmark::State& state) { Growth(state, ArcZone, false); }
BENCHMARK(BM_ArcsOfOneZoneLabels)->Arg(500)->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace
