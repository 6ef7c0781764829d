// Start-up with a national waypoint table: the program started as its main starts it, on the
// first chart whose "Waypoints" names a generated table of 72,000 waypoints spread over the chart
// (bench_national_waypoints.h), until the main map's first full drawing is in its window. The
// table is written before, by a program of its own. Then a start without the table, for the
// resident memory the table adds: its growth over a start's, a waypoint (the second start
// reuses memory the first freed, so the figure errs high). Targets: 1 s, under 1 KB a waypoint.
#include <benchmark/benchmark.h>

#include <fstream>
#include <memory>
#include <string>

#include "bench/bench_first_chart.h"
#include "bench/bench_map_drawn.h"

namespace {

constexpr int kWaypoints = 72000;

// The process's resident bytes, from its status ("VmRSS: n kB").
double ResidentBytes() {
  std::ifstream status("/proc/self/status");
  for (std::string word; status >> word;) {
    if (word != "VmRSS:") continue;
    double kilobytes = 0;
    status >> kilobytes;
    return kilobytes * 1024;
  }
  return 0;
}

}  // namespace

static void BM_StartUpWithNationalWaypoints(benchmark::State& state) {
  const BenchStartUpProcess process;
  platform::testing::TemporaryProgramFolder national;
  {
    BenchFirstChart maker(SKORVELAN_SOURCE_DIR "/data", national);
    if (!maker.UseWaypoints(kWaypoints)) {
      state.SkipWithError("the table was not written");
      return;
    }
  }
  platform::testing::ResetHarness();
  BenchAnswerStartUpBoxes();
  bool drawn = true;
  double grown = 0;
  for (auto _ : state) {
    platform::SetProgramFolder(national.Path().c_str());
    const double before = ResidentBytes();
    auto app = std::make_unique<FSkorvelanApp>();
    drawn = drawn && BenchStartToDrawnMap(*app);
    state.PauseTiming();
    grown = ResidentBytes() - before;
    BenchShutDown(app);
    state.ResumeTiming();
  }
  platform::testing::TemporaryProgramFolder plain;
  BenchCopyData(SKORVELAN_SOURCE_DIR "/data", plain.Path());
  platform::SetProgramFolder(plain.Path().c_str());
  const double before = ResidentBytes();
  auto app = std::make_unique<FSkorvelanApp>();
  drawn = drawn && BenchStartToDrawnMap(*app);
  const double plainGrown = ResidentBytes() - before;
  BenchShutDown(app);
  if (!drawn) state.SkipWithError("the map was not drawn");
  state.counters["waypoints"] = kWaypoints;
  state.counters["resident_bytes_a_waypoint"] = (grown - plainGrown) / kWaypoints;
  state.SetLabel("start-up with 72,000 waypoints to the first chart drawn; target 1 s, < 1 KB a waypoint");
}
BENCHMARK(BM_StartUpWithNationalWaypoints)->Unit(benchmark::kMillisecond)->Iterations(1);
