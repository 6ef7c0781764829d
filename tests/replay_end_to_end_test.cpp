// The replay as a pilot runs it: the program started with its own main frame in a program folder
// staged as make run stages it, the sample flight imported, the barograph and the instrument
// panel opened, File > Replay; the messages of a second and a half served on the harness's
// clock move the replay time, the barograph's cursor and the panel's clock, and the replay
// pauses at the end of its range. Its timer goes with the replay and with the window.
// The fixture stages the checkout's data/ (SKORVELAN_SOURCE_DIR).
#include <functional>
#include <string>

#include <gtest/gtest.h>

#include "flight/fix_cursor.h"
#include "flight_ui/flight_layer.h"
#include "foundation/range_list.h"
#include "geo/oro_transform.h"
#include "platform/win/control_messages.h"
#include "platform/win/focus.h"
#include "platform/win/menu.h"
#include "platform/win/scroll_codes.h"
#include "platform/win/timers.h"
#include "platform/win/virtual_keys.h"
#include "platform/win/window_messages.h"
#include "replay/barograph_view.h"
#include "replay/auxiliary_map_window.h"
#include "replay/barograph_window.h"
#include "replay/panel_clock_window.h"
#include "replay/panel_frame.h"
#include "replay/replay_control.h"
#include "tests/running_program.h"

namespace {

using ReplayEndToEnd = running_program::ClockedProgram;

TEST_F(ReplayEndToEnd, TheReplayMovesTheBarographCursorAndThePanelClockAndPausesAtTheEnd) {
  FSkorvelanDoc* document = StartProgram();
  ASSERT_NE(document, nullptr);
  Import(programFolder.File("sample_flight_lasham.igc"));
  Run(200);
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
  SavePng(app_->m_pMainWnd->m_hWnd, "replay_running.png");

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
  EXPECT_TRUE(LogLinesWith("E0501").empty());
  Stop();
  EXPECT_FALSE(platform::detail::IsTimerProc(nullptr, timer, ReplayTimerProc));
}

}  // namespace

namespace {

// Options > Replay as the pilot opens it from the menu during a replay: the replay's timer
// stands still while the dialog is open and runs again however it closes; Save gives the replay
// its new step.
TEST_F(ReplayEndToEnd, TheReplayOptionsStopTheReplayWhileOpenAndStartItAgainHoweverTheyClose) {
  FSkorvelanDoc* document = StartProgram();
  ASSERT_NE(document, nullptr);
  Import(programFolder.File("sample_flight_lasham.igc"));
  Run(200);
  ASSERT_NE(document->GetCurrentFlight(), nullptr);
  Command(kCmdFileReplay);
  CReplayControl* replay = document->GetReplayControl();
  ASSERT_TRUE(replay->IsRunning());
  ASSERT_NE(replay->GetTimerId(), 0u);

  HWND main = app_->m_pMainWnd->m_hWnd;
  int options = -1;
  for (int i = 0; i < ::GetMenuItemCount(::GetMenu(main)); ++i) {
    char text[64] = {};
    ::GetMenuString(::GetMenu(main), static_cast<UINT>(i), text, sizeof text, MF_BYPOSITION);
    if (std::string(text) == "&Options") options = i;
  }
  ASSERT_GE(options, 0);
  struct Case {
    const char* how;
    std::function<void(HWND)> close;
    LONG step;
  };
  const Case cases[] = {
      {"Save", [](HWND dialog) { ::SendMessage(dialog, WM_HSCROLL, MAKEWPARAM(SB_RIGHT, 0),
                                               reinterpret_cast<LPARAM>(::GetDlgItem(dialog, 304)));
                                 ::SendMessage(::GetDlgItem(dialog, 10172), BM_CLICK, 0, 0); }, 1000},
      {"Cancel", [](HWND dialog) { ::SendMessage(::GetDlgItem(dialog, IDCANCEL), BM_CLICK, 0, 0); }, 1000},
      {"Escape", [](HWND) { ::PostMessage(::GetFocus(), WM_KEYDOWN, VK_ESCAPE, 0); }, 1000},
      {"the close box", [](HWND dialog) { ::PostMessage(dialog, WM_SYSCOMMAND, SC_CLOSE, 0); }, 1000},
  };
  for (const Case& c : cases) {
    bool stopped = false;
    std::string caption;
    platform::testing::WhenNextDialogStarts([&](HWND dialog) {
      char text[64] = {};
      ::GetWindowText(dialog, text, sizeof text);
      caption = text;
      stopped = replay->GetTimerId() == 0;
      if (std::string(c.how) == "Save") SavePng(dialog, "replay_options_running.png");
      c.close(dialog);
      return 777;  // a dialog left open ends with this
    });
    ASSERT_TRUE(platform::OpenMenuPopup(main, options));
    ASSERT_TRUE(platform::ChooseMenuItem(main, kCmdOptionsReplay)) << "greyed";
    Serve();
    EXPECT_EQ(caption, "Replay Options") << c.how;
    EXPECT_TRUE(stopped) << c.how;
    EXPECT_NE(replay->GetTimerId(), 0u) << c.how << " leaves the replay running";
    EXPECT_EQ(replay->GetStep(), c.step) << c.how;
  }
  // The replay runs on.
  const LONG time = replay->GetReplayTime().GetSeconds();
  Run(500);
  EXPECT_GT(replay->GetReplayTime().GetSeconds(), time);
}

}  // namespace

namespace {

// The last fix each map's flight layer draws of the flight.
DWORD LastDrawnFix(ROroWindow& map, CFlight* flight) {
  auto* layer = dynamic_cast<FFlightLayer*>(map.FindLayerById(kLayerFlight));
  if (!layer) return 0;
  FIndexRangeList ranges;
  layer->GetDrawnRanges(flight, ranges);
  return ranges.GetCount() > 0 ? ranges.GetSpan().GetHigh() : 0;
}

class ReplayOnALargerScreen : public running_program::ClockedProgram {
 protected:
  void SetUp() override {
    mainWindow = "\n[SETTINGS]\nMainframe=(0,0,1024,768,1)\n";
    ClockedProgram::SetUp();
  }
};

// With the barograph docked below the map and the panel beside it, the main map and the panel's
// small map draw the track up to the glider at every step, and the glider stays in the part of
// the main map the docked panes leave free.
TEST_F(ReplayOnALargerScreen, BothMapsDrawTheTrackUpToTheGliderWhichStaysInTheFreeArea) {
  FSkorvelanDoc* document = StartProgram();
  ASSERT_NE(document, nullptr);
  Import(programFolder.File("sample_flight_lasham.igc"));
  Run(200);
  CFlight* flight = document->GetCurrentFlight();
  ASSERT_NE(flight, nullptr);
  Command(kCmdBarograph);
  Command(kCmdPanel);
  CBgView* barograph = FindView<CBgView>(document);
  CCPView* panel = FindView<CCPView>(document);
  ASSERT_NE(barograph, nullptr);
  ASSERT_NE(panel, nullptr);
  FMasterWindow& map = MasterView(document)->GetMapWindow();
  FTrackWindow& small = *panel->GetAuxiliaryMap()->GetMap();
  RECT pane{};
  ::GetWindowRect(::GetParent(barograph->m_hWnd), &pane);

  Command(kCmdFileReplay);
  CReplayControl* replay = document->GetReplayControl();
  ASSERT_TRUE(replay->IsRunning());
  for (int second = 0; second < 120; second += 20) {
    Run(20000);
    const FFixCursor glider(flight, replay->GetReplayTime());
    ASSERT_FALSE(glider.IsUnpositioned());
    const auto fix = static_cast<DWORD>(glider.GetRecordNumber());
    EXPECT_EQ(LastDrawnFix(map, flight), fix) << second;
    EXPECT_EQ(LastDrawnFix(small, flight), fix) << second;
    // The glider on the screen, above the docked barograph.
    POINT at = map.GetMapTransform()->GridToPixel(glider.GetGridPoint());
    ::ClientToScreen(map.m_hWnd, &at);
    EXPECT_LT(at.y, pane.top) << second;
  }
  SavePng(app_->m_pMainWnd->m_hWnd, "replay_following.png");
  SavePng(panel->m_hWnd, "replay_panel.png");
}

}  // namespace
