// The window base over real windows of the platform layer: wrappers of other windows, placing,
// messages passed up and down, failure reports, and the window lists.
#include "ui/window.h"

#include <gtest/gtest.h>

#include "foundation/string_list.h"
#include "graphics/application.h"
#include "messages/private_messages.h"
#include "platform/testing/message_pump.h"
#include "platform/win/focus.h"
#include "platform/win/window_messages.h"
#include "ui/ui_test_support.h"
#include "ui/window_lists.h"

namespace {

CWnd* Wnd(HWND hwnd) { return CWnd::FromHandle(hwnd); }

}  // namespace

TEST(Window, WrapperActsOnItsTargetAndLeavesIt) {
  Pane pane;
  platform::testing::RecordingWindow child(pane.hwnd(), 12, WS_CHILD | WS_VISIBLE);
  {
    // The wrapper lives only inside this block, so the IsWindow check after it shows that its
    // destructor leaves the wrapped window standing.
    FWindow view(Wnd(child.hwnd()));
    view.SetText("Line");
    EXPECT_EQ(view.Describe(), "12 'Line'");
    view.MoveTo(RECT{5, 6, 25, 16}, FALSE);
    EXPECT_EQ(view.GetId(), 12);
    EXPECT_EQ(view.GetHeight(), 10);
    EXPECT_EQ(view.GetParentWindow()->m_hWnd, pane.hwnd());
    // Deactivate both hides and disables. The visible height is then 0 while the rectangle is
    // kept, so Activate brings back the 10 pixels between top 6 and bottom 16.
    view.Deactivate();
    EXPECT_FALSE(view.IsVisible());
    EXPECT_TRUE(view.IsHiddenAndDisabled());
    EXPECT_EQ(view.GetVisibleHeight(), 0);
    view.Activate();
    EXPECT_TRUE(view.IsEnabled());
    EXPECT_EQ(view.GetVisibleHeight(), 10);
  }
  EXPECT_TRUE(IsWindow(child.hwnd()));
  SetWindowText(child.hwnd(), "");
  EXPECT_EQ(FWindow(Wnd(child.hwnd())).Describe(), "12");
}

TEST(Window, MoveToKeepsThePlaceForUndefinedOrEmptyRectangles) {
  Pane pane;
  FWindow window;
  window.Create("", WS_CHILD, RECT{10, 10, 50, 30}, Wnd(pane.hwnd()), 3, 0);
  // Neither an undefined rectangle nor one with width 40 but height 0 moves the window, and a
  // height of 0 or below is ignored in the same way.
  window.MoveTo(FRect(), FALSE);
  window.MoveTo(RECT{0, 0, 40, 0}, FALSE);
  window.SetHeight(0);
  window.SetHeight(-5);
  EXPECT_EQ(Ltrb(RectInParent(window.m_hWnd)), (std::vector<int>{10, 10, 50, 30}));
  window.SetHeight(35);
  EXPECT_EQ(Ltrb(RectInParent(window.m_hWnd)), (std::vector<int>{10, 10, 50, 45}));
  window.SizeBy(-100, -100);  // stops at the left and top edges: then empty, so not moved
  EXPECT_EQ(Ltrb(RectInParent(window.m_hWnd)), (std::vector<int>{10, 10, 50, 45}));
}

TEST(Window, SizingRebaselinesTheAlignment) {
  Pane pane;
  FWindow window;
  window.Create("", WS_CHILD, RECT{10, 10, 50, 30}, Wnd(pane.hwnd()), 3, 12);
  // Sizing gives 10, 10, 60, 35, and the alignment must start from this. After the resize the
  // window has shifted by 20 and is still 50 by 25, not the 40 by 20 given to Create.
  window.SizeBy(10, 5);
  pane.Resize(220, 100);
  window.SendMessage(WM_APPLY_ALIGNMENT);
  EXPECT_EQ(Ltrb(RectInParent(window.m_hWnd)), (std::vector<int>{30, 10, 80, 35}));
  // The named sides are laid against the rectangle and the size is kept: left is 160 - 50 = 110
  // and top is 90 - 25 = 65.
  window.AlignToRect(FRect(100, 50, 160, 90), kSideRight | kSideBottom);
  EXPECT_EQ(Ltrb(RectInParent(window.m_hWnd)), (std::vector<int>{110, 65, 160, 90}));
  window.MoveToPoint(FPoint(0, 0), kSideLeft | kSideTop);
  EXPECT_EQ(Ltrb(RectInParent(window.m_hWnd)), (std::vector<int>{0, 0, 50, 25}));
  // 10 more each way for the pane moves the window from 0, 0 to 10, 10: MoveToPoint has set a new
  // starting place, and the earlier shift of 20 is not added again.
  pane.Resize(230, 110);
  window.SendMessage(WM_APPLY_ALIGNMENT);
  EXPECT_EQ(Ltrb(RectInParent(window.m_hWnd)), (std::vector<int>{10, 10, 60, 35}));
}

