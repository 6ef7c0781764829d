// The readers of outside input grow at most as n log n in what they read: each case is read at
// n, 2n, 4n and 8n and prints each size's time and the exponent of its growth beside the target
// (exponent <= 1.2). Zones of one name (8,000 at 8n), one zone of many label lines, one XML zone
// of many note paragraphs, two airways whose segments repeat their points (128 repeated pairs at
// 8n) and a download script of many lines (100,000 at 8n): each of the named sizes in under a
// second.
#include <benchmark/benchmark.h>

#include <fstream>
#include <string>

#include "bench/bench_chart_airspace.h"
#include "bench/bench_growth.h"
#include "bench/bench_reader_inputs.h"
#include "graphics/test_application.h"
#include "notam/http_script.h"
#include "storage/stream_file.h"

namespace {

// The airspace's import of make(n), which must leave zones(n) top-level entities.
template <typename Make, typename Zones>
void ReportImport(benchmark::State& state, const char* file, Make make, Zones zones) {
  ChartAirspace chart;
  if (!chart.IsLoaded()) {
    state.SkipWithError("no chart airspace");
    return;
  }
  ReportGrowthExponent(state, static_cast<int>(state.range(0)),
                       [&](int count) { return chart.ImportSeconds(file, make(count), zones(count)); });
}

void BM_ZonesOfOneName(benchmark::State& state) {
  ReportImport(state, "growth.txt", bench_inputs::SameNameCircles, [](int n) { return n; });
}
BENCHMARK(BM_ZonesOfOneName)->Arg(1000)->Iterations(2)->Unit(benchmark::kMillisecond);

void BM_AirwaysOfRepeatedPoints(benchmark::State& state) {
  // Two paths, each with the waypoints of its ends.
  ReportImport(state, "growth.xml", bench_inputs::AirwaysOfRepeatedPairs, [](int) { return 4; });
}
BENCHMARK(BM_AirwaysOfRepeatedPoints)->Arg(16)->Iterations(2)->Unit(benchmark::kMillisecond);

void BM_NoteParagraphs(benchmark::State& state) {
  ReportImport(state, "growth.xml", bench_inputs::ZoneOfNotes, [](int) { return 1; });
}
BENCHMARK(BM_NoteParagraphs)->Arg(2000)->Iterations(2)->Unit(benchmark::kMillisecond);

void BM_LabelLines(benchmark::State& state) {
  ReportImport(state, "growth.txt", bench_inputs::ZoneOfLabels, [](int) { return 1; });
}
BENCHMARK(BM_LabelLines)->Arg(2000)->Iterations(2)->Unit(benchmark::kMillisecond);

// The script loaded and stepped as the download dialog does; none of its lines waits on a
// transfer, so one step runs them all.
void BM_ScriptLines(benchmark::State& state) {
  messages_testing::LoggedApplication logged;
  const std::string path = logged.folder.File("script.txt");
  ReportGrowthExponent(state, static_cast<int>(state.range(0)), [&](int count) {
    std::ofstream(path, std::ios::binary) << bench_inputs::ScriptOfLines(count);
    return SecondsOf([&] {
      FHTTPScript script{CString(path.c_str())};
      FStreamFile stream{CString()};
      return script.LoadScriptFile() && script.Step(&stream, nullptr) == 1 && !script.IsTransferPending();
    });
  });
}
BENCHMARK(BM_ScriptLines)->Arg(12500)->Iterations(2)->Unit(benchmark::kMillisecond);

}  // namespace
