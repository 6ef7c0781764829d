// Reading a 10-hour IGC file (36,000 B records at 1 s, each at a new position, with an I record
// declaring ENL) into a flight; target under 10 ms.
#include <benchmark/benchmark.h>

#include <fstream>
#include <memory>

#include "app/oro_application.h"
#include "app/skorvelan_dictionary.h"
#include "bench/bench_igc_file.h"
#include "flight/flight.h"
#include "import/igc_import.h"
#include "platform/testing/harness.h"
#include "platform/testing/headless_application.h"
#include "platform/testing/modal_script.h"
#include "platform/testing/program_folder.h"

namespace {

struct IgcImportBench {
  IgcImportBench() {
    platform::testing::EnsureHeadlessApplication();
    platform::testing::InstallModalScript();
    std::ofstream(programFolder.File("profile.ini"));
    app.OnInit("", nullptr);
    app.SetDictionary(std::make_unique<FSkorvelanDictionary>());
    WriteLongIgc(programFolder.File("long.igc"));
  }
  platform::testing::TemporaryProgramFolder programFolder;
  ROroApplication app{"Skorvelan"};
};

void BM_IgcImport(benchmark::State& state) {
  IgcImportBench bench;
  for (auto _ : state) {
    CFlight flight;
    FIgcImport importer(bench.programFolder.File("long.igc").c_str());
    if (importer.Import(&flight) != kImportLastFlight || flight.CountRecords() != kLongIgcRecords) {
      state.SkipWithError("import failed");
    }
  }
  state.SetLabel("36,000 B records with ENL; target under 10 ms");
}

}  // namespace

BENCHMARK(BM_IgcImport)->Unit(benchmark::kMillisecond);
