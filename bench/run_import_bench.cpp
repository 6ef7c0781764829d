// The whole import of the 10-hour IGC file into the flight document: the importer chosen by
// type, the fixes read, take-off and landing, the flight fitted to the "Default" chart and the
// summary answered "&Display"; target 60 ms. The flight flies from its first fix, so the track
// and thermal analyses run; a tenth of the file shows whether the cost is linear.
#include <benchmark/benchmark.h>

#include <string>

#include "analysis/flight_summary.h"
#include "app/skorvelan_doc.h"
#include "bench/bench_igc_file.h"
#include "charts/flight_chart_manager.h"
#include "flight/flight.h"
#include "import/import_dialogs.h"
#include "platform/testing/harness.h"
#include "platform/testing/modal_script.h"
#include "platform/win/message_box.h"

namespace {

void BM_RunImport(benchmark::State& state) {
  // Dialog and message-box answers left by an earlier benchmark's scene would answer this one's.
  platform::testing::ResetHarness();
  LongIgcImportSetting bench;
  bench.app.BuildProjections();
  FFlightChartManager manager(bench.programFolder.File("Charts.ini").c_str());
  FSkorvelanDoc document;
  document.m_bAutoDelete = FALSE;
  document.SetChartManager(&manager);
  bench.app.SetDefaultDocument(&document);
  // Each import closes the one before without saving it.
  platform::testing::AnswerMessageBoxesWith(
      [](const platform::testing::ShownMessageBox& box) { return box.buttons == MB_YESNO ? IDNO : IDOK; });
  manager.Load();
  const int records = static_cast<int>(state.range(0));
  const std::string file = bench.programFolder.File("flown.igc");
  WriteLongIgc(file, records);
  const CString path = file.c_str();
  for (auto _ : state) {
    platform::testing::WhenNextDialogStarts([](HWND) { return FFlightImportCompleted::kDisplay; });
    const int result = document.RunImport(path, FSkorvelanDoc::kImportReplace);
    const CFlight* flight = document.GetCurrentFlight();
    if (result != FSkorvelanDoc::kImportShown || !flight || flight->CountRecords() != records) {
      state.SkipWithError(("import failed: result " + std::to_string(result) + ", fixes " +
                           std::to_string(flight ? flight->CountRecords() : -1))
                              .c_str());
      break;
    }
    // The analyses are most of the work: a flight without a take-off or a track analysis would
    // measure the reading alone.
    if (flight->GetSummary()->IsTakeOffMissing() || !flight->GetTrackAnalysis()) {
      state.SkipWithError("no flying range found: the analyses did not run");
      break;
    }
  }
  bench.app.SetDefaultDocument(nullptr);
  state.SetLabel(std::to_string(records) + " B records through PrepareForDocument, the analyses and the summary; target " +
                 (records == kLongIgcRecords ? "60 ms" : "a tenth of the 36,000-fix time"));
}

}  // namespace

BENCHMARK(BM_RunImport)->Arg(kLongIgcRecords / 10)->Arg(kLongIgcRecords)->Unit(benchmark::kMillisecond);
