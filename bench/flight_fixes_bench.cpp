// The flight model's share of a 10-hour IGC import: 36,000 fixes appended through
// CFlight::AddFix and walked once with a fix cursor (the whole import's target is under 50 ms).
#include <benchmark/benchmark.h>

#include <fstream>

#include "app/oro_application.h"
#include "bench/bench_flight.h"
#include "flight/fix_cursor.h"
#include "flight/flight.h"
#include "platform/testing/harness.h"
#include "platform/testing/program_folder.h"

namespace {

constexpr LONG kFixes = 36000;

void BM_FlightAppendAndWalk(benchmark::State& state) {
  platform::testing::TemporaryProgramFolder programFolder;
  std::ofstream(programFolder.File("profile.ini"));
  ROroApplication app("Skorvelan");
  app.OnInit("", nullptr);
  double sum = 0;
  for (auto _ : state) {
    CFlight flight;
    if (!AddLongFlightFixes(flight, kFixes)) state.SkipWithError("fix refused");
    FFixCursor cursor(&flight, 0);
    while (cursor.Next()) sum += cursor.GetAltitude(0) + cursor.GetTime().GetSeconds();
  }
  benchmark::DoNotOptimize(sum);
  state.counters["per_fix"] = benchmark::Counter(static_cast<double>(kFixes),
                                                 benchmark::Counter::kIsIterationInvariantRate |
                                                     benchmark::Counter::kInvert);
  state.SetLabel("36,000 fixes; share of an import whose target is under 50 ms");
}

}  // namespace

BENCHMARK(BM_FlightAppendAndWalk)->Unit(benchmark::kMillisecond);