TEST(Window, ApplyAlignmentWithItemIdsSpansThem) {
  Pane pane;
  platform::testing::RecordingWindow a(pane.hwnd(), 21, WS_CHILD);
  platform::testing::RecordingWindow b(pane.hwnd(), 22, WS_CHILD);
  MoveWindow(a.hwnd(), 10, 10, 20, 20, FALSE);
  MoveWindow(b.hwnd(), 50, 40, 30, 10, FALSE);
  FWindow window;
  window.Create("", WS_CHILD, RECT{0, 0, 5, 5}, Wnd(pane.hwnd()), 3, 0);

  window.SendMessage(WM_APPLY_ALIGNMENT, 0, 22);
  EXPECT_EQ(Ltrb(RectInParent(window.m_hWnd)), (std::vector<int>{50, 40, 80, 50}));
  // With two ids it takes the rectangle around both: 10, 10, 30, 30 and 50, 40, 80, 50 give 10,
  // 10, 80, 50.
  window.SendMessage(WM_APPLY_ALIGNMENT, 21, 22);
  EXPECT_EQ(Ltrb(RectInParent(window.m_hWnd)), (std::vector<int>{10, 10, 80, 50}));
  window.SendMessage(WM_APPLY_ALIGNMENT, 99, 98);  // neither exists: stays
  EXPECT_EQ(Ltrb(RectInParent(window.m_hWnd)), (std::vector<int>{10, 10, 80, 50}));
}

TEST(Window, MessagesGoDownToEveryDescendantAndUpToTheParent) {
  Pane pane;
  FWindow outer, inner;
  outer.Create("", WS_CHILD, RECT{0, 0, 100, 50}, Wnd(pane.hwnd()), 3, 0);
  inner.Create("", WS_CHILD, RECT{60, 10, 90, 40}, &outer, 4, 12);
  // Outer grows by 20 and 10. The message sent from the pane must reach inner, a grandchild, which
  // then moves by the same amounts from 60, 10 to 80, 20.
  MoveWindow(outer.m_hWnd, 0, 0, 120, 60, FALSE);
  FWindow(Wnd(pane.hwnd())).SendToDescendants(WM_APPLY_ALIGNMENT);
  EXPECT_EQ(Ltrb(RectInParent(inner.m_hWnd)), (std::vector<int>{80, 20, 110, 50}));

  pane.pane.Clear();
  inner.SendMessage(WM_CHILD_CHANGED, 7, 8);  // posted to outer, which posts it on
  // Each step up is a post of its own, so the queue has to be pumped before the pane has recorded
  // anything.
  platform::testing::ProcessPendingMessages();
  const auto changed = pane.pane.Messages(WM_CHILD_CHANGED, WM_CHILD_CHANGED);
  ASSERT_EQ(changed.size(), 1u);
  EXPECT_TRUE(changed[0].posted);
  EXPECT_EQ(changed[0].wParam, 7u);

  // A query needs its answer at once: sent to inner, it climbs through outer to the pane, and the
  // 77 comes back as the result of SendMessage.
  pane.pane.SetHandler([](HWND, UINT message, WPARAM, LPARAM) -> LRESULT {
    return message == WM_GET_INSTRUMENT_FONTS ? 77 : 0;
  });
  EXPECT_EQ(inner.SendMessage(WM_GET_INSTRUMENT_FONTS), 77);
}

TEST(Window, RedrawIsNotResumedOnAHiddenDisabledWindow) {
  Pane pane;
  // Neither visible nor enabled. WM_SETREDRAW with TRUE makes a hidden window visible in Windows,
  // so resuming must not send it to a window that was deactivated.
  platform::testing::RecordingWindow child(pane.hwnd(), 9, WS_CHILD | WS_DISABLED);
  FWindow view(Wnd(child.hwnd()));
  child.Clear();
  view.ResumeRedraw();
  EXPECT_TRUE(child.Messages(WM_SETREDRAW, WM_SETREDRAW).empty());
  view.Enable();
  view.ResumeRedraw();
  EXPECT_EQ(child.Messages(WM_SETREDRAW, WM_SETREDRAW).size(), 1u);
}

TEST(Window, FailuresAreReported) {
  FApplication app;
  AnswerErrorBoxes();
  Pane pane;
  FWindow window;
  // Without a window SetTimer only answers 0, while SetText reports a logic error; that is why two
  // errors are expected below, not three.
  EXPECT_EQ(window.SetTimer(0, 500), 0u);
  window.SetText("lost");
  ASSERT_EQ(window.Create("Pane", WS_CHILD, RECT{0, 0, 10, 10}, Wnd(pane.hwnd()), 3, 0), 1);
  // A second Create is refused and reported, and the first window stays usable, as the timer after
  // it shows.
  EXPECT_EQ(window.Create("Pane", WS_CHILD, RECT{0, 0, 10, 10}, Wnd(pane.hwnd()), 3, 0), 0);
  EXPECT_EQ(window.SetTimer(998, 500), 998u);
  EXPECT_EQ(app.GetLogicErrors(), 2);
  EXPECT_EQ(ShownBoxTexts(), (std::vector<std::string>{"E0501  Logic error detected at: 'Wnd:SetTxt:E001'",
                                                        "E0501  Logic error detected at: 'Wnd:Crte:E001'"}));
}

