// Start-up to a drawn map: the program started as its main starts it, in a program folder holding
// what make run stages (the profile, the control file, the first chart selected with its backdrop,
// airspace and waypoints), until the main map's first full drawing is in its window; the shut-down
// is not timed. One start a run, the first of the process, as a pilot's is: what a start keeps for
// the next one in the same process (a test binary's) would flatter a second. The window system is
// started before the timing. Target: 1 s.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <thread>

#include "app/skorvelan_app.h"
#include "app/skorvelan_doc.h"
#include "platform/mfc/win_app.h"
#include "platform/testing/harness.h"
#include "platform/testing/headless_application.h"
#include "platform/testing/message_pump.h"
#include "platform/testing/modal_script.h"
#include "platform/testing/program_folder.h"
#include "platform/testing/temporary_folder.h"
#include "platform/win/message_box.h"
#include "platform/win/message_queue.h"
#include "shell/master_view.h"
#include "shell/master_window.h"

namespace {

const std::filesystem::path kData = SKORVELAN_SOURCE_DIR "/data";

FMasterView* MasterView(FSkorvelanDoc* document) {
  if (!document) return nullptr;
  for (POSITION position = document->GetFirstViewPosition(); position;)
    if (auto* view = dynamic_cast<FMasterView*>(document->GetNextView(position))) return view;
  return nullptr;
}

// The main map has drawn every layer at full quality and no redraw waits.
bool MapDrawn() {
  FMasterView* view = MasterView(GetSkorvelanDoc());
  if (!view) return false;
  const FMasterWindow& map = view->GetMapWindow();
  return map.GetRedrawTimer() == 0 && !(map.GetWindowFlags() & ROroWindow::kWindowOutstanding) &&
         (const_cast<FMasterWindow&>(map).GetBaseBits().state & ROroWindow::kBitsFull);
}

}  // namespace

static void BM_StartUpToDrawnMap(benchmark::State& state) {
  platform::testing::EnsureHeadlessApplication();
  platform::testing::InstallModalScript();
  platform::testing::ResetHarness();
  platform::testing::TemporaryFolder runtime;
  setenv("XDG_RUNTIME_DIR", runtime.Path().c_str(), 1);
  platform::testing::TemporaryProgramFolder folder;
  for (const std::filesystem::directory_entry& entry : std::filesystem::directory_iterator(kData))
    std::filesystem::copy(entry.path(), std::filesystem::path(folder.Path()) / entry.path().filename(),
                          std::filesystem::copy_options::recursive);
  // Warnings (a chart without reference data) acknowledged, questions answered No.
  platform::testing::AnswerMessageBoxesWith(
      [](const platform::testing::ShownMessageBox& box) { return box.buttons == MB_YESNO ? IDNO : IDOK; });
  bool drawn = true;
  for (auto _ : state) {
    auto app = std::make_unique<FSkorvelanApp>();
    if (!app->InitInstance()) {
      state.SkipWithError("the program did not start");
      break;
    }
    // Bounded, so a map that never draws fails the benchmark rather than hanging it.
    for (int wait = 0; wait < 30000 && !MapDrawn(); ++wait) {
      platform::testing::ProcessPendingMessages();
      if (!MapDrawn()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    drawn = drawn && MapDrawn();
    state.PauseTiming();
    if (CWnd* main = app->m_pMainWnd) main->DestroyWindow();
    app->ExitInstance();
    app.reset();
    MSG quit;
    while (::PeekMessage(&quit, nullptr, WM_QUIT, WM_QUIT, PM_REMOVE)) {
    }
    state.ResumeTiming();
  }
  if (!drawn) state.SkipWithError("the map was not drawn");
  state.SetLabel("first start-up to the first chart drawn in the main map; target 1 s");
}
BENCHMARK(BM_StartUpToDrawnMap)->Unit(benchmark::kMillisecond)->Iterations(1);
