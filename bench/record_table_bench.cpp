#include <benchmark/benchmark.h>

#include <algorithm>
#include <fstream>
#include <numeric>
#include <random>
#include <vector>

#include "messages/test_log.h"
#include "platform/testing/program_folder.h"
#include "storage/test_record_tables.h"

namespace {

constexpr int kRecords = 100000;

// Each insert opens the table's file, places the record in key order (splitting a full block),
// writes the changed blocks and closes the file, as a waypoint merge adds its records.
void InsertAll(benchmark::State& state, bool randomOrder) {
  // A program folder with a profile, so that the start-up has nothing to complain of.
  platform::testing::TemporaryProgramFolder programFolder;
  std::ofstream(programFolder.File("profile.ini"));
  StartedApplication started;
  std::vector<int> order(kRecords);
  std::iota(order.begin(), order.end(), 0);
  if (randomOrder) std::shuffle(order.begin(), order.end(), std::mt19937(1507));
  for (auto _ : state) {
    state.PauseTiming();
    platform::testing::TemporaryFolder folder;
    TestTable table(kNames, folder.Path());
    table.CreateNewFile();
    state.ResumeTiming();
    for (int n : order) {
      TestRecord record(kNames, n, Key("WP", n));
      if (!table.AddRecord(&record, 0)) state.SkipWithError("insert failed");
    }
    state.PauseTiming();
    if (table.CountRecords() != kRecords) state.SkipWithError("records lost");
    state.ResumeTiming();
  }
  state.counters["per_insert"] = benchmark::Counter(
      static_cast<double>(kRecords), benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}

}  // namespace

static void BM_InsertRecordsInKeyOrder(benchmark::State& state) { InsertAll(state, false); }
BENCHMARK(BM_InsertRecordsInKeyOrder)->Iterations(1)->Unit(benchmark::kMillisecond);

static void BM_InsertRecordsInRandomOrder(benchmark::State& state) { InsertAll(state, true); }
BENCHMARK(BM_InsertRecordsInRandomOrder)->Iterations(1)->Unit(benchmark::kMillisecond);