TEST(Window, FocusWindowIsTheFocusedOne) {
  Pane pane;
  FWindow a, b;
  a.Create("", WS_CHILD | WS_VISIBLE, RECT{0, 0, 10, 10}, Wnd(pane.hwnd()), 31, 0);
  b.Create("", WS_CHILD | WS_VISIBLE | WS_DISABLED, RECT{0, 20, 10, 30}, Wnd(pane.hwnd()), 32, 0);
  a.Focus();
  b.Focus();  // disabled: the focus stays
  EXPECT_EQ(FFocusWindow().GetId(), 31);
  EXPECT_TRUE(a.HasFocus());
}

TEST(WindowLists, ShowOnlyOneAndFindById) {
  Pane pane;
  FWindow pages[3];
  FWndList list;
  for (int k = 0; k < 3; ++k) {
    pages[k].Create("", WS_CHILD | WS_VISIBLE, RECT{0, 0, 10, 10}, Wnd(pane.hwnd()), 40 + k, 0);
    list.AddWindow(&pages[k]);
  }
  list.ShowOnlyId(42, TRUE);
  EXPECT_EQ(std::vector<bool>({!!pages[0].IsVisible(), !!pages[1].IsVisible(), !!pages[2].IsVisible()}),
            std::vector<bool>({false, false, true}));
  EXPECT_TRUE(pages[2].HasFocus());
  list.ShowOnlyFirst(FALSE);
  EXPECT_EQ(std::vector<bool>({!!pages[0].IsVisible(), !!pages[1].IsVisible(), !!pages[2].IsVisible()}),
            std::vector<bool>({true, false, false}));
  list.ShowOnlyId(99, TRUE);
  EXPECT_FALSE(pages[0].IsVisible());
  EXPECT_EQ(list.FindById(41), &pages[1]);
  EXPECT_EQ(list.FindById(99), nullptr);

  // The cursor starts before the first window, so Next comes before each read. Hidden pages are
  // walked too, and past the end the current id is 0.
  FWndCursor cursor(&list);
  std::vector<int> ids;
  while (cursor.Next()) ids.push_back(cursor.GetCurrentId());
  EXPECT_EQ(ids, (std::vector<int>{40, 41, 42}));
  EXPECT_EQ(cursor.GetCurrentId(), 0);
  EXPECT_TRUE(list.RemoveWindow(&pages[1]));
  EXPECT_EQ(list.FindById(41), nullptr);
  list.RemoveAll();  // not owned: the windows stay
  EXPECT_TRUE(pages[0].IsCreated());
}

TEST(WindowLists, OwningListsDeleteTheirWindows) {
  Pane pane;
  int destroyed = 0;
  struct Counted : FWindow {
    explicit Counted(int* counter) : counter(counter) {}
    ~Counted() override { ++*counter; }
    int* counter;
  };
  {
    FWndOblist owned;
    for (int k = 0; k < 2; ++k) {
      auto* window = new Counted(&destroyed);
      window->Create("", WS_CHILD, RECT{0, 0, 10, 10}, Wnd(pane.hwnd()), 50 + k, 0);
      owned.AddWindow(window);
    }
  }
  EXPECT_EQ(destroyed, 2);

  FWindowList children;
  children.AddWindow(new Counted(&destroyed));
  children.AddWindow(new Counted(&destroyed));
  children.DeleteLast();
  EXPECT_EQ(destroyed, 3);
  EXPECT_EQ(children.GetCount(), 1);
  children.DeleteLast();
  children.DeleteLast();  // empty: nothing
  EXPECT_EQ(destroyed, 4);
}

TEST(WindowLists, MatchVisibilityFollowsTheContainersWindowOfTheSameId) {
  Pane pane;
  struct Container : FWindow {
    FWindowList* GetChildList() override { return &children; }
    FWindowList children;
  } container;
  FWindow shown, hidden, mine;
  shown.Create("", WS_CHILD | WS_VISIBLE, RECT{0, 0, 10, 10}, Wnd(pane.hwnd()), 61, 0);
  hidden.Create("", WS_CHILD, RECT{0, 0, 10, 10}, Wnd(pane.hwnd()), 62, 0);
  // These are local windows, so the list must not delete them when the container goes.
  container.children.AddWindow(&shown);
  container.children.AddWindow(&hidden);
  // A parent other than the pane, so id 61 can be used twice; only the id links mine to shown.
  mine.Create("", WS_CHILD, RECT{0, 0, 10, 10}, Wnd(pane.top.hwnd()), 61, 0);
  mine.MatchVisibility(&container, 0);
  EXPECT_TRUE(mine.IsVisible());
  FWindow other;
  other.Create("", WS_CHILD | WS_VISIBLE, RECT{0, 0, 10, 10}, Wnd(pane.top.hwnd()), 62, 0);
  other.MatchVisibility(&container, 0);
  EXPECT_FALSE(other.IsVisible());
  // Without a container there is nothing to match, and the call just has to return.
  other.MatchVisibility(nullptr, 0);
}
