// A logger without a pressure sensor writes pressure altitude 00000 in every fix; the import
// then rebuilds the flight on the GPS altitudes. The same 36,000-fix flight is read with its
// pressure altitudes (argument 1) and with 00000 in their place (argument 0), in microseconds of
// CPU per fix. Target: the file without pressure altitude within 1.5 times the one with.
#include <benchmark/benchmark.h>

#include <fstream>
#include <sstream>
#include <string>

#include "bench/bench_igc_file.h"
#include "flight/flight.h"
#include "import/igc_import.h"
#include "ui/box_report_sink.h"
#include "ui/status_bar_progress.h"

namespace {

// The long file with the pressure field (bytes 25 to 29 of a B record) of every fix zeroed.
void ZeroPressureAltitudes(const std::string& from, const std::string& to) {
  std::ifstream in(from, std::ios::binary);
  std::ostringstream out;
  std::string line;
  while (std::getline(in, line)) {
    if (line.size() > 30 && line[0] == 'B') line.replace(25, 5, "00000");
    out << line << '\n';
  }
  std::ofstream(to, std::ios::binary) << out.str();
}

void BM_IgcPressureAltitude(benchmark::State& state) {
  LongIgcImportSetting bench;
  const bool pressure = state.range(0) != 0;
  std::string path = bench.LongIgcPath();
  if (!pressure) {
    path = bench.programFolder.File("no_pressure.igc");
    ZeroPressureAltitudes(bench.LongIgcPath(), path);
  }
  const DWORD expected = pressure ? kFlightPressureAltitudes : kFlightGpsAltitudes;
  for (auto _ : state) {
    CFlight flight;
    FIgcImport importer(path.c_str(), BoxReportSink(), StatusBarProgress());
    if (importer.Import(&flight) != kImportLastFlight || flight.CountRecords() != kLongIgcRecords ||
        (flight.GetFlightFlags() & (kFlightPressureAltitudes | kFlightGpsAltitudes)) != expected) {
      state.SkipWithError("import failed");
      break;
    }
  }
  state.counters["us_per_fix"] = benchmark::Counter(static_cast<double>(kLongIgcRecords) * 1e-6,
                                                    benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
  state.SetLabel(pressure ? "with pressure altitude"
                          : "pressure 00000; target: us_per_fix within 1.5x of the file with pressure altitude");
}

}  // namespace

BENCHMARK(BM_IgcPressureAltitude)->Arg(1)->Arg(0)->Unit(benchmark::kMillisecond);
