// Paging a record list box over a 100,000-record table: one page step of 40 rows, each
// refilling the list from a table cursor and updating the scroll bar (target about 10 ms).
#include <benchmark/benchmark.h>

#include <fstream>

#include "messages/test_log.h"
#include "platform/testing/dialog_recorder.h"
#include "platform/testing/headless_application.h"
#include "platform/testing/program_folder.h"
#include "platform/testing/temporary_folder.h"
#include "storage/test_record_tables.h"
#include "ui/dialog.h"
#include "ui/record_listbox.h"

namespace {

constexpr int kRecords = 100000;
constexpr int kRows = 40;

// The ids 10109 and 10252 must match those given to the list's constructor and Attach below.
const char* const kPage =
    "dialog\t950\t0\t0\t220\t100\tWS_POPUP|WS_CAPTION\tRecords\n"
    "control\tListBox\t10109\t5\t5\t150\t12\tWS_VISIBLE|WS_BORDER|LBS_OWNERDRAWFIXED|LBS_HASSTRINGS|"
    "LBS_NOINTEGRALHEIGHT\n"
    "control\tScrollBar\t10252\t160\t5\t10\t80\tWS_VISIBLE|SBS_VERT\n";

}  // namespace

static void BM_RecordListboxPageStep(benchmark::State& state) {
  platform::testing::EnsureHeadlessApplication();
  platform::testing::TemporaryProgramFolder programFolder;
  // The temporary stream closes at once, leaving an empty profile in place before the application
  // starts.
  std::ofstream(programFolder.File("profile.ini"));
  StartedApplication started;
  platform::testing::TemporaryFolder folder;
  TestTable table(kFixes, folder.Path());
  for (LONG tag = 1; tag <= kRecords; ++tag) {
    TestRecord record(kFixes, tag);
    // SkipWithError does not return: filling goes on, but the timed loop then runs no round.
    if (!table.LoadRecord(&record)) state.SkipWithError("table not filled");
  }
  const platform::DialogTemplate page = platform::testing::TemplateFromText(kPage);
  FDialog dialog(0);
  dialog.CreateIndirect(&page);
  FRecordListbox list(10252);
  list.Attach(10109, &dialog, &table);
  // The control's height beyond one row. With rows of 16 in a control 20 high it is 4, and 40 rows
  // ask for 644.
  const int frame = list.GetPlacement().bottom - list.GetPlacement().top - list.GetRowHeight();
  if (list.SizeToRows(FRect(0, 0, 300, kRows * list.GetRowHeight() + frame)) != kRows)
    state.SkipWithError("not 40 rows");
  // Starting midway and alternating directions keeps each step a full page; paging down alone
  // would run out of records after about 1,250 steps.
  list.GoTo(kRecords / 2);
  bool down = true;
  for (auto _ : state) {
    if (down) list.PageDown();
    else list.PageUp();
    down = !down;
  }
  if (list.GetCount() != kRows) state.SkipWithError("a page lost rows");
  state.SetLabel("40 rows of 100,000 records; target about 10 ms");
  // The list lets go of its control while the window still exists; destroying the dialog takes the
  // control with it.
  list.UnsubclassWindow();
  dialog.DestroyWindow();
}
BENCHMARK(BM_RecordListboxPageStep)->Unit(benchmark::kMillisecond);
