// The replay and barograph path: a fix cursor set to the fix closest to a time, 10,000 times
// spread over a 10-hour flight of 36,000 fixes. Whole blocks are passed by their last fix's
// time, so a call costs one look-up per block and at most one block's fixes.
#include <benchmark/benchmark.h>

#include <fstream>

#include "app/oro_application.h"
#include "bench/bench_flight.h"
#include "flight/fix_cursor.h"
#include "flight/flight.h"
#include "platform/testing/program_folder.h"

namespace {

constexpr LONG kFixes = 36000;
constexpr LONG kCalls = 10000;
constexpr LONG kStart = 36000;

void BM_SetClosest(benchmark::State& state) {
  platform::testing::TemporaryProgramFolder programFolder;
  std::ofstream(programFolder.File("profile.ini"));
  ROroApplication app("Skorvelan");
  app.OnInit("", nullptr);
  CFlight flight;
  if (!AddLongFlightFixes(flight, kFixes, kStart)) state.SkipWithError("fix refused");
  FFixCursor cursor(&flight, 0);
  LONG found = 0;
  for (auto _ : state) {
    for (LONG call = 0; call < kCalls; ++call) {
      // Spread over the whole flight, in no order.
      const LONG seconds = kStart + static_cast<LONG>((static_cast<long long>(call) * 35999 * 7 / 3) % kFixes);
      found += cursor.SetClosest(FTime::FromSeconds(seconds));
    }
  }
  benchmark::DoNotOptimize(found);
  // Every time asked lies within the flight.
  if (found != static_cast<LONG>(state.iterations()) * kCalls) state.SkipWithError("a time within the flight found no fix");
  state.counters["per_call"] = benchmark::Counter(static_cast<double>(kCalls),
                                                  benchmark::Counter::kIsIterationInvariantRate |
                                                      benchmark::Counter::kInvert);
  state.SetLabel("10,000 calls on 36,000 fixes; a replay step (100 ms) sets a few");
}

}  // namespace

BENCHMARK(BM_SetClosest)->Unit(benchmark::kMillisecond);
