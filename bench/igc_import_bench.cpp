// Reading a 10-hour IGC file (36,000 B records at 1 s, each at a new position, with an I record
// declaring ENL) into a flight; target under 10 ms.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <fstream>
#include <memory>

#include "app/oro_application.h"
#include "app/skorvelan_dictionary.h"
#include "flight/flight.h"
#include "import/igc_import.h"
#include "platform/testing/harness.h"
#include "platform/testing/headless_application.h"
#include "platform/testing/modal_script.h"
#include "platform/testing/program_folder.h"

namespace {

constexpr int kRecords = 36000;

struct IgcImportBench {
  IgcImportBench() {
    platform::testing::EnsureHeadlessApplication();
    platform::testing::InstallModalScript();
    std::ofstream(programFolder.File("profile.ini"));
    app.OnInit("", nullptr);
    app.SetDictionary(std::make_unique<FSkorvelanDictionary>());
    std::ofstream out(programFolder.File("long.igc"), std::ios::binary);
    out << "AXXXABCFLIGHT:1\r\nHFDTE010616\r\nHFFXA035\r\nHFPLTPILOT:A Pilot\r\nHFGTYGLIDERTYPE:LS 8\r\n"
           "HFGIDGLIDERID:D-1234\r\nHFDTM100GPSDATUM:WGS-1984\r\nHFCIDCOMPETITIONID:XY\r\n"
           "I023638FXA3941ENL\r\n";
    char line[64];
    for (int i = 0; i < kRecords; ++i) {
      const int seconds = 36000 + i;
      const int latitude = 52 * 60000 + 30000 + i;
      const int longitude = 60000 + i / 2;
      std::snprintf(line, sizeof line, "B%02d%02d%02d%02d%05dN%03d%05dEA%05d%05d%03d%03d\r\n", seconds / 3600,
                    seconds / 60 % 60, seconds % 60, latitude / 60000, latitude % 60000, longitude / 60000,
                    longitude % 60000, 500 + i % 700, 520 + i % 700, 12, i % 1000);
      out << line;
    }
  }
  platform::testing::TemporaryProgramFolder programFolder;
  ROroApplication app{"Skorvelan"};
};

void BM_IgcImport(benchmark::State& state) {
  IgcImportBench bench;
  for (auto _ : state) {
    CFlight flight;
    FIgcImport importer(bench.programFolder.File("long.igc").c_str());
    if (importer.Import(&flight) != kImportLastFlight || flight.CountRecords() != kRecords) {
      state.SkipWithError("import failed");
    }
  }
  state.SetLabel("36,000 B records with ENL; target under 10 ms");
}

}  // namespace

BENCHMARK(BM_IgcImport)->Unit(benchmark::kMillisecond);
