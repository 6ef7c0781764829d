// The flight tool bar's text box on real windows: where it goes in the tool bar, and what it
// paints (read from the recording DC and from the window as it shows).
#include "app/text_control.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "app/flight_tool_bar.h"
#include "graphics/application.h"
#include "platform/gdi/recording_dc.h"
#include "platform/mfc/client_dc.h"
#include "platform/mfc/dialog.h"
#include "platform/testing/dialog_recorder.h"
#include "platform/testing/window_snapshot.h"
#include "platform/win/control_styles.h"
#include "platform/win/system_metrics.h"
#include "ui/ui_test_support.h"

namespace {

const char* const kParent =
    "dialog\t912\t0\t0\t200\t100\tWS_POPUP|WS_VISIBLE\n";

class TextControl : public DialogFromText {
 protected:
  TextControl() : DialogFromText(kParent) {}
};

TEST_F(TextControl, TheTextBoxTakesTheButtonBeforeItsCommandAsASeparator) {
  FTextControl lost;
  EXPECT_FALSE(lost.Create(500, nullptr, 101, 1, "9999.99WWW"));
  EXPECT_EQ(ShownBoxTexts(), (std::vector<std::string>{"E0501  Logic error detected at: 'TxtCntl:Crt:E001'"}));

  const UINT commands[] = {101, 102, 0, 103};
  FFlightToolBar bar;
  ASSERT_TRUE(bar.Create(&dialog_, 59392, commands, 4));
  FTextControl box;
  ASSERT_TRUE(box.Create(500, &bar, 101, 1, "9999.99WWW"));  // before the first: button 0 itself
  CClientDC measure(nullptr);
  ::SelectObject(measure.GetSafeHdc(), bar.GetTextFont());  // the bar measures in its own font
  const int width = measure.GetTextExtent("9999.99WWW  ").cx;
  EXPECT_EQ(bar.CommandToIndex(101), -1) << "button 0 is a separator now";
  const FRect button = bar.GetButtonRect(0);
  EXPECT_EQ(button.right - button.left, width);
  RECT placed;
  ::GetWindowRect(box.m_hWnd, &placed);
  ::MapWindowPoints(nullptr, bar.m_hWnd, reinterpret_cast<POINT*>(&placed), 2);
  EXPECT_EQ(Ltrb(placed), (std::vector<int>{button.left + 2, button.top + 2, button.right - 2, button.bottom - 2}));
  EXPECT_EQ(box.GetStyle() & (WS_CHILD | WS_VISIBLE | WS_BORDER), WS_CHILD | WS_VISIBLE | WS_BORDER);
  EXPECT_TRUE(bar.GetButtonRect(-1).IsUndefined());

  FTextControl after;  // placement 4: the button after the command's
  ASSERT_TRUE(after.Create(501, &bar, 102, 4, " Waypoints "));
  EXPECT_EQ(bar.CommandToIndex(102), 1);
  EXPECT_EQ(bar.CommandToIndex(103), 3);
  FTextControl beyond;  // after the last button there is no place for a box
  EXPECT_FALSE(beyond.Create(502, &bar, 103, 4, "x"));
  EXPECT_EQ(beyond.m_hWnd, nullptr);

  box.SetText("/home/pilot/flights/2026/lasham.igc");
  const platform::testing::WindowSnapshot shot = platform::testing::SnapshotWindow(bar.m_hWnd);
  if (const char* folder = std::getenv("SKORVELAN_SAVE_PNG"))
    platform::testing::SaveWindowPng(bar.m_hWnd, std::string(folder) + "/tool_bar_box.png");
  EXPECT_EQ(shot.At(placed.left, (placed.top + placed.bottom) / 2), GetSysColor(COLOR_WINDOWFRAME)) << "the border";
  EXPECT_GT(CountDark(Region(shot, placed.left + 1, placed.top + 1, placed.right - 1, placed.bottom - 1)), 10)
      << "the text";
  CRecordingDC dc(200, 40);
  box.Paint(&dc);
  const auto drawn = CallsNamed(dc.GetSafeHdc(), "DrawText");
  ASSERT_EQ(drawn.size(), 1u);
  EXPECT_EQ(drawn[0].args.back(), 0x4110);
  EXPECT_NE(drawn[0].text.find("lasham.igc"), std::string::npos);
  EXPECT_TRUE(CallsNamed(dc.GetSafeHdc(), "FillRect").empty()) << "no background of its own";
}

}  // namespace
