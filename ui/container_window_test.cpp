// Containers, collapsible sections and scroll windows over real windows: stacking and fitting,
// children that are not the container's own, the open/close button's clicks and the scroll
// steps with their snapping.
#include "ui/container_window.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "foundation/string_list.h"
#include "graphics/application.h"
#include "platform/testing/message_pump.h"
#include "platform/win/control_messages.h"
#include "ui/clam_window.h"
#include "ui/ui_test_support.h"
#include "ui/vscroll_window.h"

namespace {

CWnd* Wnd(HWND hwnd) { return CWnd::FromHandle(hwnd); }

// Children of the given heights made in the parent, 100 wide, each with its height as text.
std::vector<std::unique_ptr<FWindow>> MakeChildren(CWnd* parent, const std::vector<int>& heights) {
  // The vector owns the windows, while the container under test keeps bare pointers; ids run 200,
  // 201, 202 in the order of the heights.
  std::vector<std::unique_ptr<FWindow>> children;
  int id = 200;
  for (int height : heights) {
    children.push_back(std::make_unique<FWindow>());
    children.back()->Create(CString(std::to_string(height).c_str()), WS_CHILD | WS_VISIBLE, RECT{0, 0, 100, height},
                            parent, static_cast<UINT>(id++), 0);
  }
  return children;
}

int TopOf(const FWindow& window) { return window.GetRectInParent().top; }

TEST(ContainerWindow, StacksChildrenAndFitsItsHeightToTheVisibleOnes) {
  FApplication app;
  AnswerErrorBoxes();
  Pane pane(300, 300);
  FContainerWindow container;
  ASSERT_TRUE(container.Create("", WS_CHILD | WS_VISIBLE, RECT{0, 0, 150, 10}, Wnd(pane.hwnd()), 5, 0));
  auto children = MakeChildren(&container, {20, 30, 40});
  for (auto& child : children) container.AddVertical(child.get());
  EXPECT_EQ(TopOf(*children[0]), 0);
  EXPECT_EQ(TopOf(*children[1]), 20);
  EXPECT_EQ(TopOf(*children[2]), 50);
  EXPECT_EQ(container.GetClientHeight(), 90);
  children[2]->Hide();
  container.FitToContents();
  // The visible height drops to 20 + 30 = 50, while the total still counts the hidden 40.
  EXPECT_EQ(container.GetClientHeight(), 50);
  EXPECT_EQ(container.GetTotalHeight(), 90);
  FStringList lines;
  container.GetLayoutLines(lines);
  // The hidden child gives no line, and the first line is the text that MakeChildren set from the
  // height.
  EXPECT_EQ(lines.GetCount(), 2);
  EXPECT_EQ(lines.GetHead(), "20");

  // Its parent is the pane, so AddVertical reports the error and leaves the list at three.
  FWindow stranger;
  ASSERT_TRUE(stranger.Create("", WS_CHILD | WS_VISIBLE, RECT{0, 0, 10, 10}, Wnd(pane.hwnd()), 9, 0));
  container.AddVertical(&stranger);
  EXPECT_EQ(container.GetChildCount(), 3);
  EXPECT_EQ(ShownBoxTexts(), (std::vector<std::string>{"E0501  Logic error detected at: 'CntnrWnd:AddVert:E001'"}));

  auto* owned = new FWindow;  // DeleteLast deletes it; the others outlive the container's list
  owned->Create("", WS_CHILD | WS_VISIBLE, RECT{0, 0, 100, 10}, &container, 300, 0);
  container.AddVertical(owned);
  // The handle is kept beforehand, because the object is gone after DeleteLast and can't be asked.
  const HWND ownedWindow = owned->m_hWnd;
  container.DeleteLast();
  EXPECT_FALSE(IsWindow(ownedWindow));
  EXPECT_EQ(container.GetChildCount(), 3);
  EXPECT_EQ(container.FindChildById(201), children[1].get());
}

TEST(ClamWindow, EachClickHidesOneMoreFromTheBottomUntilAllAreShownAgain) {
  FApplication app;
  Pane pane(300, 300);
  FClamWindow clam;
  ASSERT_EQ(clam.Create(70, Wnd(pane.hwnd()), RECT{0, 0, 150, 100}), 1);
  EXPECT_EQ(clam.GetStyle(), 0x52800000u);
  EXPECT_EQ(clam.GetHeight(), 17);
  auto children = MakeChildren(&clam.GetContent(), {20, 20, 20});
  for (auto& child : children) clam.GetContent().AddVertical(child.get());
  clam.FitToContents();
  // Three children of 20 give 60, and 15 remains for the button strip: the 17 of the empty clam
  // less a border of 1 at top and bottom.
  EXPECT_EQ(clam.GetClientHeight(), 60 + 15);
  const FRect button = FWindow(&clam.GetButton()).GetRectInParent();
  EXPECT_EQ(button.bottom, clam.GetClientHeight()) << "the strip stays at the bottom";

  auto visible = [&] {
    std::vector<bool> shown;
    for (auto& child : children) shown.push_back(child->IsVisible());
    return shown;
  };
  // One row per click: the third child goes first, then the second, then the first, and the fourth
  // click brings all back.
  const std::vector<std::vector<bool>> expected{{true, true, false}, {true, false, false}, {false, false, false},
                                                {true, true, true}};
  // Icon 10225 appears after the third click, when no child is visible.
  const std::vector<UINT> icons{10224, 10224, 10225, 10224};
  for (std::size_t click = 0; click < expected.size(); ++click) {
    // Emptied before the click so that exactly one message per click can be demanded.
    pane.pane.Clear();
    clam.GetButton().SendMessage(BM_CLICK);
    // The layout message is posted, not sent, so it reaches the pane once the queue is run.
    platform::testing::ProcessPendingMessages();
    EXPECT_EQ(visible(), expected[click]) << "click " << click + 1;
    EXPECT_EQ(clam.GetButton().GetIconId(), icons[click]) << "click " << click + 1;
    const auto posted = pane.pane.Messages(WM_LAYOUT_CHANGED, WM_LAYOUT_CHANGED);
    ASSERT_EQ(posted.size(), 1u);
    EXPECT_TRUE(posted[0].posted);
    EXPECT_EQ(posted[0].wParam, 70u);
  }
  EXPECT_EQ(clam.GetClientHeight(), 60 + 15);
}

TEST(VScrollWindow, FitsWithoutButtonsOrScrollsBy37SnappingWithinTheFrame) {
  FApplication app;
  Pane pane(300, 600);
  struct Case {
    int last;  // the fourth child's height: the content is 300 + last - 100 taller than the view
    std::vector<int> down;
    std::vector<int> up;
  };
  // The view is 100 high, so content of 400 scrolls to -300 and content of 398 to -298. Steps are
  // 37: -296 leaves 4 and stays, then -333 is held at -300. In the second case -296 would leave 2,
  // so that step lands on -298 at once. Going up, -4 stays but -2 becomes 0.
  const std::vector<Case> cases{
      {100, {-37, -74, -111, -148, -185, -222, -259, -296, -300}, {-263, -226, -189, -152, -115, -78, -41, -4, 0}},
      {98, {-37, -74, -111, -148, -185, -222, -259, -298}, {-261, -224, -187, -150, -113, -76, -39, 0}}};
  for (const Case& c : cases) {
    FVScrollWindow scroll;
    ASSERT_EQ(scroll.Create(80, Wnd(pane.hwnd()), RECT{0, 0, 150, 100}), 1);
    auto children = MakeChildren(&scroll.GetContent(), {100, 100, 100, c.last});
    for (auto& child : children) scroll.GetContent().AddVertical(child.get());

    // The whole content of 400 or 398 fits in 1000, so no buttons are needed.
    scroll.FitToArea(FRect(0, 0, 150, 1000));
    EXPECT_EQ(scroll.GetOffset(), 0);
    EXPECT_FALSE(scroll.GetUpButton().IsWindowVisible());
    EXPECT_FALSE(FWindow(&scroll.GetDownButton()).IsVisible());

    // Of the 117 pixels the content keeps 100, which forces scrolling; at offset 0 the only way to
    // go is down.
    scroll.FitToArea(FRect(0, 0, 150, 117));
    EXPECT_EQ(scroll.GetHeight(), 117);
    EXPECT_EQ(scroll.GetContent().GetHeight(), 100);
    EXPECT_TRUE(FWindow(&scroll.GetDownButton()).IsVisible());
    EXPECT_FALSE(scroll.GetUpButton().IsWindowEnabled());
    EXPECT_TRUE(scroll.GetDownButton().IsWindowEnabled());
    std::vector<int> offsets;
    for (std::size_t i = 0; i < c.down.size(); ++i) {
      scroll.ScrollDown();
      offsets.push_back(scroll.GetOffset());
    }
    EXPECT_EQ(offsets, c.down) << c.last;
    EXPECT_FALSE(scroll.GetDownButton().IsWindowEnabled());
    EXPECT_EQ(TopOf(*children[0]), c.down.back());
    // The fourth child starts 300 below the first, so it ends at 0 for an offset of -300 and at 2
    // for -298.
    EXPECT_EQ(TopOf(*children[3]), c.down.back() + 300) << "restacked below the others";
    offsets.clear();
    for (std::size_t i = 0; i < c.up.size(); ++i) {
      // Up goes through the button's click, where down called the method directly.
      scroll.GetUpButton().SendMessage(BM_CLICK);
      offsets.push_back(scroll.GetOffset());
    }
    EXPECT_EQ(offsets, c.up) << c.last;
    EXPECT_FALSE(scroll.GetUpButton().IsWindowEnabled()) << "at 0";
  }

  // With no children there is nothing to show: fitting hides the window and scrolling leaves the
  // offset at 0.
  FVScrollWindow empty;
  ASSERT_EQ(empty.Create(81, Wnd(pane.hwnd()), RECT{0, 0, 150, 100}), 1);
  empty.FitToArea(FRect(0, 0, 150, 117));
  EXPECT_FALSE(empty.IsVisible());
  empty.ScrollDown();
  EXPECT_EQ(empty.GetOffset(), 0);
}

}  // namespace
