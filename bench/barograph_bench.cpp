// The barograph over ten flights of 36,000 fixes: rebuilding the traces and the bitmap (target
// under 60 ms), a paint from the bitmap (under 5 ms) and following one replay step of 5 s (the
// barograph's share of a replay advance, whose whole target is a median under 15 ms).
#include <benchmark/benchmark.h>

#include <cstdio>
#include <fstream>
#include <string>

#include "app/skorvelan_doc.h"
#include "bench/bench_igc_file.h"
#include "charts/flight_chart_manager.h"
#include "flight/flight_list.h"
#include "foundation/rect.h"
#include "import/import_dialogs.h"
#include "platform/mfc/client_dc.h"
#include "platform/testing/modal_script.h"
#include "platform/win/message_box.h"
#include "platform/win/painting.h"
#include "platform/win/window_messages.h"
#include "replay/barograph_window.h"
#include "replay/replay_control.h"

namespace {

constexpr int kFlights = 10;
constexpr int kFixes = 36000;

// Ten hours at 1 s, flying at 28 m/s north and south in turns of 1000 s over a saw-tooth of
// heights, so that the whole file is the flying range.
void WriteFastFlight(const std::string& path) {
  std::ofstream out(path, std::ios::binary);
  out << "AXXXABCFLIGHT:1\r\nHFDTE010616\r\nI023638FXA3941ENL\r\n";
  char line[64];
  for (int i = 0; i < kFixes; ++i) {
    const int seconds = 36000 + i;
    const int leg = i % 2000;
    const int latitude = 52 * 60000 + 30000 + 15 * (leg < 1000 ? leg : 2000 - leg);
    const int longitude = 60000;
    std::snprintf(line, sizeof line, "B%02d%02d%02d%02d%05dN%03d%05dEA%05d%05d%03d%03d\r\n", seconds / 3600,
                  seconds / 60 % 60, seconds % 60, latitude / 60000, latitude % 60000, longitude / 60000,
                  longitude % 60000, 500 + i % 700, 520 + i % 700, 12, i % 1000);
    out << line;
  }
}

// Ten imports of the long flight in one document, and a barograph window over them.
struct BarographSetting {
  BarographSetting() {
    bench.app.BuildProjections();
    document.m_bAutoDelete = FALSE;
    document.SetChartManager(&manager);
    bench.app.SetDefaultDocument(&document);
    platform::testing::AnswerMessageBoxesWith(
        [](const platform::testing::ShownMessageBox& box) { return box.buttons == MB_YESNO ? IDNO : IDOK; });
    manager.Load();
    const std::string path = bench.programFolder.File("fast.igc");
    WriteFastFlight(path);
    for (int i = 0; i < kFlights; ++i) {
      platform::testing::WhenNextDialogStarts([](HWND) { return FFlightImportCompleted::kDisplay; });
      document.RunImport(path.c_str(), FSkorvelanDoc::kImportAdd);
    }
    parent.CreateEx(0, nullptr, "Barograph bench", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 0, 0, 1300, 160, nullptr, nullptr);
    window.Create(FRect(0, 0, 1280, 127), &parent);
  }
  ~BarographSetting() {
    window.DestroyWindow();
    parent.DestroyWindow();
    bench.app.SetDefaultDocument(nullptr);
  }
  bool Ready() {
    window.Rebuild(FALSE);
    return document.GetFlightList()->GetCount() == kFlights && window.GetTraces().GetCount() == kFlights &&
           window.GetColumnCount() > 1000;  // ten hours
  }

  LongIgcImportSetting bench;
  FFlightChartManager manager{bench.programFolder.File("Charts.ini").c_str()};
  FSkorvelanDoc document;
  CWnd parent;
  FBarographWindow window{FBarographWindow::kModeTaskMarkers | FBarographWindow::kModeSelection |
                          FBarographWindow::kModeResults};
};

void BM_BarographRebuild(benchmark::State& state) {
  BarographSetting setting;
  if (!setting.Ready()) state.SkipWithError("imports failed");
  for (auto _ : state) setting.window.Rebuild(FALSE);
  state.counters["columns"] = setting.window.GetColumnCount();
  state.SetLabel("10 x 36,000 fixes; target under 60 ms");
}

void BM_BarographPaint(benchmark::State& state) {
  BarographSetting setting;
  if (!setting.Ready()) state.SkipWithError("imports failed");
  for (auto _ : state)
    ::RedrawWindow(setting.window.m_hWnd, nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW);
  state.SetLabel("a paint from the bitmap; target under 5 ms");
}

void BM_BarographReplayStep(benchmark::State& state) {
  BarographSetting setting;
  if (!setting.Ready()) state.SkipWithError("imports failed");
  FBarographWindow& window = setting.window;
  CReplayControl* replay = setting.document.GetReplayControl();
  FTime time = window.ColumnToTime(0);
  CClientDC dc(&window);
  for (auto _ : state) {
    time.AddSeconds(5);
    if (window.TimeToColumn(time) < 0) time = window.ColumnToTime(0);
    replay->SetReplayTime(time);
    window.FollowReplay(&dc);
  }
  state.SetLabel("one 5 s step; the whole advance's target is a median under 15 ms");
}

}  // namespace

BENCHMARK(BM_BarographRebuild)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_BarographPaint)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_BarographReplayStep)->Unit(benchmark::kMicrosecond);
