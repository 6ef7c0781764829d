// One NOTAM whose item E runs over many lines, merged from a bulletin: the phrase parsers walk
// its words back and forth, once per phrase they find.
// Target: linear (ratio ≈ 4) from n to 4n lines, for text with a phrase on every line and for
// text with none.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <string>

#include "bench/bench_chart_airspace.h"
#include "bench/bench_growth.h"
#include "foundation/import_status.h"
#include "notam/notam_merge.h"
#include "ui/box_report_sink.h"
#include "ui/status_bar_progress.h"

namespace {

// A bulletin of one NOTAM with the line repeated; the line's %d becomes its index.
std::string Bulletin(int lines, bool positions) {
  std::string text = "Narrative Bulletin EGTT\r\nPERIOD: 16/05/29 TO 16/05/30\r\n----\r\n";
  text += "Q) EGTT/QRDCA/IV/BO/W/000/050/5130N00030W005\r\nA) EGTT B) 1605290800 C) 1606302359\r\nE) PARACHUTING\r\n";
  for (int i = 0; i < lines; ++i) {
    const int minutes = i % 60;
    char line[96];
    if (positions)
      std::snprintf(line, sizeof line, "AREA %02d%02dN00030W AND THE REST\r\n", 50 + (i / 60) % 5, minutes);
    else
      std::snprintf(line, sizeof line, "GLIDER FLYING AT SITE %d ON MANY DAYS\r\n", i);
    text += line;
  }
  return text + "LOWER: SFC\r\nUPPER: FL050 A0001/16\r\n";
}

double MergeSeconds(ChartAirspace& chart, int lines, bool positions) {
  const std::string path = chart.Write("bulletin.txt", Bulletin(lines, positions));
  FImportStatus status(path.c_str());
  FNotamMerge merge(path.c_str(), &chart.Airspace(), BoxReportSink(), StatusBarProgress());
  return SecondsOf([&] { return merge.Merge(status) == 1; });
}

void BM_NotamTextLines(benchmark::State& state) {
  const bool positions = state.range(1) != 0;
  ChartAirspace chart;
  if (!chart.IsLoaded()) {
    state.SkipWithError("no chart airspace");
    return;
  }
  ReportGrowth(state, static_cast<int>(state.range(0)), [&](int lines) { return MergeSeconds(chart, lines, positions); },
               positions ? "a position on every line" : "words only");
}
BENCHMARK(BM_NotamTextLines)->Args({1000, 1})->Args({1000, 0})->Args({4000, 0})->Unit(benchmark::kMillisecond)->Iterations(1);

}  // namespace
