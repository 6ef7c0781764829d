// Reading a 10-hour IGC file (36,000 B records at 1 s, each at a new position, with an I record
// declaring ENL) into a flight; target under 10 ms.
#include <benchmark/benchmark.h>

#include <memory>

#include "bench/bench_igc_file.h"
#include "flight/flight.h"
#include "import/igc_import.h"
#include "platform/testing/harness.h"
#include "ui/box_report_sink.h"
#include "ui/status_bar_progress.h"

namespace {

void BM_IgcImport(benchmark::State& state) {
  LongIgcImportSetting bench;
  for (auto _ : state) {
    CFlight flight;
    FIgcImport importer(bench.LongIgcPath().c_str(), BoxReportSink(), StatusBarProgress());
    if (importer.Import(&flight) != kImportLastFlight || flight.CountRecords() != kLongIgcRecords) {
      state.SkipWithError("import failed");
    }
  }
  state.SetLabel("36,000 B records with ENL; target under 10 ms");
}

}  // namespace

BENCHMARK(BM_IgcImport)->Unit(benchmark::kMillisecond);
