// Readers whose cost grew faster than their input. Tasks of many points: a Filser file whose declared task has n points (the repro: n
// lines "STATPNTi,P0,Point,-1.0,51.0,0" and one fix), and a task built as a template builds it
// (every point appended, then named with its zones); and a profile of many sections, loaded.
// Each at n and 4n; the counter "ratio" is
// the time at 4n over the time at n. Target: linear (ratio ≈ 4).
#include <benchmark/benchmark.h>

#include <fstream>
#include <string>
#include <vector>

#include "app/oro_application.h"
#include "bench/bench_growth.h"
#include "flight/flight.h"
#include "foundation/profile_map.h"
#include "import/filser_import.h"
#include "geo/waypoint.h"
#include "platform/testing/harness.h"
#include "platform/testing/headless_application.h"
#include "platform/testing/modal_script.h"
#include "platform/testing/temporary_folder.h"
#include "tasks/task.h"
#include "ui/box_report_sink.h"
#include "ui/status_bar_progress.h"

namespace {

struct Setting {
  Setting() {
    platform::testing::EnsureHeadlessApplication();
    platform::testing::InstallModalScript();
    app.OnInit("");
    // The projections bound the positions the importer takes.
    app.BuildProjections();
    platform::testing::ResetHarness();
  }
  ROroApplication app{"Skorvelan"};
  platform::testing::TemporaryFolder folder;
};

// Seconds to import a Filser file of n task points; -1 when the task was not read whole.
double ImportFilser(Setting& setting, int points) {
  const std::string path = setting.folder.File("task" + std::to_string(points) + ".flx");
  {
    std::ofstream out(path, std::ios::binary);
    out << "VERSION,3.2\r\nFLIGHT1\r\nDATE,29.05.16\r\n";
    for (int i = 1; i <= points; ++i) out << "STATPNT" << i << ",P0,Point,-1.0,51.0,0\r\n";
    out << "GPS,POS,-1.0,52.0,1000,10:00:00\r\n";
  }
  CFlight flight;
  return SecondsOf([&] {
    FFilserImport importer(path.c_str(), BoxReportSink(), StatusBarProgress());
    importer.NextFlight();
    importer.Import(&flight);
    return flight.GetTask() && flight.GetTask()->GetPointCount() == points;
  });
}

// Seconds to build a task of n distinct points as a template builds it.
double BuildTemplateTask(int points) {
  std::vector<FWaypoint> waypoints;
  for (int i = 0; i < points; ++i) {
    const double latitude = 50 + (i % 100) * 0.01;
    const double longitude = -1 + (i / 100) * 0.01;
    const std::string label = "P" + std::to_string(i);
    waypoints.emplace_back(FGeoPoint(latitude, longitude), FGridPoint(longitude * 1e5, latitude * 1e5),
                           label.c_str(), label.c_str());
  }
  return SecondsOf([&] {
    FTask task(FALSE, 1);
    task.AppendWaypoints(waypoints);
    task.MakeName(TRUE);
    return task.GetPointCount() == points;
  });
}

// Seconds to load a profile of n sections of two keys each.
double LoadProfile(Setting& setting, int sections) {
  const std::string path = setting.folder.File("profile" + std::to_string(sections) + ".ini");
  {
    std::ofstream out(path, std::ios::binary);
    for (int i = 0; i < sections; ++i) out << "[Section " << i << "]\r\nKey = " << i << "\r\nOther = x\r\n\r\n";
  }
  return SecondsOf([&] {
    FProfileMap profile;
    profile.Load(path.c_str(), FALSE);
    return profile.GetSectionCount() == sections;
  });
}

void BM_FilserTaskPoints(benchmark::State& state) {
  Setting setting;
  ReportGrowth(state, static_cast<int>(state.range(0)), [&setting](int points) { return ImportFilser(setting, points); });
}

void BM_TemplateTaskPoints(benchmark::State& state) {
  Setting setting;
  ReportGrowth(state, static_cast<int>(state.range(0)), [](int points) { return BuildTemplateTask(points); });
}

void BM_ProfileSections(benchmark::State& state) {
  Setting setting;
  ReportGrowth(state, static_cast<int>(state.range(0)), [&setting](int sections) { return LoadProfile(setting, sections); });
}

}  // namespace

BENCHMARK(BM_ProfileSections)->Arg(4000)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK(BM_FilserTaskPoints)->Arg(2000)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK(BM_TemplateTaskPoints)->Arg(800)->Unit(benchmark::kMillisecond)->Iterations(1);
