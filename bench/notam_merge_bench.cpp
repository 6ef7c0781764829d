// Merging a NOTAM bulletin: every NOTAM's item E is searched for zone, route and area phrases
// against the chart's airspace, its aerodromes and their aliases.
// Target: 1,000 NOTAMs on an airspace of about 2,000 zones with hundreds of aerodromes under 3 s.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <string>

#include "bench/bench_chart_airspace.h"
#include "foundation/import_status.h"
#include "notam/notam_merge.h"
#include "ui/box_report_sink.h"
#include "ui/status_bar_progress.h"

namespace {

constexpr int kZones = 2000;
constexpr int kAerodromes = 300;

// Zones in a grid from 51N 1W, 0.02 degrees apart; every seventh an aerodrome.
std::string AirspaceZones() {
  std::string text;
  for (int z = 0; z < kZones; ++z) {
    const int minutes = z % 60, row = z / 60;
    char centre[64];
    std::snprintf(centre, sizeof centre, "V X=%d:%02d:00 N %d:%02d:00 W\n", 51 + row / 60, row % 60, 1 + minutes / 60, minutes);
    const bool aerodrome = z % 7 == 0 && z / 7 < kAerodromes;
    text += aerodrome ? "AC D\nAN FIELD" + std::to_string(z / 7) + " AERODROME\n" : "AC R\nAN R" + std::to_string(z) + " RANGE\n";
    text += "AL GND\nAH FL100\n" + std::string(centre) + "DC 0.5\n";
  }
  return text;
}

// NOTAMs of the kinds a bulletin mixes: circles, areas of points, aerodromes, danger areas
// and temporary airways, each with its Q line, items and limits.
std::string Bulletin(int notams) {
  std::string text = "Narrative Bulletin EGTT\r\nPIB includes NOTAM SNOWTAM BIRDTAM\r\nPERIOD: 16/05/29 TO 16/05/30\r\n----\r\n";
  for (int n = 0; n < notams; ++n) {
    char name[16], position[32];
    std::snprintf(name, sizeof name, "A%04d/16", n + 1);
    std::snprintf(position, sizeof position, "51%02dN00%03dW", n % 60, n % 90 + 10);
    text += "Q) EGTT/QRDCA/IV/BO/W/000/050/" + std::string(position) + "005\r\n";
    text += "A) EGTT B) 1605290800 C) 1606302359\r\n";
    switch (n % 5) {
      case 0:
        text += "E) PARACHUTE DROPPING WI 2NM RADIUS OF " + std::string(position) + ".\r\n";
        break;
      case 1:
        text += "E) MILITARY EXERCISE WI AREA 5130N00100W 5140N00050W 5120N00040W 5130N00100W.\r\n";
        break;
      case 2:
        text += "E) FIELD" + std::to_string(n % kAerodromes) + " AERODROME ATZ ACTIVE. GLIDER FLYING.\r\n";
        break;
      case 3:
        text += "E) DANGER AREA R" + std::to_string(n % kZones) + " ACTIVE. SEE AIP.\r\n";
        break;
      default:
        text += "E) TEMPORARY CONTROLLED AIRWAY FROM 5130N00100W TO 5145N00030W.\r\n";
        break;
    }
    text += "LOWER: SFC\r\nUPPER: FL050\r\nSCHEDULE: 0800-1700 " + std::string(name) + "\r\n";
  }
  return text;
}

void BM_NotamMerge(benchmark::State& state) {
  const int notams = static_cast<int>(state.range(0));
  ChartAirspace chart;
  if (!chart.IsLoaded()) {
    state.SkipWithError("no chart airspace");
    return;
  }
  FImportStatus imported;
  const std::string zones = chart.Write("zones.txt", AirspaceZones());
  if (chart.Airspace().MergeFile(zones.c_str(), FAirspace::kOperationImport, imported, BoxReportSink(),
                                 StatusBarProgress(), nullptr) != 1) {
    state.SkipWithError("the airspace was not read");
    return;
  }
  const std::string path = chart.Write("bulletin.txt", Bulletin(notams));
  for (auto _ : state) {
    FImportStatus status(path.c_str());
    FNotamMerge merge(path.c_str(), &chart.Airspace(), BoxReportSink(), StatusBarProgress());
    if (merge.Merge(status) != 1 || status.GetCount("total NOTAMs") != notams) {
      state.SkipWithError("the NOTAMs were not all merged");
      break;
    }
  }
  state.SetLabel("target: 1,000 NOTAMs under 3 s");
}
BENCHMARK(BM_NotamMerge)->Arg(300)->Arg(1000)->Unit(benchmark::kMillisecond)->Iterations(2);

}  // namespace
