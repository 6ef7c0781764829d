// The status bar's progress during a blocking import: the 36,000-fix IGC file imported through
// FIgcImport, whose per-line WM_PROGRESS_SET reaches the main frame, once with the flight status
// bar on the frame and once without, alternating so both runs see the same machine load. The
// reported time is the run with the bar; the counters give both and their ratio (target <= 1.2).
#include <benchmark/benchmark.h>

#include <chrono>
#include <memory>

#include "app/flight_status_bar.h"
#include "app/main_frame.h"
#include "bench/bench_igc_file.h"
#include "flight/flight.h"
#include "import/igc_import.h"
#include "platform/testing/message_pump.h"

namespace {

struct ProgressBench : LongIgcImportSetting {
  ProgressBench() {
    frame.CreateEx(0, nullptr, "Skorvelan", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 0, 0, 1024, 768, nullptr, nullptr);
    app.m_pMainWnd = &frame;
    platform::testing::ProcessPendingMessages();
  }
  ~ProgressBench() { frame.DestroyWindow(); }

  void ShowStatusBar(bool shown) {
    FFlightStatusBar* bar = nullptr;
    if (shown) {
      bar = new FFlightStatusBar;
      bar->Create(&frame);
    }
    frame.SetStatusBar(bar);
    frame.RecalcLayout();
    platform::testing::ProcessPendingMessages();
  }

  // Seconds taken by one import; negative when it failed.
  double TimedImport() {
    CFlight flight;
    FIgcImport importer(LongIgcPath().c_str());
    const auto start = std::chrono::steady_clock::now();
    const int status = importer.Import(&flight);
    const std::chrono::duration<double> taken = std::chrono::steady_clock::now() - start;
    if (status != kImportLastFlight || flight.CountRecords() != kLongIgcRecords) return -1;
    return taken.count();
  }

  FMainFrame frame;
};

void BM_IgcImportWithStatusBar(benchmark::State& state) {
  ProgressBench bench;
  double without = 0;
  double with = 0;
  for (auto _ : state) {
    bench.ShowStatusBar(false);
    const double plain = bench.TimedImport();
    bench.ShowStatusBar(true);
    const double shown = bench.TimedImport();
    if (plain < 0 || shown < 0) {
      state.SkipWithError("import failed");
      break;
    }
    without += plain;
    with += shown;
    state.SetIterationTime(shown);
  }
  const double runs = static_cast<double>(state.iterations());
  if (runs > 0 && without > 0) {
    state.counters["without_ms"] = 1000 * without / runs;
    state.counters["with_ms"] = 1000 * with / runs;
    state.counters["ratio"] = with / without;
  }
  state.SetLabel("36,000 fixes; target ratio <= 1.2 x the import without the status bar");
}
BENCHMARK(BM_IgcImportWithStatusBar)->UseManualTime()->Unit(benchmark::kMillisecond);

}  // namespace
