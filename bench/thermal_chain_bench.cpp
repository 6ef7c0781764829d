// The analyses that run after an import, on a 10-hour flight of 36,000 one-second fixes with
// about 100 thermals (two minutes circling up, four gliding east) and engine noise with one
// run: the flight summary and engine noise, the task performance against a 5-point task, the
// track analysis, the thermal analysis and the height points. Once without a status bar and
// once with the flight status bar taking the progress, alternating so both runs see the same
// load. Target: under 300 ms; with the bar within 1.1 x that.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cmath>
#include <fstream>
#include <memory>

#include "analysis/flight_summary.h"
#include "analysis/igc_test_fixes.h"
#include "analysis/thermal_analysis.h"
#include "app/oro_application.h"
#include "bench/status_bar_ratio.h"
#include "flight/flight.h"
#include "flight/flight_fix.h"
#include "platform/mfc/document.h"
#include "platform/testing/headless_application.h"
#include "platform/testing/message_pump.h"
#include "platform/testing/modal_script.h"
#include "platform/testing/program_folder.h"
#include "shell/flight_status_bar.h"
#include "shell/main_frame.h"
#include "shell/skorvelan_dictionary.h"
#include "tasks/current_task.h"
#include "tasks/task.h"
#include "tasks_ui/active_task.h"
#include "ui/box_report_sink.h"
#include "ui/status_bar_progress.h"

namespace {

constexpr LONG kChainFixes = 36000;
constexpr LONG kCycle = 360;  // two minutes circling, four gliding
const LocalPlane kChainPlane{52, -1};

class ChainTaskDocument : public CDocument, public FTaskHolder {
 public:
  FTask* GetCurrentTask() const override { return task.get(); }
  std::unique_ptr<FTask> task;
};

struct ChainBench {
  ChainBench() {
    platform::testing::EnsureHeadlessApplication();
    platform::testing::InstallModalScript();
    std::ofstream(programFolder.File("profile.ini"));
    app.OnInit("", nullptr);
    app.SetDictionary(std::make_unique<FSkorvelanDictionary>());
    app.SetDefaultDocument(&document);
    document.task = std::make_unique<FTask>(0, 1);
    // Along the glides, 5 points 140 km apart.
    for (int i = 0; i < 5; ++i) {
      const auto [latitude, longitude] = kChainPlane.ToGeo(2000 + 140000.0 * i, 0);
      document.task->AppendPoint(FGeoPoint(latitude, longitude));
    }
    frame.CreateEx(0, nullptr, "Skorvelan", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 0, 0, 1024, 768, nullptr, nullptr);
    app.m_pMainWnd = &frame;
    platform::testing::ProcessPendingMessages();
  }
  ~ChainBench() {
    frame.DestroyWindow();
    app.SetDefaultDocument(nullptr);
  }

  static bool AddFixes(CFlight& flight) {
    double x = 0, altitude = 600;
    for (LONG i = 0; i < kChainFixes; ++i) {
      const LONG phase = i % kCycle;
      double y = 0;
      double px = x;
      if (phase < 120) {
        const double angle = -6.283185307 * phase / 30;  // a 100 m circle every 30 s, drifting
        px = x + 2.0 * phase + 100 * std::cos(angle);
        y = 100 * std::sin(angle);
        altitude += 2;
      } else {
        if (phase == 120) x += 240;
        x += 25;
        px = x;
        altitude -= 1;
      }
      const auto [latitude, longitude] = kChainPlane.ToGeo(px, y);
      auto fix = std::make_unique<FFlightFix>(&flight, FGeoPoint(latitude, longitude), altitude, FTime::FromSeconds(36000 + i));
      fix->SetGridPoint(FGridPoint(px, y));
      const int noise = i >= 20000 && i < 20060 ? 400 : 5;
      if (!flight.AddFix(std::move(fix), noise).stored) return false;
    }
    return true;
  }

  // Seconds the chain takes; negative when it went wrong.
  static double TimedChain() {
    CFlight flight;
    if (!AddFixes(flight)) return -1;
    const auto start = std::chrono::steady_clock::now();
    flight.AnalyseImport(1, StatusBarProgress());
    flight.AnalysePerformance(GetCurrentTask(), 0, StatusBarProgress());
    flight.AnalyseThermals(GetCurrentTask(), BoxReportSink(), StatusBarProgress());
    flight.GetSummary()->AnalyseHeights();
    const std::chrono::duration<double> taken = std::chrono::steady_clock::now() - start;
    const auto* thermals = static_cast<const FThermalAnalysis*>(flight.GetThermalAnalysesList()->GetHeadOrNull());
    if (!thermals || thermals->GetResultCount() < 100) return -1;
    return taken.count();
  }

  platform::testing::TemporaryProgramFolder programFolder;
  ROroApplication app{"Skorvelan"};
  ChainTaskDocument document;
  FMainFrame frame;
};

void BM_PostImportChain(benchmark::State& state) {
  ChainBench bench;
  bench_status_bar::TimeWithoutAndWithBar(state, bench.frame, [&bench] { return bench.TimedChain(); }, false,
                                          "the chain found too few thermals", "with_bar_ms");
  state.SetLabel("36,000 fixes, ~100 thermals, 5-point task, ENL; target < 300 ms, with the bar <= 1.1 x");
}
BENCHMARK(BM_PostImportChain)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace
