// The replay as a pilot runs it: the program started with its own main frame in a program folder
// staged as make run stages it, the sample flight imported, the barograph and the instrument
// panel opened, File > Replay; the messages of a second and a half served on the harness's
// clock move the replay time, the barograph's cursor and the panel's clock, and the replay
// pauses at the end of its range. Its timer goes with the replay and with the window.
#include <filesystem>
#include <fstream>
#include <string>

#include <gtest/gtest.h>

#include "app/skorvelan_doc.h"
#include "app/startup_test_support.h"
#include "app/string_ids.h"
#include "flight/flight.h"
#include "import/import_dialogs.h"
#include "platform/core/clock.h"
#include "platform/mfc/win_app.h"
#include "platform/testing/file_dialog_script.h"
#include "platform/testing/message_pump.h"
#include "platform/testing/modal_script.h"
#include "platform/testing/window_snapshot.h"
#include "platform/win/control_messages.h"
#include "platform/win/message_box.h"
#include "platform/win/timers.h"
#include "replay/barograph_view.h"
#include "replay/barograph_window.h"
#include "replay/panel_clock_window.h"
#include "replay/panel_frame.h"
#include "replay/replay_control.h"

namespace fs = std::filesystem;

namespace {

const fs::path kData = SKORVELAN_SOURCE_DIR "/data";

class ReplayEndToEnd : public startup_test::StartUp {
 protected:
  void SetUp() override {
    StartUp::SetUp();
    for (const fs::directory_entry& entry : fs::directory_iterator(kData)) {
      const fs::path target = fs::path(programFolder.Path()) / entry.path().filename();
      if (!fs::exists(target)) fs::copy(entry.path(), target, fs::copy_options::recursive);
    }
    std::ifstream profile(kData / "profile.ini", std::ios::binary);
    WriteProfile(std::string(std::istreambuf_iterator<char>(profile), {}));
    platform::SetFixedClock(1700000000000);
  }
  void TearDown() override {
    StartUp::TearDown();
    platform::ResetClock();
  }

  // The program with its own main frame; boxes acknowledged, questions answered No.
  FSkorvelanDoc* StartProgram() {
    if (!Start(true)) return nullptr;
    platform::testing::AnswerMessageBoxesWith(
        [](const platform::testing::ShownMessageBox& box) { return box.buttons == MB_YESNO ? IDNO : IDOK; });
    Serve();
    return GetSkorvelanDoc();
  }
  void Command(UINT id) {
    app_->m_pMainWnd->SendMessage(WM_COMMAND, id, 0);
    Serve();
  }
  // File > Import of the file, its summary answered "&Display".
  void Import(const std::string& path) {
    platform::testing::ChooseFiles({path});
    platform::testing::WhenNextDialogStarts([](HWND dialog) {
      ::SendMessage(dialog, WM_COMMAND, MAKEWPARAM(FFlightImportCompleted::kDisplay, BN_CLICKED), 0);
      return FFlightImportCompleted::kDisplay;
    });
    Command(kCmdFileImport);
  }
  // What is waiting now, the clock standing still.
  static void Serve() { platform::testing::ProcessPendingMessages(); }
  // The messages of the milliseconds, in the replay timer's ticks.
  static void Run(int milliseconds) {
    for (int t = 0; t < milliseconds; t += CReplayControl::kTickMilliseconds) {
      platform::AdvanceClock(CReplayControl::kTickMilliseconds);
      Serve();
    }
  }

  template <class View>
  static View* FindView(FSkorvelanDoc* document) {
    for (POSITION position = document->GetFirstViewPosition(); position;)
      if (auto* view = dynamic_cast<View*>(document->GetNextView(position))) return view;
    return nullptr;
  }

  void SavePng(const char* name) const {
    if (const char* folder = std::getenv("SKORVELAN_SAVE_PNG"))
      platform::testing::SaveWindowPng(app_->m_pMainWnd->m_hWnd, std::string(folder) + "/" + name);
  }

  bool LoggedLogicError() const {
    for (const std::string& line : LogLines())
      if (line.find("E0501") != std::string::npos) return true;
    return false;
  }
};

TEST_F(ReplayEndToEnd, TheReplayMovesTheBarographCursorAndThePanelClockAndPausesAtTheEnd) {
  FSkorvelanDoc* document = StartProgram();
  ASSERT_NE(document, nullptr);
  Import(programFolder.File("sample_flight_lasham.igc"));
  ASSERT_NE(document->GetCurrentFlight(), nullptr);
  if (!FindView<CBgView>(document)) Command(kCmdBarograph);
  if (!FindView<CCPView>(document)) Command(kCmdPanel);
  CBgView* barograph = FindView<CBgView>(document);
  CCPView* panel = FindView<CCPView>(document);
  ASSERT_NE(barograph, nullptr);
  ASSERT_NE(panel, nullptr);
  const FBarographWindow& cursor = *barograph->GetBarographWindow();
  const FPanelClockWindow& clock = *panel->GetClock();
  CReplayControl* replay = document->GetReplayControl();

  Command(kCmdFileReplay);
  ASSERT_TRUE(replay->IsRunning());
  const UINT_PTR timer = replay->GetTimerId();
  ASSERT_NE(timer, 0u);
  const LONG time = replay->GetReplayTime().GetSeconds();
  const LONG column = cursor.GetCursorColumn();
  Run(1500);
  EXPECT_GT(replay->GetReplayTime().GetSeconds(), time);
  EXPECT_GT(cursor.GetCursorColumn(), column);
  ASSERT_TRUE(clock.GetTime().IsDefined());
  EXPECT_GT(clock.GetTime().GetSeconds(), time);
  EXPECT_EQ(clock.GetTime().GetSeconds(), replay->GetReplayTime().GetSeconds());
  SavePng("replay_running.png");

  // Near the end of the flights the replay runs on to the range's end and stops there.
  const LONG end = replay->GetTimeRange().GetEndTime().GetSeconds();
  replay->JumpToTime(FTime::FromSeconds(end - 12));
  Serve();
  for (int i = 0; i < 40 && !replay->IsPaused(); ++i) Run(CReplayControl::kTickMilliseconds);
  EXPECT_TRUE(replay->IsPaused());
  EXPECT_GE(replay->GetReplayTime().GetSeconds(), end);
  const LONG paused = replay->GetReplayTime().GetSeconds();
  Run(1000);
  EXPECT_EQ(replay->GetReplayTime().GetSeconds(), paused) << "paused";
  EXPECT_EQ(cursor.GetCursorColumn(), cursor.TimeToColumn(replay->GetReplayTime()));
  EXPECT_TRUE(platform::detail::IsTimerProc(nullptr, timer, ReplayTimerProc)) << "paused, the timer keeps ticking";

  // Closing the window ends the replay and its timer.
  EXPECT_FALSE(LoggedLogicError());
  Stop();
  EXPECT_FALSE(platform::detail::IsTimerProc(nullptr, timer, ReplayTimerProc));
}

}  // namespace
