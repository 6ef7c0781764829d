// IGC parsing as real files make it: the sample recorders' files (extension lists, logbook
// lines, fixes every second and every four seconds) and a 36,000-fix file whose header warns
// five times, so that every later line runs with a warning counted. Target: 36,000 fixes in
// 10 ms or less, i.e. at least 3.6 million fixes a second. Each sample file alone too, in
// microseconds of CPU per fix: tools/igc-parser-ratio sets these beside a public IGC parser's
// (target: at least 20 times as fast over all the fixes, and 10 times on every file).
#include <benchmark/benchmark.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "bench/bench_igc_file.h"
#include "flight/flight.h"
#include "import/igc_import.h"
#include "ui/box_report_sink.h"
#include "ui/status_bar_progress.h"

namespace {

void WriteWarnedHeaderIgc(const std::string& path) {
  std::ofstream out(path, std::ios::binary);
  // Five header lines without their colon: one warning each.
  out << "AXXXABCFLIGHT:1\r\nHFDTE010616\r\nHFFXA035\r\nHFPLTA Pilot\r\nHFGTYLS 8\r\nHFGIDD-1234\r\n"
         "HFCIDXY\r\nHFCCLClub\r\nHFDTM100GPSDATUM:WGS-1984\r\nI023638FXA3941ENL\r\n";
  char line[64];
  for (int i = 0; i < kLongIgcRecords; ++i) {
    // Every fourth second for the first half, then every second.
    const int seconds = 36000 + (i < kLongIgcRecords / 2 ? 4 * i : 2 * kLongIgcRecords + i);
    const int latitude = 52 * 60000 + 30000 + i;
    const int longitude = 60000 + i / 2;
    std::snprintf(line, sizeof line, "B%02d%02d%02d%02d%05dN%03d%05dEA%05d%05d%03d%03d\r\n", seconds / 3600 % 24,
                  seconds / 60 % 60, seconds % 60, latitude / 60000, latitude % 60000, longitude / 60000,
                  longitude % 60000, 500 + i % 700, 520 + i % 700, 12, i % 1000);
    out << line;
  }
}

// The samples with fixes (the G-record ones have none), then the repository's files whose fixes
// have no pressure altitude (pressure field 00000), from the folder above.
const char* const kRealFiles[] = {"0asljd01.igc", "apf-bug554.igc", "18BF14K1.igc", "../no_pressure_sensor.igc"};

std::string CopyRealFile(const LongIgcImportSetting& bench, const char* name) {
  const std::filesystem::path source = std::filesystem::path(SKORVELAN_SOURCE_DIR "/import/testdata/real") / name;
  const std::string path = bench.programFolder.File(source.filename().string());
  std::filesystem::copy_file(source, path, std::filesystem::copy_options::overwrite_existing);
  return path;
}

void BM_IgcRealFilesMix(benchmark::State& state) {
  LongIgcImportSetting bench;
  std::vector<std::string> paths;
  for (const char* name : {kRealFiles[0], kRealFiles[1], kRealFiles[2]}) paths.push_back(CopyRealFile(bench, name));
  paths.push_back(bench.programFolder.File("warned.igc"));
  WriteWarnedHeaderIgc(paths.back());
  long long fixes = 0;
  for (auto _ : state) {
    fixes = 0;
    for (const std::string& path : paths) {
      CFlight flight;
      FIgcImport importer(path.c_str(), BoxReportSink(), StatusBarProgress());
      if (importer.Import(&flight) != kImportLastFlight || flight.CountRecords() == 0) state.SkipWithError("import failed");
      fixes += flight.CountRecords();
    }
  }
  state.SetItemsProcessed(state.iterations() * fixes);
  state.counters["fixes"] = static_cast<double>(fixes);
  state.SetLabel("target: 36,000 fixes in 10 ms or less (3.6M fixes/s)");
}

// One sample file; the counter us_per_fix is CPU time per fix read.
void BM_IgcRealFile(benchmark::State& state) {
  LongIgcImportSetting bench;
  const char* name = kRealFiles[state.range(0)];
  const std::string path = CopyRealFile(bench, name);
  long long fixes = 0;
  for (auto _ : state) {
    CFlight flight;
    FIgcImport importer(path.c_str(), BoxReportSink(), StatusBarProgress());
    const int result = importer.Import(&flight);
    fixes = flight.CountRecords();
    if (result != kImportLastFlight || fixes == 0) {
      state.SkipWithError("import failed");
      break;
    }
  }
  state.counters["fixes"] = static_cast<double>(fixes);
  state.counters["us_per_fix"] = benchmark::Counter(static_cast<double>(fixes) * 1e-6,
                                                    benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
  state.SetLabel(std::filesystem::path(name).filename().string());
}

}  // namespace

BENCHMARK(BM_IgcRealFilesMix)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_IgcRealFile)->DenseRange(0, 3)->Unit(benchmark::kMicrosecond);
