// The tool bar control: layout of buttons and separators, command lookup, a button turned into a
// separator of a given width, and clicks told to the parent.
#include "platform/win/tool_bar_control.h"

#include <gtest/gtest.h>

#include <vector>

#include "platform/testing/recording_window.h"
#include "platform/win/message_queue.h"
#include "platform/win/standard_controls.h"

namespace {

using platform::testing::RecordingWindow;

// An empty vector stands for a refused query, so a caller can tell an index past the last item
// from a rectangle of zeros.
std::vector<LONG> ItemRect(HWND bar, int index) {
  RECT r{};
  if (!SendMessage(bar, TB_GETITEMRECT, static_cast<WPARAM>(index), reinterpret_cast<LPARAM>(&r))) return {};
  return {r.left, r.top, r.right, r.bottom};
}

TEST(ToolBarControl, LaysOutButtonsAndTurnsOneIntoASeparator) {
  platform::RegisterStandardControls();
  RecordingWindow parent;
  HWND bar = CreateWindowEx(0, TOOLBARCLASSNAME, "", WS_CHILD | WS_VISIBLE, 0, 0, 300, 26, parent.hwnd(),
                            reinterpret_cast<HMENU>(59392), nullptr, nullptr);
  ASSERT_NE(bar, nullptr);
  // The entries left alone keep the struct's defaults: enabled, button style, image index 0.
  TBBUTTON buttons[4];
  buttons[0].idCommand = 101;
  buttons[1].fsStyle = TBSTYLE_SEP;
  buttons[2].idCommand = 102;
  buttons[3].fsStyle = TBSTYLE_SEP;
  buttons[3].iBitmap = 30;
  ASSERT_TRUE(SendMessage(bar, TB_ADDBUTTONS, 4, reinterpret_cast<LPARAM>(buttons)));
  EXPECT_EQ(SendMessage(bar, TB_BUTTONCOUNT, 0, 0), 4);
  EXPECT_EQ(SendMessage(bar, TB_COMMANDTOINDEX, 102, 0), 2);
  EXPECT_EQ(SendMessage(bar, TB_COMMANDTOINDEX, 999, 0), -1);
  // The separator at index 1 has image index 0 and so takes 8 pixels: the second button starts at
  // 24 + 8 = 32, and the 30 wide separator after it runs from 56 to 86.
  EXPECT_EQ(ItemRect(bar, 0), (std::vector<LONG>{0, 0, 24, 22}));
  EXPECT_EQ(ItemRect(bar, 2), (std::vector<LONG>{32, 0, 56, 22}));
  EXPECT_EQ(ItemRect(bar, 3), (std::vector<LONG>{56, 0, 86, 22}));
  EXPECT_TRUE(ItemRect(bar, 4).empty());

  TBBUTTONINFO info;
  // TBIF_BYINDEX makes the wParam of 0 an index; without it the 0 would be taken as a command.
  info.dwMask = TBIF_BYINDEX | TBIF_COMMAND | TBIF_STYLE | TBIF_SIZE;
  info.idCommand = 0;
  info.fsStyle = TBSTYLE_SEP;
  info.cx = 77;
  ASSERT_TRUE(SendMessage(bar, TB_SETBUTTONINFO, 0, reinterpret_cast<LPARAM>(&info)));
  EXPECT_EQ(ItemRect(bar, 0), (std::vector<LONG>{0, 0, 77, 22}));
  // Items to the right move with the new width: 77 + 8 = 85, and 85 + 24 = 109.
  EXPECT_EQ(ItemRect(bar, 2), (std::vector<LONG>{85, 0, 109, 22}));
  EXPECT_EQ(SendMessage(bar, TB_COMMANDTOINDEX, 101, 0), -1);

  // Drops what the parent received during the set-up, so the count below covers the clicks alone.
  parent.Clear();
  // x = 90 lies in the moved button (85 to 109), x = 10 in the former button (0 to 77).
  SendMessage(bar, WM_LBUTTONDOWN, 0x0001, MAKELONG(90, 5));
  SendMessage(bar, WM_LBUTTONUP, 0, MAKELONG(90, 5));
  SendMessage(bar, WM_LBUTTONDOWN, 0x0001, MAKELONG(10, 5));  // the separator does nothing
  SendMessage(bar, WM_LBUTTONUP, 0, MAKELONG(10, 5));
  const auto commands = parent.Messages(WM_COMMAND, WM_COMMAND);
  ASSERT_EQ(commands.size(), 1u);
  EXPECT_EQ(LOWORD(commands[0].wParam), 102);
  DestroyWindow(bar);
}

}  // namespace
