// Save As and reading back (without recomputed analyses) of a 10-hour flight of 36,000 fixes;
// targets under 0.2 s each. The same flight with an engine-noise value per fix reads back in
// under 60 ms.
#include <benchmark/benchmark.h>

#include <fstream>
#include <memory>

#include "analysis/engine_noise.h"
#include "app/oro_application.h"
#include "flight/flight.h"
#include "flight/flight_fix.h"
#include "platform/testing/harness.h"
#include "platform/testing/headless_application.h"
#include "platform/testing/modal_script.h"
#include "platform/testing/program_folder.h"
#include "shell/skorvelan_dictionary.h"
#include "tasks_ui/active_task.h"
#include "ui/box_report_sink.h"
#include "ui/status_bar_progress.h"

namespace {

// Times saving a synthetic flight and loading it back, with and without engine noise. Each
// benchmark builds its own fixture, which starts a headless application, answers its message boxes
// and fills the flight before timing begins. The load benchmarks save that flight once, then read
// the file into a new flight per iteration and compare the record count, so a short load counts as
// an error.
constexpr LONG kFixes = 36000;

struct FlightFileBench {
  // With noise, every fix carries an engine-noise value: quiet, with one engine run of ten minutes.
  explicit FlightFileBench(bool noise = false) {
    platform::testing::EnsureHeadlessApplication();
    // Save As and the loads tell the user; nobody is there to answer.
    platform::testing::InstallModalScript();
    // The temporary stream creates an empty profile.ini and closes it at once, so the file exists
    // before OnInit runs.
    std::ofstream(programFolder.File("profile.ini"));
    app.OnInit("", nullptr);
    app.SetDictionary(std::make_unique<FSkorvelanDictionary>());
    platform::testing::AnswerMessageBoxesWith([](const platform::testing::ShownMessageBox&) { return 1; });
    flight = std::make_unique<CFlight>();
    flight->SetAudit(kAuditImported, "10:00:00 01/06/2016", programFolder.File("long.igc").c_str(), "2.3.0");
    for (LONG i = 0; i < kFixes; ++i) {
      // Times run from 10:00:00 at i = 0 to 19:59:59 at i = 35,999, while altitudes cycle through
      // 500 to 1,199.
      auto fix = std::make_unique<FFlightFix>(flight.get(), FGeoPoint(52 + i * 1e-5, -1 - i * 1e-5), 500 + i % 700,
                                              FTime::FromSeconds(36000 + i));
      // Set directly, one unit east and north per fix, and before the fix is moved into the flight
      // below.
      fix->SetGridPoint(FGridPoint(400000 + i, 200000 + i));
      // With noise, fixes 1,000 to 1,599 get 850 and the others cycle through 40 to 64; without it
      // each fix passes -1.
      flight->AddFix(std::move(fix), noise ? (i >= 1000 && i < 1600 ? 850 : 40 + i % 25) : -1);
    }
  }
  // Destruction runs in reverse: the flight goes first, then the application, and the folder last.
  platform::testing::TemporaryProgramFolder programFolder;
  ROroApplication app{"Skorvelan"};
  std::unique_ptr<CFlight> flight;
};

void BM_FlightSaveAs(benchmark::State& state) {
  FlightFileBench bench;
  for (auto _ : state)
    if (!bench.flight->SaveAs(bench.programFolder.File("long.fli").c_str(), GetCurrentTask(), BoxReportSink())) state.SkipWithError("save failed");
  state.SetLabel("36,000 fixes; target under 200 ms");
}

void BM_FlightLoad(benchmark::State& state) {
  FlightFileBench bench;
  if (!bench.flight->SaveAs(bench.programFolder.File("long.fli").c_str(), GetCurrentTask(), BoxReportSink())) state.SkipWithError("save failed");
  for (auto _ : state) {
    CFlight loaded(bench.programFolder.File("long.fli").c_str());
    if (!loaded.LoadFile(BoxReportSink(), StatusBarProgress()) || loaded.CountRecords() != kFixes) state.SkipWithError("load failed");
  }
  state.SetLabel("36,000 fixes, analyses not recomputed; target under 200 ms");
}

void BM_FlightLoadWithEngineNoise(benchmark::State& state) {
  FlightFileBench bench(true);
  if (!bench.flight->SaveAs(bench.programFolder.File("motor.fli").c_str(), GetCurrentTask(), BoxReportSink())) state.SkipWithError("save failed");
  for (auto _ : state) {
    CFlight loaded(bench.programFolder.File("motor.fli").c_str());
    // The null test must come before GetCount, which checks that the noise series is as long as
    // the flight.
    if (!loaded.LoadFile(BoxReportSink(), StatusBarProgress()) || loaded.CountRecords() != kFixes || !loaded.GetEngineNoise() ||
        loaded.GetEngineNoise()->GetCount() != kFixes)
      state.SkipWithError("load failed");
  }
  state.SetLabel("36,000 fixes with engine noise, analyses not recomputed; target under 60 ms");
}

}  // namespace

BENCHMARK(BM_FlightSaveAs)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_FlightLoad)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_FlightLoadWithEngineNoise)->Unit(benchmark::kMillisecond);
