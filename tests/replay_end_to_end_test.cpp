// The replay as a pilot runs it: the program started with its own main frame in a program folder
// staged as make run stages it, the sample flight imported, the barograph and the instrument
// panel opened, File > Replay; the messages of a second and a half served on the harness's
// clock move the replay time, the barograph's cursor and the panel's clock, and the replay
// pauses at the end of its range. Its timer goes with the replay and with the window.
// The fixture stages the checkout's data/ (SKORVELAN_SOURCE_DIR).
#include <gtest/gtest.h>

#include "flight/flight.h"
#include "platform/win/timers.h"
#include "replay/barograph_view.h"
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
