// The track analysis of a 10-hour flight of 36,000 one-second fixes that circles for two minutes
// and glides for two, over and over: turn geometry in two passes, smoothing, interpolation along
// the circles and the two-minute tour. It is one step of the chain that runs after every import
// or open; target 35 ms (the whole chain: 1.0 s). Ten times the flight shows whether the cost is
// linear in its fixes.
#include <benchmark/benchmark.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include "analysis/track_analysis.h"
#include "app/oro_application.h"
#include "flight/flight.h"
#include "flight/flight_file.h"
#include "flight/flight_fix.h"
#include "flight/flight_range.h"
#include "platform/testing/headless_application.h"
#include "platform/testing/modal_script.h"
#include "platform/testing/program_folder.h"
#include "shell/skorvelan_dictionary.h"
#include "tasks_ui/active_task.h"
#include "ui/box_report_sink.h"
#include "ui/status_bar_progress.h"

namespace {

constexpr LONG kFixes = 36000;

bool AddCirclingFlight(CFlight& flight, LONG fixes = kFixes) {
  double x = 400000, y = 200000;
  for (LONG i = 0; i < fixes; ++i) {
    const LONG phase = i % 240;
    if (phase < 120) {
      const double angle = -6.283185307 * phase / 30;  // a 100 m circle every 30 s
      x = 400000 + 20 * (i / 240) * 120 + 100 * std::cos(angle);
      y = 200000 + 100 * std::sin(angle);
    } else {
      x += 25;
    }
    auto fix = std::make_unique<FFlightFix>(&flight, FGeoPoint(52, -1), 800 + phase, FTime::FromSeconds(36000 + i));
    fix->SetGridPoint(FGridPoint(x, y));
    if (!flight.AddFix(std::move(fix)).stored) return false;
  }
  return true;
}

void BM_TrackAnalysis(benchmark::State& state) {
  platform::testing::TemporaryProgramFolder programFolder;
  std::ofstream(programFolder.File("profile.ini"));
  ROroApplication app("Skorvelan");
  app.OnInit("", nullptr);
  const LONG fixes = static_cast<LONG>(state.range(0));
  CFlight flight;
  if (!AddCirclingFlight(flight, fixes)) state.SkipWithError("fix refused");
  for (auto _ : state) {
    FTrackAnalysis analysis(FFlightRange(1, static_cast<DWORD>(fixes), &flight));
    analysis.Analyse(10, 35.0, 30.0, 0.25, BoxReportSink(), StatusBarProgress());
    if (!analysis.TestFlags(kTrackAnalysisComplete, FALSE)) state.SkipWithError("incomplete");
    benchmark::DoNotOptimize(analysis.GetInterpolations().GetCount());
  }
  state.SetLabel(fixes == kFixes ? "36,000 fixes; target 35 ms (the whole post-import chain 1.0 s)"
                                 : std::to_string(fixes) + " fixes; target linear: ten times the 36,000-fix time");
}

// Writing the four analysis blocks into a freshly saved flight file and reading them back.
void BM_TrackAnalysisSaveAndLoad(benchmark::State& state) {
  platform::testing::EnsureHeadlessApplication();
  platform::testing::InstallModalScript();  // Save As tells the user; nobody is there to answer
  platform::testing::TemporaryProgramFolder programFolder;
  std::ofstream(programFolder.File("profile.ini"));
  ROroApplication app("Skorvelan");
  app.OnInit("", nullptr);
  app.SetDictionary(std::make_unique<FSkorvelanDictionary>());
  platform::testing::AnswerMessageBoxesWith([](const platform::testing::ShownMessageBox&) { return 1; });
  CFlight flight;
  if (!AddCirclingFlight(flight)) state.SkipWithError("fix refused");
  FTrackAnalysis analysis(FFlightRange(1, kFixes, &flight));
  analysis.Analyse(10, 35.0, 30.0, 0.25, BoxReportSink(), StatusBarProgress());
  const std::string path = programFolder.File("long.fli");
  double growth = 0;
  for (auto _ : state) {
    state.PauseTiming();
    if (!flight.SaveAs(path.c_str(), GetCurrentTask(), BoxReportSink())) state.SkipWithError("save as failed");
    const auto before = std::filesystem::file_size(path);
    FTrackAnalysis fresh(FFlightRange(1, kFixes, &flight));
    state.ResumeTiming();
    {
      FFlightFile file(&flight);
      if (!file.ReadHeader() || !analysis.Save(&file)) state.SkipWithError("save failed");
      file.Close();
    }
    FFlightFile file(&flight);
    file.TakePath(path.c_str());
    if (!file.ReadHeader() || !fresh.Load(&file, BoxReportSink(), StatusBarProgress())) state.SkipWithError("load failed");
    file.Close();
    state.PauseTiming();
    growth = static_cast<double>(std::filesystem::file_size(path) - before) / 1e6;
    state.ResumeTiming();
  }
  state.counters["file_growth_MB"] = growth;
  state.SetLabel("36,000 fixes; target 150 ms, file growing by at most 2 MB");
}

}  // namespace

BENCHMARK(BM_TrackAnalysis)->Arg(kFixes)->Arg(10 * kFixes)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_TrackAnalysisSaveAndLoad)->Unit(benchmark::kMillisecond);
