// Task > Briefing printed to PDF: the program started on the checkout's first chart, a task of
// three sites current, and the briefing dialog's Print making its map page and its table of
// turn points. Target: about 2 s for the whole print. The program stages the checkout's data/
// (SKORVELAN_SOURCE_DIR).
#include <benchmark/benchmark.h>

#include <fstream>
#include <string>

#include "platform/testing/harness.h"
#include "platform/testing/headless_application.h"
#include "platform/testing/print_dialog_script.h"
#include "tests/briefing_task_program.h"

namespace {

// The running program of the end-to-end tests, driven from a benchmark.
class BriefingProgram : public running_program::BriefingTaskProgram {
 public:
  void TestBody() override {}
  FSkorvelanDoc* Open() {
    SetUp();
    return StartWithTask();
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
