// The flight tool bar so far: buttons by command, a button made a separator of a width, button
// rectangles and the font its text boxes use.
#include "app/flight_tool_bar.h"

#include <gtest/gtest.h>

#include "platform/gdi/gdi.h"
#include "platform/testing/recording_window.h"
#include "platform/win/tool_bar_control.h"

namespace {

TEST(FlightToolBar, ButtonsSeparatorsAndTheTextFont) {
  platform::testing::RecordingWindow frame;
  CWnd* parent = CWnd::FromHandle(frame.hwnd());
  const UINT commands[] = {101, 0, 102};
  FFlightToolBar bar;
  ASSERT_TRUE(bar.Create(parent, 59392, commands, 3));
  EXPECT_EQ(bar.CommandToIndex(102), 2);
  EXPECT_EQ(bar.GetButtonRect(2), FRect(32, 0, 56, 22));
  EXPECT_TRUE(bar.GetButtonRect(-1).IsUndefined());
  EXPECT_TRUE(bar.GetButtonRect(3).IsUndefined());
  bar.SetButtonInfo(2, 0, TBBS_SEPARATOR, 50);
  EXPECT_EQ(bar.GetButtonRect(2), FRect(32, 0, 82, 22));
  EXPECT_EQ(bar.CommandToIndex(102), -1);

  HFONT windowFont = static_cast<HFONT>(GetStockObject(ANSI_VAR_FONT));
  bar.SendMessage(WM_SETFONT, reinterpret_cast<WPARAM>(windowFont), 0);
  EXPECT_EQ(bar.GetTextFont(), windowFont);
  HFONT own = static_cast<HFONT>(GetStockObject(SYSTEM_FONT));
  bar.SetTextFont(own);
  EXPECT_EQ(bar.GetTextFont(), own);
}

}  // namespace
