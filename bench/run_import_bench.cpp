// The whole import of the 10-hour IGC file into the flight document: the importer chosen by
// type, the fixes read, take-off and landing, the flight fitted to the "Default" chart and the
// summary answered "&Display"; target under 100 ms.
#include <benchmark/benchmark.h>

#include "app/skorvelan_doc.h"
#include "bench/bench_igc_file.h"
#include "charts/flight_chart_manager.h"
#include "flight/flight.h"
#include "import/import_dialogs.h"
#include "platform/testing/modal_script.h"
#include "platform/win/message_box.h"

namespace {

void BM_RunImport(benchmark::State& state) {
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
  const CString path = bench.LongIgcPath().c_str();
  for (auto _ : state) {
    platform::testing::WhenNextDialogStarts([](HWND) { return FFlightImportCompleted::kDisplay; });
    const int result = document.RunImport(path, FSkorvelanDoc::kImportReplace);
    const CFlight* flight = document.GetCurrentFlight();
    if (result != FSkorvelanDoc::kImportShown || !flight || flight->CountRecords() != kLongIgcRecords) {
      state.SkipWithError("import failed");
      break;
    }
  }
  bench.app.SetDefaultDocument(nullptr);
  state.SetLabel("36,000 B records through PrepareForDocument and the summary; target under 100 ms");
}

}  // namespace

BENCHMARK(BM_RunImport)->Unit(benchmark::kMillisecond);
