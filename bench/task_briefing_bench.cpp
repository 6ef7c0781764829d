// Task > Briefing printed to PDF: the program started on the checkout's first chart, a task of
// three sites current, and the briefing dialog's Print making its map page and its table of
// turn points. Target: about 2 s for the whole print. The program stages the checkout's data/
// (SKORVELAN_SOURCE_DIR).
#include <benchmark/benchmark.h>

#include <fstream>
#include <string>

#include "messages/update_hints.h"
#include "platform/testing/harness.h"
#include "platform/testing/headless_application.h"
#include "platform/testing/print_dialog_script.h"
#include "tests/running_program.h"
#include "tasks/task.h"
#include "waypoints/waypoint_merge.h"
#include "waypoints/waypoints.h"

namespace {

constexpr const char* kBriefingSites =
    "name,code,country,lat,lon,elev,style,rwdir,rwlen,freq,desc\r\n"
    "\"Lasham\",\"LAS\",UK,5111.250N,00101.950W,188.0m,5,090,1200.0m,\"131.030\",\"Gliding centre\"\r\n"
    "\"Dunstable\",\"DUN\",UK,5152.000N,00032.900W,152.0m,5,060,900.0m,\"\",\"\"\r\n"
    "\"Nympsfield\",\"NYM\",UK,5142.810N,00217.028W,213.0m,5,040,800.0m,\"\",\"\"\r\n";

// The running program of the end-to-end tests, driven from a benchmark.
class BriefingProgram : public running_program::ClockedProgram {
 public:
  void TestBody() override {}
  // The program with the three sites in a new waypoint file and the task through them current.
  FSkorvelanDoc* Open() {
    SetUp();
    FSkorvelanDoc* document = StartProgram();
    if (!document) return nullptr;
    platform::testing::ChooseFiles({programFolder.File("pilot.wpt")});
    Command(kCmdNewWaypointFile);
    FWaypoints* table = document->GetChartWaypoints();
    if (!table) return nullptr;
    const std::string sites = programFolder.File("sites.cup");
    std::ofstream(sites, std::ios::binary) << kBriefingSites;
    FWaypointMerge(sites.c_str()).Merge(table, FWaypointMergeSettings());
    document->UpdateAllViews(nullptr, kHintWaypointsChanged);
    Run(200);
    auto* task = new FTask(FALSE, document->GetProjectionId());
    for (const char* label : {"LAS", "DUN", "NYM"})
      if (!task->AppendWaypointByLabel(label)) return nullptr;
    task->MakeName(TRUE);
    document->SetCurrentTask(task, nullptr);
    Run(200);
    return document;
  }
  void Close() { TearDown(); }
  // Task > Briefing, Print to the file; the print ends the dialog.
  void PrintBriefing(const std::string& pdf) {
    platform::testing::WhenNextDialogStarts([pdf](HWND dialog) {
      platform::testing::PrintNextToPdf(pdf);
      ::SendMessage(dialog, WM_COMMAND, MAKEWPARAM(9268, BN_CLICKED), 0);
      return IDCANCEL;
    });
    Command(kCmdTaskBriefing);
  }
  std::string File(const char* name) const { return programFolder.File(name); }
};

void BM_TaskBriefingToPdf(benchmark::State& state) {
  platform::testing::EnsureHeadlessApplication();
  platform::testing::InstallHarness();
  BriefingProgram program;
  if (!program.Open()) {
    state.SkipWithError("the program or its task did not start");
    program.Close();
    return;
  }
  const std::string pdf = program.File("briefing.pdf");
  for (auto _ : state) program.PrintBriefing(pdf);
  std::ifstream printed(pdf, std::ios::binary | std::ios::ate);
  state.counters["pdf_bytes"] = static_cast<double>(printed.tellg());
  state.SetLabel("target about 2 s");
  program.Close();
}
BENCHMARK(BM_TaskBriefingToPdf)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace
