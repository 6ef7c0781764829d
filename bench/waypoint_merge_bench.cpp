// Waypoint > File > Merge of 10,000 distinct waypoints into an empty table of a Mercator chart,
// one insert per line: a CUP file, and a CSV file under a column mapping. Target: 10 s each.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <fstream>
#include <memory>
#include <string>

#include "bench/bench_waypoint_chart.h"
#include "ui/box_report_sink.h"
#include "ui/status_bar_progress.h"
#include "waypoints/waypoint_merge.h"
#include "waypoints_ui/waypoint_merge_windows.h"
#include "waypoints/waypoints.h"

namespace {

// The error text in Merge and the label spell out 10,000, so they must change with this.
constexpr int kLines = 10000;

// Positions spread over a degree square in southern England, 100 to the row.
void Position(int k, int& latMinutes, int& lonMinutes) {
  // For k = 1234, row 12 gives 3042 minutes (50°42') and column 34 gives 77 (1°17'). Neighbours in
  // pairs share both values, and the rows start again at k = 6000; the thousandths added by the
  // file writers tell such points apart.
  latMinutes = 50 * 60 + 30 + (k / 100) % 60;
  lonMinutes = 60 + k % 100 / 2;
}

std::string CupFile(const std::string& path) {
  // Binary mode keeps each "\r\n" as written; text mode on Windows would add a second "\r". The
  // stream closes on return, so the file is complete before the merge opens it.
  std::ofstream out(path, std::ios::binary);
  out << "name,code,country,lat,lon,elev,style,rwdir,rwlen,freq,desc\r\n";
  char line[200];
  for (int k = 0; k < kLines; ++k) {
    int lat = 0, lon = 0;
    Position(k, lat, lon);
    // k = 1234 gives 5042.234N, 00117.237W, 84m and style 5. The remainder by 997 matters: k = 0
    // and k = 6000 agree in latitude and in longitude minutes, and differ only in the longitude's
    // thousandths, 000 and 018.
    std::snprintf(line, sizeof line, "\"Point %05d\",P%05d,GB,%02d%02d.%03dN,%03d%02d.%03dW,%dm,%d,,,,\"row %d\"\r\n", k,
                  k, lat / 60, lat % 60, k % 1000, lon / 60, lon % 60, k % 997, 50 + k % 200, 1 + k % 5, k);
    out << line;
  }
  return path;
}

std::string CsvFile(const std::string& path) {
  std::ofstream out(path, std::ios::binary);
  char line[200];
  for (int k = 0; k < kLines; ++k) {
    int lat = 0, lon = 0;
    Position(k, lat, lon);
    // There is no header line, so the field order must match the column mapping set in Merge. k =
    // 1234 gives "50 42.234 N", "001 17.237 W" and 434ft.
    std::snprintf(line, sizeof line, "L%05d,point %05d,%02d %02d.%03d N,%03d %02d.%03d W,%dft\r\n", k, k, lat / 60,
                  lat % 60, k % 1000, lon / 60, lon % 60, k % 997, 100 + k % 900);
    out << line;
  }
  return path;
}

void Merge(benchmark::State& state, bool cup) {
  BenchWaypointChart program;
  platform::testing::TemporaryProgramFolder& folder = program.folder;
  const std::string source = cup ? CupFile(folder.File("points.cup")) : CsvFile(folder.File("points.csv"));
  FWaypointMergeSettings settings;
  if (!cup) settings.columns.SplitAtChars("LABEL,NAME,LATITUDE,LONGITUDE,ELEVATION", ",", FALSE, FALSE);
  int run = 0;
  for (auto _ : state) {
    state.PauseTiming();
    // A new file name for each run keeps the table empty at the start, so that no line meets a
    // waypoint from an earlier run. Making the table and the merge object is untimed, but
    // destroying them at the end of the body is timed.
    auto table = std::make_unique<FWaypoints>(folder.File("club" + std::to_string(run++) + ".wpt").c_str());
    table->CreateFile();
    FWaypointMerge merge(source.c_str(), BoxReportSink(), StatusBarProgress(), WaypointMergeWindows());
    state.ResumeTiming();
    merge.Merge(table.get(), settings);
    // A merge that drops or replaces lines does less inserting, so its time would not be
    // comparable.
    if (merge.GetInserted() != kLines)
      state.SkipWithError(("inserted " + std::to_string(merge.GetInserted()) + " of 10,000").c_str());
  }
  state.SetLabel("target: 10,000 lines under 10 s");
}

void BM_WaypointCupMerge(benchmark::State& state) { Merge(state, true); }
void BM_WaypointCsvMerge(benchmark::State& state) { Merge(state, false); }

}  // namespace

// With one iteration, the time shown is that of a single merge and compares directly with the
// target.
BENCHMARK(BM_WaypointCupMerge)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK(BM_WaypointCsvMerge)->Unit(benchmark::kMillisecond)->Iterations(1);
