#pragma once
// For the start-up benchmarks: the program started as its main starts it, in a program folder
// holding the repository's data files, until its main map has drawn every layer; and shut down.
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <thread>

#include "app/skorvelan_app.h"
#include "app/skorvelan_doc.h"
#include "platform/mfc/win_app.h"
#include "platform/sys/heap_growth.h"
#include "platform/testing/harness.h"
#include "platform/testing/headless_application.h"
#include "platform/testing/message_pump.h"
#include "platform/testing/modal_script.h"
#include "platform/testing/temporary_folder.h"
#include "platform/win/message_box.h"
#include "platform/win/message_queue.h"
#include "shell/master_view.h"
#include "shell/master_window.h"

// The heap grown as main grows it, the window system started, the harness reset and a runtime
// folder of the start's own.
class BenchStartUpProcess {
 public:
  BenchStartUpProcess() {
    platform::GrowHeapInLargeSteps();
    platform::testing::EnsureHeadlessApplication();
    platform::testing::InstallModalScript();
    platform::testing::ResetHarness();
    setenv("XDG_RUNTIME_DIR", runtime_.Path().c_str(), 1);
  }

 private:
  platform::testing::TemporaryFolder runtime_;
};

// The files of data (the repository's data folder) copied into the folder.
inline void BenchCopyData(const std::filesystem::path& data, const std::string& folder) {
  for (const std::filesystem::directory_entry& entry : std::filesystem::directory_iterator(data))
    std::filesystem::copy(entry.path(), std::filesystem::path(folder) / entry.path().filename(),
                          std::filesystem::copy_options::recursive);
}

inline FMasterView* BenchMasterView(FSkorvelanDoc* document) {
  if (!document) return nullptr;
  for (POSITION position = document->GetFirstViewPosition(); position;)
    if (auto* view = dynamic_cast<FMasterView*>(document->GetNextView(position))) return view;
  return nullptr;
}

// The main map has drawn every layer at full quality and no redraw waits.
inline bool BenchMapDrawn() {
  FMasterView* view = BenchMasterView(GetSkorvelanDoc());
  if (!view) return false;
  const FMasterWindow& map = view->GetMapWindow();
  return map.GetRedrawTimer() == 0 && !(map.GetWindowFlags() & ROroWindow::kWindowOutstanding) &&
         (const_cast<FMasterWindow&>(map).GetBaseBits().state & ROroWindow::kBitsFull);
}

// Started and its map drawn; false when it did not start or the map was not drawn within a
// bound, so a map that never draws fails the benchmark rather than hanging it.
inline bool BenchStartToDrawnMap(FSkorvelanApp& app) {
  if (!app.InitInstance()) return false;
  for (int wait = 0; wait < 30000 && !BenchMapDrawn(); ++wait) {
    platform::testing::ProcessPendingMessages();
    if (!BenchMapDrawn()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  return BenchMapDrawn();
}

inline void BenchShutDown(std::unique_ptr<FSkorvelanApp>& app) {
  if (CWnd* main = app->m_pMainWnd) main->DestroyWindow();
  app->ExitInstance();
  app.reset();
  MSG quit;
  while (::PeekMessage(&quit, nullptr, WM_QUIT, WM_QUIT, PM_REMOVE)) {
  }
}

// Warnings (a chart without reference data) acknowledged, questions answered No.
inline void BenchAnswerStartUpBoxes() {
  platform::testing::AnswerMessageBoxesWith(
      [](const platform::testing::ShownMessageBox& box) { return box.buttons == MB_YESNO ? IDNO : IDOK; });
}
