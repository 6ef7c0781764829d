// NOTAMs > Open Viewer and NOTAMs > Print with a bulletin of n to 8n NOTAMs merged into the
// first chart's airspace: the program started for each size, the bulletin merged, then the
// command timed with the messages it leaves. Targets: the viewer opened with 8,000 NOTAMs in at
// most 0.3 s, exponent at most 1.2; the printed briefing's bytes per NOTAM printed beside its
// time (20 kB a NOTAM was the fault).
#include <benchmark/benchmark.h>

#include <filesystem>
#include <functional>
#include <memory>
#include <string>

#include "airspace/airspace.h"
#include "app/string_ids.h"
#include "bench/bench_growth.h"
#include "bench/bench_notam_bulletin.h"
#include "foundation/import_status.h"
#include "notam_ui/notam_briefing_view.h"
#include "notam/notam_merge.h"
#include "platform/testing/fixture_copy.h"
#include "platform/testing/harness.h"
#include "platform/testing/headless_application.h"
#include "platform/testing/print_dialog_script.h"
#include "platform/testing/file_bytes.h"
#include "tests/running_program.h"
#include "ui/box_report_sink.h"
#include "ui/status_bar_progress.h"

namespace {

// The running program of the end-to-end tests, driven from a benchmark.
class ViewerProgram : public running_program::RunningProgram {
 public:
  void TestBody() override {}
  // Seconds the command took with the bulletin of the count merged; below 0 when the program,
  // the merge or check failed. check runs after the command, with the program still up.
  double CommandSeconds(int notams, UINT command, const std::function<bool(ViewerProgram&)>& check) {
    SetUp();
    const double took = Run(notams, command, check);
    TearDown();
    return took;
  }
  std::string File(const char* name) const { return programFolder.File(name); }
  FNotamBriefingView* Viewer() { return FindView<FNotamBriefingView>(GetSkorvelanDoc()); }

 private:
  double Run(int notams, UINT command, const std::function<bool(ViewerProgram&)>& check) {
    if (!StartProgram(true)) return -1;
    platform::testing::ChooseFiles(
        {platform::testing::FixtureCopy(SKORVELAN_SOURCE_DIR "/airspace/testdata/southern_england_airspace.txt")});
    Command(kCmdImportAirspace);
    FAirspace* airspace = GetSkorvelanDoc()->GetChartAirspace();
    if (!airspace) return -1;
    const std::string path = programFolder.File("bulletin.txt");
    platform::testing::WriteBytes(path, bench_notams::Bulletin(notams));
    FImportStatus status(path.c_str());
    FNotamMerge merge(path.c_str(), airspace, BoxReportSink(), StatusBarProgress());
    if (merge.Merge(status) != 1) return -1;
    Serve();
    const double took = SecondsOf([&] {
      Command(command);
      return true;
    });
    return check(*this) ? took : -1;
  }
};

void BM_NotamViewerOpenGrowth(benchmark::State& state) {
  platform::testing::EnsureHeadlessApplication();
  platform::testing::InstallHarness();
  ReportGrowthExponent(state, static_cast<int>(state.range(0)),
                       [](int count) {
                         // A fresh program folder for each size.
                         ViewerProgram program;
                         return program.CommandSeconds(count, kCmdOpenNotamViewer, [count](ViewerProgram& run) {
                           FNotamBriefingView* view = run.Viewer();
                           return view && view->GetViewerList().GetCount() == bench_notams::DistinctNames(count);
                         });
                       },
                       "viewer opened with 8,000 NOTAMs in <= 0.3 s");
}
BENCHMARK(BM_NotamViewerOpenGrowth)->Arg(1000)->Iterations(1)->Unit(benchmark::kMillisecond);

void BM_NotamBriefingPrintGrowth(benchmark::State& state) {
  platform::testing::EnsureHeadlessApplication();
  platform::testing::InstallHarness();
  double bytesPerNotam = 0;
  ReportGrowthExponent(state, static_cast<int>(state.range(0)),
                       [&](int count) {
                         ViewerProgram program;
                         const std::string pdf = program.File("notams.pdf");
                         platform::testing::PrintNextToPdf(pdf);
                         return program.CommandSeconds(count, kCmdPrintNotams, [&](ViewerProgram&) {
                           std::error_code error;
                           const auto bytes = std::filesystem::file_size(pdf, error);
                           bytesPerNotam = static_cast<double>(bytes) / count;
                           return !error && bytes > 0;
                         });
                       },
                       "PDF bytes per NOTAM at 8n beside the 20 kB of the fault");
  state.counters["pdf_bytes_per_notam_at_8n"] = bytesPerNotam;
}
BENCHMARK(BM_NotamBriefingPrintGrowth)->Arg(100)->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace
