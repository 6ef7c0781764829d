// The framework's tool bar: layout from the sizes and widened separators, images from the
// strip in the system's button colours, the state word, the idle update through the frame,
// clicks, tips and fly-by prompts.
#include "platform/mfc/tool_bar.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "platform/mfc/frame_wnd.h"
#include "platform/testing/window_snapshot.h"
#include "platform/win/painting.h"
#include "platform/win/pointer.h"
#include "platform/win/system_metrics.h"

namespace {

// What the window shows once its paint has run.
platform::testing::WindowSnapshot BarShot(HWND hwnd) {
  ::UpdateWindow(hwnd);
  return platform::testing::SnapshotWindow(hwnd);
}

// Turns a rectangle into a vector so that one EXPECT_EQ compares its four edges and prints them on
// failure.
std::vector<LONG> BarLtrb(const RECT& r) { return {r.left, r.top, r.right, r.bottom}; }

// Handlers: 1 has an update handler that disables it, 2 one that checks it, 3 a command
// handler only; 4 has neither.
class BarFrame : public CFrameWnd {
 public:
  BarFrame() {
    OnUpdateCommandUI(1, [](CCmdUI* ui) { ui->Enable(FALSE); });
    OnUpdateCommandUI(2, [](CCmdUI* ui) { ui->SetCheck(1); });
    OnCommandId(3, [this] { ++clicks; });
    Create(nullptr, "bars", WS_OVERLAPPEDWINDOW | WS_VISIBLE, RECT{0, 0, 800, 300});
  }
  ~BarFrame() override { DestroyWindow(); }
  int clicks = 0;
};

// A bar of six items over the frame's handlers: index 0 is the button with a string, 1 is id 1, 2
// the separator, 3 is id 2, 4 is id 3 and 5 is id 4. The frame is declared before the bar, so it
// exists when the bar is created and outlives it.
class ToolBars : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(bar_.CreateEx(&frame_, TBSTYLE_FLAT,
                              WS_CHILD | WS_VISIBLE | CBRS_TOP | CBRS_GRIPPER | CBRS_TOOLTIPS | CBRS_FLYBY));
    ASSERT_TRUE(bar_.LoadToolBar(257));
    const UINT ids[] = {32865, 1, 0, 2, 3, 4};
    ASSERT_TRUE(bar_.SetButtons(ids, 6));
    // Comes after LoadToolBar, which has already grown the buttons to 25 + 7 = 32; this sets the
    // 33 the tests reckon with.
    bar_.SetSizes(SIZE{33, 33}, SIZE{25, 25});
  }
  // The centre of an item packed as a mouse message's lParam, in the bar's client coordinates.
  static LPARAM At(const RECT& r) { return MAKELPARAM((r.left + r.right) / 2, (r.top + r.bottom) / 2); }
  RECT Item(int index) const {
    RECT r;
    bar_.GetItemRect(index, &r);
    return r;
  }

  BarFrame frame_;
  CToolBar bar_;
};

TEST_F(ToolBars, ButtonsLieAfterTheGripperAndSeparatorsTakeTheirWidth) {
  EXPECT_EQ(bar_.GetStyle() & CBRS_GRIPPER, 0u) << "bar styles stay out of the window style";
  EXPECT_EQ(bar_.GetBarStyle() & (CBRS_GRIPPER | CBRS_FLYBY), CBRS_GRIPPER | CBRS_FLYBY);
  EXPECT_EQ(bar_.GetImageSize().cy, 25);
  // The left edge is the margin of 2 plus 8 for the gripper, the right edge 33 further on.
  EXPECT_EQ(BarLtrb(Item(0)), (std::vector<LONG>{10, 2, 43, 35}));
  EXPECT_EQ(BarLtrb(Item(2)), (std::vector<LONG>{76, 2, 84, 35})) << "a separator is 8 wide";
  EXPECT_EQ(bar_.CommandToIndex(2), 3);
  EXPECT_EQ(bar_.CommandToIndex(0), -1) << "separators answer no command";
  // The image field of a separator is its width, so button 3 moves from 84 to 76 + 50 = 126.
  bar_.SetButtonInfo(2, 0, TBBS_SEPARATOR, 50);
  EXPECT_EQ(Item(3).left, 126);
  RECT window;
  bar_.GetWindowRect(&window);
  ::MapWindowPoints(nullptr, frame_.m_hWnd, reinterpret_cast<LPPOINT>(&window), 2);
  EXPECT_EQ(BarLtrb(window)[1], 0);
  // The sum is 2 + 33 + 2 + 1.
  EXPECT_EQ(window.bottom - window.top, 38) << "buttons, margins and the bottom border";

  // A bar with neither strip nor buttons can be created, and a failed load is reported by the
  // return value.
  CToolBar none;
  EXPECT_TRUE(none.CreateEx(&frame_));
  EXPECT_FALSE(none.LoadToolBar(4242)) << "no such strip";
}

TEST_F(ToolBars, ImagesShowInTheSystemColoursAndACheckedButtonSinks) {
  const platform::testing::WindowSnapshot shot = BarShot(bar_.m_hWnd);
  // With the variable set, the bar is also saved as a picture to look at; without it nothing is
  // written and the checks are the same.
  if (const char* folder = std::getenv("SKORVELAN_SAVE_PNG"))
    platform::testing::SaveWindowPng(bar_.m_hWnd, std::string(folder) + "/framework_tool_bar.png");
  // Image 0 starts 4 pixels inside button 0; its olive glider's fuselage at (12, 5).
  EXPECT_EQ(shot.At(14 + 12, 6 + 5), RGB(128, 128, 0));
  EXPECT_EQ(shot.At(14 + 1, 6 + 1), GetSysColor(COLOR_BTNFACE)) << "the strip's grey is the face";
  EXPECT_EQ(shot.At(Item(0).left, Item(0).top), GetSysColor(COLOR_BTNFACE)) << "flat: no frame when up";

  bar_.SetButtonStyle(0, bar_.GetButtonStyle(0) | TBBS_CHECKED);
  // The whole word equals the checked bit because no idle update has run yet, which would have
  // disabled buttons without a command handler.
  EXPECT_EQ(bar_.GetButtonStyle(0), TBBS_CHECKED);
  const platform::testing::WindowSnapshot down = BarShot(bar_.m_hWnd);
  EXPECT_EQ(down.At(Item(0).left, Item(0).top), GetSysColor(COLOR_BTNSHADOW));
  // The same fuselage pixel as before, with the image's origin now at (15, 7) in place of (14, 6).
  EXPECT_EQ(down.At(15 + 12, 7 + 5), RGB(128, 128, 0)) << "the image moves one pixel down and right";
}

// The looks are kept between paints: a recolouring after one must still reach the images,
// enabled, disabled and sunk.
TEST_F(ToolBars, ARecolouringAfterAPaintReachesTheImages) {
  // Brings the different looks onto the bar before the first paint: button 1 becomes disabled and
  // button 3 checked.
  frame_.OnIdleUpdateCmdUI();
  ASSERT_EQ(bar_.GetButtonStyle(1) & TBBS_DISABLED, TBBS_DISABLED);
  // This paint must come before the colours change, otherwise there would be no kept looks that
  // could be stale.
  const platform::testing::WindowSnapshot before = BarShot(bar_.m_hWnd);
  const int elements[] = {COLOR_BTNSHADOW, COLOR_BTNHIGHLIGHT};
  const COLORREF was[] = {GetSysColor(COLOR_BTNSHADOW), GetSysColor(COLOR_BTNHIGHLIGHT)};
  const COLORREF now[] = {RGB(10, 100, 30), RGB(250, 200, 100)};
  SetSysColors(2, elements, now);
  ::InvalidateRect(bar_.m_hWnd, nullptr, TRUE);
  const platform::testing::WindowSnapshot after = BarShot(bar_.m_hWnd);
  // The colours are put back before the comparisons, because a failing ASSERT leaves the test at
  // once and would hand the changed colours to later tests.
  SetSysColors(2, elements, was);
  int recoloured[2] = {0, 0};
  for (int index = 0; index < bar_.GetCount(); ++index) {
    const RECT r = Item(index);
    for (int y = r.top; y < r.bottom; ++y) {
      for (int x = r.left; x < r.right; ++x) {
        // The expected pixel is the earlier one with the two changed colours exchanged and the
        // rest left alone.
        COLORREF expected = before.At(x, y);
        for (int k = 0; k < 2; ++k) {
          if (expected != was[k]) continue;
          expected = now[k];
          ++recoloured[k];
          // Stops after one exchange, so a new colour that happened to equal the other old one
          // would not be exchanged again.
          break;
        }
        ASSERT_EQ(after.At(x, y), expected) << "button " << index << " at " << x << "," << y;
      }
    }
  }
  // Without these counts the test would also pass on a bar that showed neither colour.
  EXPECT_GT(recoloured[0], 0) << "shadow pixels";
  EXPECT_GT(recoloured[1], 0) << "highlight pixels";
}

TEST_F(ToolBars, IdleUpdateAndClicksGoThroughTheFrame) {
  frame_.OnIdleUpdateCmdUI();
  EXPECT_EQ(bar_.GetButtonStyle(1) & TBBS_DISABLED, TBBS_DISABLED);
  // The update handler only checks the button; the disabled bit comes from the idle pass finding
  // no command handler for id 2.
  EXPECT_EQ(bar_.GetButtonStyle(3), TBBS_CHECKED | TBBS_DISABLED) << "checked, and no command handler";
  EXPECT_EQ(bar_.GetButtonStyle(4), TBBS_BUTTON) << "a command handler enables";
  EXPECT_EQ(bar_.GetButtonStyle(5) & TBBS_DISABLED, TBBS_DISABLED) << "no handler at all";

  // Index 4 is id 3, whose command raises clicks to 1. Index 1 was disabled by the update, so its
  // press is not taken and the count stays at 1.
  for (int index : {4, 1}) {  // enabled, then disabled
    bar_.SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, At(Item(index)));
    bar_.SendMessage(WM_LBUTTONUP, 0, At(Item(index)));
  }
  EXPECT_EQ(frame_.clicks, 1);
  bar_.SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, At(Item(4)));
  // The pressed bit shows between the two messages, and the release clears it even when it falls
  // on another button.
  EXPECT_EQ(bar_.GetButtonStyle(4) & TBBS_PRESSED, TBBS_PRESSED);
  bar_.SendMessage(WM_LBUTTONUP, 0, At(Item(0)));  // released elsewhere: no command
  EXPECT_EQ(bar_.GetButtonStyle(4) & TBBS_PRESSED, 0u);
  EXPECT_EQ(frame_.clicks, 1);
}

TEST_F(ToolBars, TipsAndPromptsComeFromThePromptAndTipString) {
  RECT r = Item(0);
  const POINT import{(r.left + r.right) / 2, (r.top + r.bottom) / 2};
  // The tip is the part of the string after the newline; the part before it is the prompt checked
  // further down.
  EXPECT_EQ(std::string(bar_.GetToolTipText(import)), "Import Flight");
  r = Item(1);
  EXPECT_EQ(std::string(bar_.GetToolTipText(POINT{r.left + 1, r.top + 1})), "") << "no string for id 1";
  // A box in a widened separator gives its id's tip.
  bar_.SetButtonInfo(2, 0, TBBS_SEPARATOR, 80);
  r = Item(2);
  CWnd box;
  // The box fills the separator and has control id 368, which is looked up as a string id in place
  // of the separator's 0.
  ASSERT_TRUE(box.CreateEx(0, "Static", "", WS_CHILD | WS_VISIBLE, r, &bar_, 368));
  EXPECT_EQ(std::string(bar_.GetToolTipText(POINT{r.left + 5, r.top + 5})), "Active Map Layer");

  // Entering button 0 sends its id to the frame as the prompt. Moving on to the separator counts
  // as leaving the buttons, which brings back the idle message.
  bar_.SendMessage(WM_MOUSEMOVE, 0, At(Item(0)));
  EXPECT_EQ(std::string(frame_.GetMessageText()), "Import a flight from a recorder file");
  bar_.SendMessage(WM_MOUSEMOVE, 0, At(Item(2)));
  EXPECT_EQ(std::string(frame_.GetMessageText()), "For Help, press F1");
}

}  // namespace
