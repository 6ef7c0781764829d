// Start-up to a drawn map: the program started as its main starts it, in a program folder holding
// what make run stages (the profile, the control file, the first chart selected with its backdrop,
// airspace and waypoints), until the main map's first full drawing is in its window; the shut-down
// is not timed. One start a run, the first of the process, as a pilot's is: what a start keeps for
// the next one in the same process (a test binary's) would flatter a second. The window system is
// started before the timing. Target: 1 s.
#include <benchmark/benchmark.h>

#include <memory>

#include "bench/bench_map_drawn.h"
#include "platform/testing/program_folder.h"

static void BM_StartUpToDrawnMap(benchmark::State& state) {
  const BenchStartUpProcess process;
  platform::testing::TemporaryProgramFolder folder;
  BenchCopyData(SKORVELAN_SOURCE_DIR "/data", folder.Path());
  BenchAnswerStartUpBoxes();
  bool drawn = true;
  for (auto _ : state) {
    auto app = std::make_unique<FSkorvelanApp>();
    drawn = drawn && BenchStartToDrawnMap(*app);
    state.PauseTiming();
    BenchShutDown(app);
    state.ResumeTiming();
  }
  if (!drawn) state.SkipWithError("the map was not drawn");
  state.SetLabel("first start-up to the first chart drawn in the main map; target 1 s");
}
BENCHMARK(BM_StartUpToDrawnMap)->Unit(benchmark::kMillisecond)->Iterations(1);
