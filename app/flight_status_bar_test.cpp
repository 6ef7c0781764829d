// The flight status bar: its panes and setting, the position pane and its update handlers, the
// pointer hint, and the progress display with its rounding and its clamp to the frame.
#include "shell/flight_status_bar.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <string>
#include <vector>

#include "app/bar_test_fixture.h"
#include "geo/geo_point.h"
#include "platform/gdi/gdi.h"
#include "platform/mfc/client_dc.h"
#include "platform/win/pointer.h"
#include "platform/win/system_metrics.h"

namespace {

using bar_testing::BarFixture;
using platform::testing::WindowSnapshot;

// The colour the pixel checks expect both for the outline of the progress frame and for its filled
// part.
constexpr COLORREF kProgress = RGB(0x30, 0x60, 0x60);

class FlightStatusBars : public BarFixture {
 protected:
  // Made and handed to the frame, which routes the panes' update handlers to it.
  FFlightStatusBar& MakeBar() {
    auto* bar = new FFlightStatusBar;
    EXPECT_TRUE(bar->Create(&frame_));
    frame_.SetStatusBar(bar);
    return *bar;
  }
  static RECT Pane(const FFlightStatusBar& bar, int index) {
    RECT r;
    bar.GetItemRect(index, &r);
    return r;
  }
};

TEST_F(FlightStatusBars, CreateMakesTheMessageAndPositionPanesAndTheSettingShowsTheBar) {
  FFlightStatusBar& bar = MakeBar();
  EXPECT_EQ(bar.GetDlgCtrlID(), 0xE801);
  ASSERT_EQ(bar.GetCount(), 2);
  EXPECT_EQ(bar.GetItemID(0), 0u);
  EXPECT_EQ(bar.GetItemID(1), 9210u);
  EXPECT_EQ(std::string(bar.GetPaneText(1)), "");
  EXPECT_TRUE(bar.IsWindowVisible());
  // The pane's width is checked against text measured in the default GUI font, so that font has to
  // be selected into the screen DC before measuring.
  CClientDC dc(nullptr);
  ::SelectObject(dc.GetSafeHdc(), ::GetStockObject(DEFAULT_GUI_FONT));
  const RECT position = Pane(bar, 1);
  EXPECT_EQ(position.right - position.left, dc.GetTextExtent("W180°59.999'  N90°59.999'").cx + 6);

  // The setting decides visibility, not creation: with 0 the bar is still made, and it is merely
  // hidden.
  UseProfile("[SETTINGS]\nStatusBar=0\n");
  FFlightStatusBar hidden;
  ASSERT_TRUE(hidden.Create(&frame_));
  EXPECT_FALSE(hidden.IsWindowVisible());
  FFlightStatusBar orphan;
  EXPECT_FALSE(orphan.Create(nullptr));
}

TEST_F(FlightStatusBars, ThePositionPaneShowsThePointWhileTheFrameIsReady) {
  FFlightStatusBar& bar = MakeBar();
  const FGeoPoint point(52.5, -1.25);
  bar.ShowPosition(point);
  // Before the frame is ready the point is dropped rather than kept for later, so it has to be
  // given again after MakeReady.
  EXPECT_EQ(std::string(bar.GetPaneText(1)), "") << "not ready";
  MakeReady();
  bar.ShowPosition(point);
  EXPECT_EQ(std::string(bar.GetPaneText(1)), std::string(point.Format()));
  const RECT pane = Pane(bar, 1);
  const WindowSnapshot shot = platform::testing::SnapshotWindow(bar.m_hWnd);
  // Text is recognised by pixels whose green channel is below 80. The inset of 2 on each side
  // keeps the pane's border out of the count.
  int dark = 0;
  for (LONG x = pane.left + 2; x < pane.right - 2; ++x)
    for (LONG y = pane.top + 2; y < pane.bottom - 2; ++y) dark += GetGValue(shot.At(x, y)) < 80;
  EXPECT_GT(dark, 20) << "shown at once";
  bar.ClearPosition();
  EXPECT_EQ(std::string(bar.GetPaneText(1)), "");
}

TEST_F(FlightStatusBars, PositionPanesAreEnabledWhileTheTitleKindIsNotZero) {
  FFlightStatusBar& bar = MakeBar();
  MakeReady();
  frame_.OnIdleUpdateCmdUI();
  EXPECT_EQ(bar.GetPaneStyle(1) & SBPS_DISABLED, SBPS_DISABLED) << "kind 0";
  document_.SetTitleKind(1);
  frame_.OnIdleUpdateCmdUI();
  EXPECT_EQ(bar.GetPaneStyle(1) & SBPS_DISABLED, 0u);
  // The bar has no pane with this id, so the update handler is driven directly through a CCmdUI
  // instead of through the idle update.
  CCmdUI second;
  second.m_nID = 9211;
  EXPECT_TRUE(second.DoUpdate(&frame_, TRUE));
  EXPECT_TRUE(second.m_bEnableChanged && second.m_bEnabled) << "9211 has the same handler";
  // Without an active child the frame is not ready. Kind 0 would disable the pane if the handler
  // ran its test, so a pane still enabled shows that it left the state alone.
  frame_.active = nullptr;
  document_.SetTitleKind(0);
  frame_.OnIdleUpdateCmdUI();
  EXPECT_EQ(bar.GetPaneStyle(1) & SBPS_DISABLED, 0u) << "not ready: left as it was";
}

TEST_F(FlightStatusBars, ThePointerOverTheBarTellsTheViewsWhileTheApplicationIsActive) {
  FFlightStatusBar& bar = MakeBar();
  // The application has not been told it is active yet, so this hit test must not reach the view.
  bar.SendMessage(WM_NCHITTEST, 0, 0);
  EXPECT_TRUE(view_.hints.empty());
  frame_.SendMessage(WM_ACTIVATEAPP, TRUE, 0);
  RECT window;
  bar.GetWindowRect(&window);
  // WM_NCHITTEST carries screen coordinates, hence the offsets from the window rectangle and not
  // from the client area.
  EXPECT_EQ(bar.SendMessage(WM_NCHITTEST, 0, MAKELPARAM(window.left + 5, window.top + 5)), HTCLIENT)
      << "the framework's hit test follows";
  EXPECT_EQ(view_.hints, (std::vector<LPARAM>{0}));
}

TEST_F(FlightStatusBars, ProgressFillsItsFrameAfterTheCaptionAndKeepsToIt) {
  FFlightStatusBar& bar = MakeBar();
  // A total of 0 still sets the caption, but leaves nothing to divide the frame by, so the step
  // that follows must not move the position.
  bar.BeginProgress(265, 0);
  EXPECT_EQ(std::string(bar.GetPaneText(0)), "Importing flight recording");
  bar.SendMessage(WM_PROGRESS_STEP, 0, 3);
  EXPECT_EQ(bar.GetProgressTotal(), 0);
  EXPECT_EQ(bar.GetProgressPosition(), 0) << "without steps, steps are ignored";

  bar.BeginProgress(265, 7);
  CClientDC plain(&bar);
  const LONG caption = plain.GetTextExtent("Importing flight recording").cx;
  const RECT pane = Pane(bar, 0);
  const FRect frame = bar.GetProgressFrame();
  // The frame starts 3 pixels after the measured caption and takes the rest of pane 0. An empty
  // bar has its right edge on the frame's left edge.
  EXPECT_EQ(frame, FRect(pane.left + caption + 3, pane.top, pane.right, pane.bottom));
  EXPECT_EQ(bar.GetProgressBar().right, frame.left);
  const LONG width = frame.right - frame.left;
  const LONG middle = (frame.top + frame.bottom) / 2;
  WindowSnapshot shot = platform::testing::SnapshotWindow(bar.m_hWnd);
  EXPECT_EQ(shot.At(frame.left, middle), kProgress) << "the outline";
  EXPECT_NE(shot.At(frame.left + 3, middle), kProgress) << "an empty bar";

  bar.SendMessage(WM_PROGRESS_STEP, 0, 3);
  // The share is computed in floating point and then rounded: a frame 100 wide at 3 of 7 gives
  // 42.86, so 43 columns are filled.
  const LONG filled = std::lround(width * 3 / 7.0);
  EXPECT_EQ(bar.GetProgressBar(), FRect(frame.left, frame.top, frame.left + filled, frame.bottom));
  shot = platform::testing::SnapshotWindow(bar.m_hWnd);
  // The right edge is exclusive, so the last filled column is one before it.
  EXPECT_EQ(shot.At(frame.left + filled - 1, middle), kProgress);
  EXPECT_NE(shot.At(frame.left + filled + 1, middle), kProgress);
  if (const char* folder = std::getenv("SKORVELAN_SAVE_PNG"))
    platform::testing::SaveWindowPng(bar.m_hWnd, std::string(folder) + "/status_bar_progress.png");

  // A position past the total (a later flight of a resumed file) fills the frame and no more.
  bar.SendMessage(WM_PROGRESS_SET, 0, 20);
  // Unclamped, 20 of 7 would be nearly three times the frame's width and would run into the
  // position pane.
  EXPECT_EQ(bar.GetProgressBar().right, frame.right);
  shot = platform::testing::SnapshotWindow(bar.m_hWnd);
  RECT position = Pane(bar, 1);
  EXPECT_NE(shot.At(position.left + 3, middle), kProgress) << "the position pane keeps clear";
  bar.SendMessage(WM_PROGRESS_SET, 0, -4);
  // The position is stored as sent, even when negative. Only the drawing is skipped, so the bar's
  // rectangle still holds the full width of the step before.
  EXPECT_EQ(bar.GetProgressPosition(), -4);
  EXPECT_EQ(bar.GetProgressBar().right, frame.right) << "nothing drawn for a width below 1";

  // Repainted, the progress stays as it stands.
  ::InvalidateRect(bar.m_hWnd, nullptr, TRUE);
  // The whole window is already waiting to be erased when this step arrives, so the paint must
  // restore the full bar and not just the newest piece.
  bar.SendMessage(WM_PROGRESS_SET, 0, 7);
  ::UpdateWindow(bar.m_hWnd);
  EXPECT_EQ(platform::testing::SnapshotWindow(bar.m_hWnd).At(frame.right - 2, middle), kProgress);

  bar.ResetProgress();
  EXPECT_EQ(bar.GetProgressTotal(), 0);
  EXPECT_EQ(bar.GetProgressFrame(), FRect(0, 0, 0, 0));
  EXPECT_EQ(bar.GetProgressBar(), FRect(0, 0, 0, 0));
  // The reset only leaves a pending update region; the old bar disappears with the next paint.
  EXPECT_TRUE(::GetUpdateRect(bar.m_hWnd, nullptr, FALSE)) << "drawn again";
}

TEST_F(FlightStatusBars, TheBarWidthRoundsHalfAwayFromZero) {
  FFlightStatusBar& bar = MakeBar();
  // Frame widths differ with the fonts: the steps are chosen on the frame's width so that the
  // exact share ends in one half.
  bar.BeginProgress(265, 4);
  const LONG width = bar.GetProgressFrame().right - bar.GetProgressFrame().left;
  // For a width of 101 the total is 202 and position 101 gives 50.5, which must become 51. For a
  // width of 100 the position is 99 of 200, which gives 49.5 and must become 50.
  const LONG odd = width % 2 ? width : width - 1;  // an odd width halves to n + 0.5
  ASSERT_GT(odd, 2);
  bar.ResetProgress();
  bar.BeginProgress(265, 2 * width);
  bar.SendMessage(WM_PROGRESS_SET, 0, odd);  // width × odd ÷ 2 width = odd ÷ 2
  EXPECT_EQ(bar.GetProgressBar().right - bar.GetProgressBar().left, (odd + 1) / 2);
  // One position lower the share is a whole number, so nothing is rounded: with a width of 100, 98
  // of 200 gives 49.
  bar.SendMessage(WM_PROGRESS_SET, 0, odd - 1);
  EXPECT_EQ(bar.GetProgressBar().right - bar.GetProgressBar().left, (odd - 1) / 2);
}

TEST_F(FlightStatusBars, ABarGrownLineByLineIsFilledThroughout) {
  FFlightStatusBar& bar = MakeBar();
  bar.BeginProgress(265, 1000);
  const FRect frame = bar.GetProgressFrame();
  const LONG middle = (frame.top + frame.bottom) / 2;
  // Growing, shrinking back and growing again, a line at a time as an import reports them.
  for (LPARAM line = 1; line <= 600; ++line) bar.SendMessage(WM_PROGRESS_SET, 0, line);
  bar.SendMessage(WM_PROGRESS_SET, 0, 200);
  // Steps of 2 from 202 land exactly on 1000, so the last message fills the frame.
  for (LPARAM line = 202; line <= 1000; line += 2) bar.SendMessage(WM_PROGRESS_SET, 0, line);
  ASSERT_EQ(bar.GetProgressBar().right, frame.right);
  const WindowSnapshot shot = platform::testing::SnapshotWindow(bar.m_hWnd);
  // Each column of the middle line is checked, so a gap left between two neighbouring steps is
  // found, and the failing column is printed.
  for (LONG x = frame.left; x < frame.right; ++x) ASSERT_EQ(shot.At(x, middle), kProgress) << x;
}

}  // namespace
