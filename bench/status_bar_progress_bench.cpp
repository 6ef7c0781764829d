// The status bar's progress during a blocking import. The IGC importer's Import is not built
// yet, so the import is a blocking loop over a 36,000-fix IGC file written for the run: each
// line read through FTextFile (8190-byte buffer, trimmed), its B record parsed into a 24-byte
// fix, then WM_PROGRESS_SET with the byte offset to the main frame, as the importers send it.
// Run once with the flight status bar on the frame and once without; the target is the ratio.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <string>
#include <vector>

#include "app/flight_status_bar.h"
#include "app/main_frame.h"
#include "app/oro_application.h"
#include "messages/private_messages.h"
#include "platform/testing/headless_application.h"
#include "platform/testing/message_pump.h"
#include "platform/testing/temporary_folder.h"
#include "storage/text_file.h"

namespace {

constexpr int kFixes = 36000;
constexpr UINT kImportCaption = 265;

struct Fix {
  int easting, northing, longitude, latitude, time;
  short altitude;
  short spare;
};

int Digits(const char* text, int count) {
  int value = 0;
  for (int i = 0; i < count; ++i) value = value * 10 + (text[i] - '0');
  return value;
}

// "B" hhmmss ddmmmmm N dddmmmmm E A ppppp ggggg: 36,000 one-second fixes from 10:00:00.
std::string WriteIgc(const std::string& path) {
  std::FILE* f = std::fopen(path.c_str(), "wb");
  std::fputs("AXXX001 bench\r\nHFDTE160526\r\n", f);
  for (int i = 0; i < kFixes; ++i) {
    const int t = 36000 + i;
    std::fprintf(f, "B%02d%02d%02d%07dN%08dEA%05d%05d\r\n", t / 3600, t / 60 % 60, t % 60, 5130000 + i % 60000,
                 100000 + i % 90000, 500 + i % 1000, 520 + i % 1000);
  }
  std::fclose(f);
  return path;
}

class ImportBench {
 public:
  ImportBench() : path(WriteIgc(folder.File("long.igc"))) {
    platform::testing::EnsureHeadlessApplication();
    frame.CreateEx(0, nullptr, "Skorvelan", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 0, 0, 1024, 768, nullptr, nullptr);
    app.m_pMainWnd = &frame;
    platform::testing::ProcessPendingMessages();
  }
  void ShowStatusBar(bool shown) {
    if (!shown) {
      frame.SetStatusBar(nullptr);
      return;
    }
    auto* bar = new FFlightStatusBar;
    bar->Create(&frame);
    frame.SetStatusBar(bar);
    frame.RecalcLayout();
    platform::testing::ProcessPendingMessages();
  }
  // The blocking import: every line read, parsed and reported.
  std::size_t Import() {
    FTextFile file(CString(path.c_str()), 8190);
    file.OpenForReading();
    fixes.clear();
    frame.SendMessage(WM_PROGRESS_BEGIN, kImportCaption, 2 * 1024 * 1024);
    CString line;
    while (file.ReadLine(line)) {
      line.TrimLeft();
      line.TrimRight();
      const char* text = line.GetString();
      if (line.GetLength() >= 35 && text[0] == 'B') {
        Fix fix{};
        fix.time = Digits(text + 1, 2) * 3600 + Digits(text + 3, 2) * 60 + Digits(text + 5, 2);
        fix.latitude = Digits(text + 7, 2) * 60000 + Digits(text + 9, 5);
        fix.longitude = Digits(text + 15, 3) * 60000 + Digits(text + 18, 5);
        fix.altitude = static_cast<short>(Digits(text + 30, 5));
        fixes.push_back(fix);
      }
      frame.SendMessage(WM_PROGRESS_SET, 0, file.GetNextLineOffset());
    }
    frame.SendMessage(WM_PROGRESS_END, 0, 0);
    return fixes.size();
  }

  platform::testing::TemporaryFolder folder;
  std::string path;
  ROroApplication app{"Skorvelan"};
  FMainFrame frame;
  std::vector<Fix> fixes;
};

// Kept to the end of the process: its windows must not outlive the window layer's statics.
ImportBench& Bench() {
  static ImportBench* const bench = new ImportBench;
  return *bench;
}

void BM_BlockingImportWithoutStatusBar(benchmark::State& state) {
  ImportBench& bench = Bench();
  bench.ShowStatusBar(false);
  for (auto _ : state) benchmark::DoNotOptimize(bench.Import());
  state.SetLabel("36,000 fixes; the reference for the run with the status bar");
}
BENCHMARK(BM_BlockingImportWithoutStatusBar)->Unit(benchmark::kMillisecond);

void BM_BlockingImportWithStatusBar(benchmark::State& state) {
  ImportBench& bench = Bench();
  bench.ShowStatusBar(true);
  for (auto _ : state) benchmark::DoNotOptimize(bench.Import());
  state.SetLabel("target <= 1.2 x the run without the status bar");
  bench.ShowStatusBar(false);
}
BENCHMARK(BM_BlockingImportWithStatusBar)->Unit(benchmark::kMillisecond);

}  // namespace
