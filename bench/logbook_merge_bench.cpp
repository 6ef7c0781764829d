// Logbook > File > Merge of a CSV file of 5,000 flights without flight-file links into an empty
// logbook: both passes, every insert writing the file. Target: 5 s.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <fstream>
#include <memory>
#include <string>

#include "foundation/dword_list.h"
#include "logbook/logbook.h"
#include "logbook_ui/active_logbook_document.h"
#include "logbook/logbook_merge.h"
#include "graphics/application.h"
#include "platform/testing/harness.h"
#include "platform/testing/headless_application.h"
#include "platform/testing/modal_script.h"
#include "platform/testing/temporary_folder.h"
#include "platform/win/message_box.h"
#include "shell/skorvelan_dictionary.h"
#include "ui/box_report_sink.h"
#include "ui/status_bar_progress.h"

namespace {

const char* const kMonths[] = {"Jan", "Feb", "Mar", "Apr", "May", "Jun", "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};
const char* const kTypes[] = {"ASK 21", "LS4", "Discus", "Duo Discus", "K8"};

// Writes the CSV file once, untimed, then merges it into a newly created logbook in each
// iteration.
void BM_CsvMerge(benchmark::State& state) {
  platform::testing::EnsureHeadlessApplication();
  platform::testing::InstallModalScript();
  FApplication app;
  app.OnInit("");
  platform::testing::ResetHarness();
  app.SetDictionary(std::make_unique<FSkorvelanDictionary>());
  // Every box is answered with IDOK, so a message during the merge cannot leave the run waiting
  // for a user.
  platform::testing::AnswerMessageBoxesWith([](const platform::testing::ShownMessageBox&) { return IDOK; });
  platform::testing::TemporaryFolder folder;
  const int rows = static_cast<int>(state.range(0));
  const std::string csv = folder.File("flights.csv");
  {
    // The enclosing block closes the stream, so the whole file is written out before the merge
    // opens it.
    std::ofstream out(csv, std::ios::binary);
    out << "date,count,duration,capacity,type,number,site,launch,distance (km),task,pilot notes\r\n";
    char line[200];
    for (int k = 0; k < rows; ++k) {
      // Days stop at 28, so the date is valid in every month. Row 13 starts
      // 14-Feb-2013,1,43,P2,Duo Discus,K13. Rows 2100 apart agree in all of these fields, and only
      // the distance and the note tell them apart. The task is quoted because it contains a comma.
      std::snprintf(line, sizeof line, "%d-%s-%d,1,%d,P%d,%s,K%02d,Lasham,W,%d.5,\"Out, and return\",row %d\r\n",
                    k % 28 + 1, kMonths[k % 12], 2000 + k % 25, 30 + k % 300, 1 + k % 2, kTypes[k % 5], k % 100,
                    k % 500, k);
      out << line;
    }
  }
  int run = 0;
  for (auto _ : state) {
    state.PauseTiming();
    // A new file name for each iteration keeps the target logbook empty; a reused one would
    // already hold the rows.
    const std::string path = folder.File("pilot" + std::to_string(run++) + ".lbk");
    FLogbook logbook(path.c_str());
    logbook.CreateFile();
    // The timed part also includes destroying counts and logbook at the end of the loop body.
    state.ResumeTiming();
    FDWORDList counts;
    FLogbookMerge(&logbook, csv.c_str(), GetLogbookDocument(), BoxReportSink(), StatusBarProgress()).DoMerge(counts);
    // Without this check, a merge that left rows out would pass as a fast one.
    if (counts.GetValueAt(3) != static_cast<DWORD>(rows)) state.SkipWithError("not every row was inserted");
  }
  state.SetLabel("target: 5,000 rows under 5 s");
}
BENCHMARK(BM_CsvMerge)->Arg(5000)->Unit(benchmark::kMillisecond)->Iterations(1);

}  // namespace
