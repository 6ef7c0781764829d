// Importing IGC files whose header repeats one datum line 300 and 3,000 times (a damaged file
// had 3,473 header lines): the header text is built by appending in place, so the time grows
// with the lines, not with their square.
#include <benchmark/benchmark.h>

#include <fstream>
#include <string>

#include "bench/bench_igc_file.h"
#include "flight/flight.h"
#include "import/igc_import.h"
#include "ui/box_report_sink.h"
#include "ui/status_bar_progress.h"

namespace {

void BM_IgcRepeatedHeaderLines(benchmark::State& state) {
  LongIgcImportSetting bench;
  const int lines = static_cast<int>(state.range(0));
  const std::string path = bench.programFolder.File("headers.igc");
  {
    std::ofstream out(path, std::ios::binary);
    out << "AXXXABC\r\nHFDTE010616\r\nHFFXA035\r\nHFPLTPILOT:A Pilot\r\nHFGTYGLIDERTYPE:LS 8\r\nHFGIDGLIDERID:D-1\r\n";
    for (int i = 0; i < lines; ++i) out << "HFDTM100GPSDATUM:WGS-1984\r\n";
    out << "B1000005230000N00115000EA0050000520\r\nB1000045230010N00115000EA0049000515\r\n";
  }
  for (auto _ : state) {
    CFlight flight;
    FIgcImport importer(path.c_str(), BoxReportSink(), StatusBarProgress());
    if (importer.Import(&flight) != kImportLastFlight || flight.CountRecords() != 2) state.SkipWithError("import failed");
  }
  state.SetComplexityN(lines);
  state.SetLabel("target: linear in the header lines (3,000 lines about 10 times 300)");
}

}  // namespace

BENCHMARK(BM_IgcRepeatedHeaderLines)->Arg(300)->Arg(3000)->Complexity(benchmark::oN)->Unit(benchmark::kMillisecond);
