// Waypoint > File > Merge of CUP files of n to 8n lines, a fifth without a code (labelled from
// the name, most names sharing a few label starts) and a tenth repeating an earlier line, into an
// empty table of a Mercator chart, each size the best of three. Targets: growth exponent at most
// 1.2, 40,000 lines in 4 s.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <fstream>
#include <memory>
#include <string>

#include "bench/bench_growth.h"
#include "bench/bench_waypoint_chart.h"
#include "ui/box_report_sink.h"
#include "ui/status_bar_progress.h"
#include "waypoints/waypoint_merge.h"
#include "waypoints_ui/waypoint_merge_windows.h"
#include "waypoints/waypoints.h"

namespace {

constexpr int kSmallest = 5000;

void WriteCup(const std::string& path, int lines) {
  static const char* const kStarts[] = {"Airstrip", "Farm Strip", "Church", "Mast"};
  std::ofstream out(path, std::ios::binary);
  out << "name,code,country,lat,lon,elev,style,rwdir,rwlen,freq,desc\r\n";
  char line[200];
  for (int k = 0; k < lines; ++k) {
    const int point = k % 10 == 9 ? k - 5 : k;  // the repeated line is the one five before
    const int lat = 50 * 60 + 30 + (point / 100) % 60;
    const int lon = 60 + point % 100 / 2;
    char code[16] = "";
    if (point % 5 != 0) std::snprintf(code, sizeof code, "P%05d", point);
    std::snprintf(line, sizeof line, "\"%s %05d\",%s,GB,%02d%02d.%03dN,%03d%02d.%03dW,%dm,%d,,,,\r\n",
                  kStarts[point % 4], point, code, lat / 60, lat % 60, point % 1000, lon / 60, lon % 60,
                  point % 997, 50 + point % 200, 1 + point % 5);
    out << line;
  }
}

void BM_WaypointCupMergeWithoutCodesGrowth(benchmark::State& state) {
  BenchWaypointChart program;
  platform::testing::TemporaryProgramFolder& folder = program.folder;
  int run = 0;
  const auto merge = [&](int lines) {
    const std::string source = folder.File("points" + std::to_string(lines) + ".cup");
    WriteCup(source, lines);
    auto table = std::make_unique<FWaypoints>(folder.File("club" + std::to_string(run++) + ".wpt").c_str());
    table->CreateFile();
    FWaypointMerge merging(source.c_str(), BoxReportSink(), StatusBarProgress(), WaypointMergeWindows());
    return SecondsOf([&] {
      merging.Merge(table.get(), FWaypointMergeSettings());
      return merging.GetInserted() + merging.GetReplaced() == lines;
    });
  };
  ReportGrowthExponent(state, kSmallest, merge, "40,000 lines <= 4 s (s_at_8n)");
}

}  // namespace

BENCHMARK(BM_WaypointCupMergeWithoutCodesGrowth)->Unit(benchmark::kMillisecond)->Iterations(3);
