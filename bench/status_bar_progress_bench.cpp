// The status bar's progress during a blocking import: the 36,000-fix IGC file imported through
// FIgcImport, whose per-line WM_PROGRESS_SET reaches the main frame, once with the flight status
// bar on the frame and once without, alternating so both runs see the same machine load. The
// reported time is the run with the bar; the counters give both and their ratio (target <= 1.2).
#include <benchmark/benchmark.h>

#include <chrono>
#include <memory>

#include "bench/bench_igc_file.h"
#include "bench/status_bar_ratio.h"
#include "flight/flight.h"
#include "import/igc_import.h"
#include "platform/testing/message_pump.h"
#include "shell/flight_status_bar.h"
#include "shell/main_frame.h"
#include "ui/box_report_sink.h"
#include "ui/status_bar_progress.h"

namespace {

struct ProgressBench : LongIgcImportSetting {
  ProgressBench() {
    frame.CreateEx(0, nullptr, "Skorvelan", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 0, 0, 1024, 768, nullptr, nullptr);
    app.m_pMainWnd = &frame;
    platform::testing::ProcessPendingMessages();
  }
  ~ProgressBench() { frame.DestroyWindow(); }

  // Seconds taken by one import; negative when it failed.
  double TimedImport() {
    CFlight flight;
    FIgcImport importer(LongIgcPath().c_str(), BoxReportSink(), StatusBarProgress());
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
  bench_status_bar::TimeWithoutAndWithBar(state, bench.frame, [&bench] { return bench.TimedImport(); }, true,
                                          "import failed", "with_ms");
  state.SetLabel("36,000 fixes; target ratio <= 1.2 x the import without the status bar");
}
BENCHMARK(BM_IgcImportWithStatusBar)->UseManualTime()->Unit(benchmark::kMillisecond);

}  // namespace
