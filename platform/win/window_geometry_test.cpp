/*
 * Creates windows through RecordingWindow, moves, stacks, shows, restyles and destroys them with
 * Win32 calls, and compares the outcome with rectangles worked out by hand, with recorded messages
 * and with the Qt widgets behind the handles. The expected numbers rest on fixed edges: frame 4,
 * caption 19, plain border 1, client edge 2, scroll bar 17. WidgetOf and WindowOfWidget lead from
 * one side to the other. Messages pile up in a RecordingWindow from its creation on, so a test
 * that measures one step calls Clear just before it.
 */
#include <QApplication>
#include <QPointer>
#include <QWidget>

#include <gtest/gtest.h>

#include "platform/testing/message_pump.h"
#include "platform/testing/recording_window.h"
#include "platform/testing/worker_thread.h"
#include "platform/win/message_queue.h"
#include "platform/win/system_metrics.h"
#include "platform/win/window.h"

// Stands at global scope beside RECT so that the templates behind EXPECT_EQ find it by
// argument-dependent lookup; inside the unnamed namespace below they would not.
static bool operator==(const RECT& a, const RECT& b) {
  return a.left == b.left && a.top == b.top && a.right == b.right && a.bottom == b.bottom;
}

namespace {

using platform::testing::ProcessPendingMessages;
using platform::testing::RecordingWindow;

RECT WindowRect(HWND hwnd) {
  // If the call fails and leaves the rectangle alone, the four -1s show up in the comparison,
  // since no test expects them.
  RECT r{-1, -1, -1, -1};
  GetWindowRect(hwnd, &r);
  return r;
}

RECT ClientRect(HWND hwnd) {
  RECT r{-1, -1, -1, -1};
  GetClientRect(hwnd, &r);
  return r;
}

POINT ToScreen(HWND hwnd, POINT p) {
  ClientToScreen(hwnd, &p);
  return p;
}

TEST(WindowGeometry, RectanglesAndConversionsFollowTheNonClientEdges) {
  // Frame 4 and caption 19 around an overlapped window; a child's border is 1.
  RecordingWindow top(nullptr, 0, WS_OVERLAPPEDWINDOW);
  // MoveWindow takes a width and a height, so the right edge is 100 + 400 = 500 and the bottom 50
  // + 300 = 350.
  MoveWindow(top.hwnd(), 100, 50, 400, 300, FALSE);
  RecordingWindow child(top.hwnd(), 7, WS_CHILD | WS_BORDER);
  MoveWindow(child.hwnd(), 10, 20, 100, 50, FALSE);

  EXPECT_EQ(WindowRect(top.hwnd()), (RECT{100, 50, 500, 350}));
  // The frame counts on both sides, the caption once: 400 - 2 * 4 = 392 and 300 - 2 * 4 - 19 =
  // 273.
  EXPECT_EQ(ClientRect(top.hwnd()), (RECT{0, 0, 392, 273}));
  POINT origin = ToScreen(top.hwnd(), POINT{0, 0});
  // The client area starts inside the frame and below the caption: 100 + 4 across, 50 + 4 + 19
  // down.
  EXPECT_EQ(origin.x, 104);
  EXPECT_EQ(origin.y, 73);

  // A child is placed from its parent's client origin, not its outer corner: 104 + 10 = 114 and 73
  // + 20 = 93.
  EXPECT_EQ(WindowRect(child.hwnd()), (RECT{114, 93, 214, 143}));
  EXPECT_EQ(ClientRect(child.hwnd()), (RECT{0, 0, 98, 48}));
  POINT p = ToScreen(child.hwnd(), POINT{5, 6});
  // The child's own border comes on top of its position: 114 + 1 + 5 = 120 and 93 + 1 + 6 = 100.
  EXPECT_EQ(p.x, 120);
  EXPECT_EQ(p.y, 100);
  ScreenToClient(child.hwnd(), &p);
  EXPECT_EQ(p.x, 5);
  EXPECT_EQ(p.y, 6);
  POINT inParent{0, 0};
  MapWindowPoints(child.hwnd(), top.hwnd(), &inParent, 1);
  // Between two windows the screen position drops out, leaving the child's offset plus its border:
  // 10 + 1 and 20 + 1.
  EXPECT_EQ(inParent.x, 11);
  EXPECT_EQ(inParent.y, 21);

  // The widgets: the desktop draws the top-level frame, so the widget is the inside; a child's
  // widget covers its whole window rectangle, at its place in the parent's client area.
  QWidget* topWidget = platform::WidgetOf(top.hwnd());
  QWidget* childWidget = platform::WidgetOf(child.hwnd());
  // Stops the test here, since the lines below dereference both pointers.
  ASSERT_TRUE(topWidget && childWidget);
  EXPECT_EQ(topWidget->geometry(), QRect(104, 73, 392, 273));
  EXPECT_EQ(childWidget->parentWidget(), topWidget);
  EXPECT_EQ(childWidget->geometry(), QRect(10, 20, 100, 50));
  EXPECT_EQ(platform::WindowOfWidget(childWidget), child.hwnd());

  // A popup without caption holds its own border and scroll bar; its children sit inside them.
  RecordingWindow popup(nullptr, 0, WS_POPUP | WS_BORDER | WS_VSCROLL);
  MoveWindow(popup.hwnd(), 0, 0, 200, 100, FALSE);
  RecordingWindow inner(popup.hwnd(), 1, WS_CHILD);
  MoveWindow(inner.hwnd(), 0, 0, 10, 10, FALSE);
  // The border takes 2 from each dimension and the vertical bar 17 more from the width, which
  // leaves 181 by 98.
  EXPECT_EQ(ClientRect(popup.hwnd()), (RECT{0, 0, 200 - 2 - 17, 98}));
  EXPECT_EQ(platform::WidgetOf(popup.hwnd())->geometry(), QRect(0, 0, 200, 100));
  // Client position (0, 0) becomes (1, 1) because the popup's widget includes the border that the
  // client area leaves out.
  EXPECT_EQ(platform::WidgetOf(inner.hwnd())->geometry(), QRect(1, 1, 10, 10));

  // A client area never goes negative.
  MoveWindow(child.hwnd(), 0, 0, 1, 1, FALSE);
  // The border alone would make each side 1 - 2 = -1; the result stops at zero.
  EXPECT_EQ(ClientRect(child.hwnd()), (RECT{0, 0, 0, 0}));

  RECT adjusted{0, 0, 100, 100};
  AdjustWindowRectEx(&adjusted, WS_OVERLAPPEDWINDOW, FALSE, WS_EX_CLIENTEDGE);
  // Each side grows by frame 4 plus client edge 2, and the top by the caption as well: 4 + 2 + 19
  // = 25.
  EXPECT_EQ(adjusted, (RECT{-6, -25, 106, 106}));
}

TEST(WindowGeometry, SetWindowPosChangesOnlyWhatItIsAskedAndReportsWhatChanged) {
  struct Case {
    const char* name;
    UINT flags;
    RECT expected;
    std::vector<UINT> messages;  // after WM_WINDOWPOSCHANGING
  };
  // Every case starts from (10, 20)-(110, 70) and asks for position (30, 40) and size 50 by 60.
  // Without SWP_NOSIZE and SWP_NOMOVE that gives 30 + 50 = 80 and 40 + 60 = 100; a flag keeps the
  // old size or the old corner instead. WM_WINDOWPOSCHANGED is expected even when neither changes.
  const std::vector<Case> cases = {
      {"move and size", SWP_NOZORDER, RECT{30, 40, 80, 100}, {WM_WINDOWPOSCHANGED, WM_SIZE, WM_MOVE}},
      {"no size", SWP_NOZORDER | SWP_NOSIZE, RECT{30, 40, 130, 90}, {WM_WINDOWPOSCHANGED, WM_MOVE}},
      {"no move", SWP_NOZORDER | SWP_NOMOVE, RECT{10, 20, 60, 80}, {WM_WINDOWPOSCHANGED, WM_SIZE}},
      {"neither", SWP_NOZORDER | SWP_NOMOVE | SWP_NOSIZE, RECT{10, 20, 110, 70}, {WM_WINDOWPOSCHANGED}},
  };
  for (const Case& c : cases) {
    RecordingWindow parent;
    RecordingWindow child(parent.hwnd(), 1, WS_CHILD);
    MoveWindow(child.hwnd(), 10, 20, 100, 50, FALSE);
    // Drops the messages of creation and of the first move, which would otherwise be counted
    // below.
    child.Clear();
    EXPECT_TRUE(SetWindowPos(child.hwnd(), nullptr, 30, 40, 50, 60, c.flags)) << c.name;
    RECT r = WindowRect(child.hwnd());
    // A RECT is laid out as two POINTs, so both corners are converted in one call; the null source
    // window stands for the screen.
    MapWindowPoints(nullptr, parent.hwnd(), reinterpret_cast<POINT*>(&r), 2);
    EXPECT_EQ(r, c.expected) << c.name;
    std::vector<UINT> seen;
    for (const auto& m : child.Messages()) {
      // Keeps just the three messages under test, so that others sent on the way do not upset the
      // comparison of the order.
      if (m.message == WM_WINDOWPOSCHANGED || m.message == WM_SIZE || m.message == WM_MOVE) seen.push_back(m.message);
    }
    EXPECT_EQ(seen, c.messages) << c.name;
  }

  // WM_SIZE carries the client size, WM_MOVE the client area's place in the parent.
  RecordingWindow parent;
  RecordingWindow child(parent.hwnd(), 1, WS_CHILD | WS_BORDER);
  child.Clear();
  MoveWindow(child.hwnd(), 5, 6, 50, 40, TRUE);
  auto size = child.Messages(WM_SIZE, WM_SIZE);
  auto move = child.Messages(WM_MOVE, WM_MOVE);
  ASSERT_EQ(size.size(), 1u);
  ASSERT_EQ(move.size(), 1u);
  // The border is taken off both sides: 50 - 2 = 48 and 40 - 2 = 38.
  EXPECT_EQ(size[0].lParam, MAKELPARAM(48, 38));
  // The client area begins one border inside the window: 5 + 1 and 6 + 1.
  EXPECT_EQ(move[0].lParam, MAKELPARAM(6, 7));

  // The window may change the request while it is being made.
  child.SetHandler([](HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) -> LRESULT {
    // lParam points at the live request, so writing to it replaces the width of 10 asked for
    // below.
    if (message == WM_WINDOWPOSCHANGING) reinterpret_cast<WINDOWPOS*>(lParam)->cx = 77;
    return DefWindowProc(hwnd, message, wParam, lParam);
  });
  SetWindowPos(child.hwnd(), nullptr, 0, 0, 10, 10, SWP_NOZORDER | SWP_NOMOVE);
  EXPECT_EQ(WindowRect(child.hwnd()).right - WindowRect(child.hwnd()).left, 77);
}

TEST(WindowGeometry, CreationSizesAndShowsAfterCreate) {
  RecordingWindow parent;
  RecordingWindow child(parent.hwnd(), 3, WS_CHILD | WS_VISIBLE);
  std::vector<UINT> order;
  for (const auto& m : child.Messages()) order.push_back(m.message);
  // The list is compared whole: size and position are reported once WM_CREATE is over, and
  // WM_SHOWWINDOW comes last.
  EXPECT_EQ(order, (std::vector<UINT>{WM_NCCREATE, WM_CREATE, WM_SIZE, WM_MOVE, WM_SHOWWINDOW}));
  EXPECT_TRUE(GetWindowLong(child.hwnd(), GWL_STYLE) & WS_VISIBLE);
}

TEST(WindowGeometry, ZOrderIsCreationOrderUntilMovedAndQtStacksTheSame) {
  RecordingWindow parent(nullptr, 0, WS_POPUP);
  RecordingWindow a(parent.hwnd(), 1, WS_CHILD | WS_VISIBLE);
  RecordingWindow b(parent.hwnd(), 2, WS_CHILD | WS_VISIBLE);
  RecordingWindow c(parent.hwnd(), 3, WS_CHILD | WS_VISIBLE);
  for (RecordingWindow* w : {&a, &b, &c}) MoveWindow(w->hwnd(), 0, 0, 50, 50, FALSE);
  // Walks the siblings from the top of the stack downwards and collects their ids.
  auto order = [&] {
    std::vector<int> ids;
    for (HWND h = GetWindow(parent.hwnd(), GW_CHILD); h; h = GetWindow(h, GW_HWNDNEXT)) ids.push_back(GetDlgCtrlID(h));
    return ids;
  };
  // The point (25, 25) lies inside all three 50 by 50 children, so Qt's answer is whichever widget
  // it stacks highest.
  auto topmost = [&] { return platform::WindowOfWidget(platform::WidgetOf(parent.hwnd())->childAt(25, 25)); };

  EXPECT_EQ(order(), (std::vector<int>{1, 2, 3}));
  // The first child created stays on top; later ones go beneath it.
  EXPECT_EQ(topmost(), a.hwnd());
  EXPECT_EQ(GetTopWindow(parent.hwnd()), a.hwnd());
  EXPECT_EQ(GetWindow(b.hwnd(), GW_HWNDPREV), a.hwnd());
  EXPECT_EQ(GetWindow(b.hwnd(), GW_HWNDLAST), c.hwnd());

  // With both flags set, the four zeros passed below are ignored.
  constexpr UINT kKeep = SWP_NOMOVE | SWP_NOSIZE;
  SetWindowPos(c.hwnd(), a.hwnd(), 0, 0, 0, 0, kKeep);  // directly behind a
  EXPECT_EQ(order(), (std::vector<int>{1, 3, 2}));
  SetWindowPos(b.hwnd(), HWND_TOP, 0, 0, 0, 0, kKeep);
  EXPECT_EQ(order(), (std::vector<int>{2, 1, 3}));
  EXPECT_EQ(topmost(), b.hwnd());
  SetWindowPos(b.hwnd(), HWND_BOTTOM, 0, 0, 0, 0, kKeep);
  EXPECT_EQ(order(), (std::vector<int>{1, 3, 2}));
  EXPECT_EQ(topmost(), a.hwnd());
  // SWP_NOZORDER wins over HWND_BOTTOM, so the order stays as it was.
  SetWindowPos(a.hwnd(), HWND_BOTTOM, 0, 0, 0, 0, kKeep | SWP_NOZORDER);
  EXPECT_EQ(order(), (std::vector<int>{1, 3, 2}));
}

TEST(WindowGeometry, EnumChildWindowsWalksEveryDescendantInOrderAndStops) {
  RecordingWindow parent;
  RecordingWindow a(parent.hwnd(), 1, WS_CHILD);
  RecordingWindow b(parent.hwnd(), 2, WS_CHILD);
  RecordingWindow a1(a.hwnd(), 11, WS_CHILD);
  RecordingWindow a2(a.hwnd(), 12, WS_CHILD);
  RecordingWindow a11(a1.hwnd(), 111, WS_CHILD);
  struct Walk {
    std::vector<int> ids;
    // No window here has id 0, so the default lets a walk run to its end.
    int stopAt = 0;
  };
  // Captures nothing, so it converts to a plain callback pointer; its state travels through lParam
  // instead.
  auto visit = [](HWND hwnd, LPARAM lParam) -> BOOL {
    auto* walk = reinterpret_cast<Walk*>(lParam);
    walk->ids.push_back(GetDlgCtrlID(hwnd));
    return GetDlgCtrlID(hwnd) != walk->stopAt;
  };
  Walk all;
  EXPECT_TRUE(EnumChildWindows(parent.hwnd(), visit, reinterpret_cast<LPARAM>(&all)));
  // Each window comes before its own children, and a whole subtree before the next sibling.
  EXPECT_EQ(all.ids, (std::vector<int>{1, 11, 111, 12, 2}));
  Walk stopped;
  stopped.stopAt = 111;
  // The stop comes two levels below a's siblings, yet it ends the entire walk: neither 12 nor 2 is
  // visited.
  EXPECT_FALSE(EnumChildWindows(parent.hwnd(), visit, reinterpret_cast<LPARAM>(&stopped)));
  EXPECT_EQ(stopped.ids, (std::vector<int>{1, 11, 111}));
  Walk none;
  EXPECT_TRUE(EnumChildWindows(a2.hwnd(), visit, reinterpret_cast<LPARAM>(&none)));
  EXPECT_TRUE(none.ids.empty());
}

TEST(WindowGeometry, VisibleAndEnabledStatesReachTheWidgetAndTellTheWindow) {
  RecordingWindow parent(nullptr, 0, WS_POPUP);
  RecordingWindow child(parent.hwnd(), 1, WS_CHILD);
  QWidget* widget = platform::WidgetOf(child.hwnd());
  child.Clear();

  EXPECT_FALSE(ShowWindow(child.hwnd(), SW_SHOW));  // was hidden
  // The return value tells of the child's own earlier state, so it is true although the hidden
  // parent keeps the child off the screen.
  EXPECT_TRUE(ShowWindow(child.hwnd(), SW_SHOW));
  EXPECT_EQ(child.Numbers(WM_SHOWWINDOW, WM_SHOWWINDOW).size(), 1u);  // only on a change
  EXPECT_FALSE(IsWindowVisible(child.hwnd()));  // the parent is hidden
  EXPECT_FALSE(widget->isVisible());
  ShowWindow(parent.hwnd(), SW_SHOW);
  EXPECT_TRUE(IsWindowVisible(child.hwnd()));
  EXPECT_TRUE(widget->isVisible());
  EXPECT_TRUE(ShowWindow(child.hwnd(), SW_HIDE));
  EXPECT_FALSE(widget->isVisible());
  EXPECT_FALSE(GetWindowLong(child.hwnd(), GWL_STYLE) & WS_VISIBLE);

  EXPECT_FALSE(EnableWindow(child.hwnd(), FALSE));  // was enabled
  // Returns whether the window was disabled before the call, the reverse of what ShowWindow
  // reports.
  EXPECT_TRUE(EnableWindow(child.hwnd(), FALSE));
  EXPECT_FALSE(IsWindowEnabled(child.hwnd()));
  EXPECT_FALSE(widget->isEnabled());
  EXPECT_TRUE(EnableWindow(child.hwnd(), TRUE));
  EXPECT_TRUE(widget->isEnabled());
  auto enables = child.Messages(WM_ENABLE, WM_ENABLE);
  // Three calls made two changes; disabling a disabled window sends nothing.
  ASSERT_EQ(enables.size(), 2u);
  EXPECT_EQ(enables[0].wParam, 0u);
  EXPECT_EQ(enables[1].wParam, 1u);
}

TEST(WindowGeometry, StyleChangesTakeEffectAtOnce) {
  RecordingWindow parent;
  RecordingWindow child(parent.hwnd(), 1, WS_CHILD | WS_VISIBLE);
  MoveWindow(child.hwnd(), 0, 0, 100, 80, FALSE);
  child.Clear();
  // The new bits are added to the current style, since the call replaces the whole word and would
  // otherwise drop WS_CHILD and WS_VISIBLE.
  SetWindowLong(child.hwnd(), GWL_STYLE, GetWindowLong(child.hwnd(), GWL_STYLE) | WS_VSCROLL | WS_DISABLED);
  EXPECT_EQ(ClientRect(child.hwnd()), (RECT{0, 0, 100 - GetSystemMetrics(SM_CXVSCROLL), 80}));
  EXPECT_FALSE(platform::WidgetOf(child.hwnd())->isEnabled());
  EXPECT_EQ(child.Numbers(WM_STYLECHANGING, WM_STYLECHANGED), (std::vector<UINT>{WM_STYLECHANGING, WM_STYLECHANGED}));
}

TEST(WindowGeometry, DestroyingTakesTheWidgetAndTheOwnedWindows) {
  // Lives on the heap so that it can be destroyed ahead of the two windows that depend on it.
  auto* owner = new RecordingWindow;
  RecordingWindow owned(owner->hwnd(), 0, WS_POPUP);
  RecordingWindow child(owner->hwnd(), 1, WS_CHILD);
  HWND ownedHandle = owned.hwnd();
  // QPointer turns null once the widget is deleted, which makes the deletion visible to the test.
  QPointer<QWidget> widget = platform::WidgetOf(owner->hwnd());
  ASSERT_TRUE(widget);
  EXPECT_EQ(GetWindow(owned.hwnd(), GW_OWNER), owner->hwnd());
  delete owner;
  EXPECT_FALSE(IsWindow(ownedHandle));
  EXPECT_FALSE(IsWindow(child.hwnd()));
  EXPECT_EQ(platform::WindowOfWidget(widget), nullptr);
  // Qt holds deferred deletions back until an event loop runs; none does here, so they are
  // dispatched by hand.
  QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  EXPECT_FALSE(widget);
}

TEST(WindowGeometry, ATopLevelWindowFollowsTheDesktop) {
  RecordingWindow top(nullptr, 0, WS_OVERLAPPEDWINDOW | WS_VISIBLE);
  MoveWindow(top.hwnd(), 10, 10, 300, 200, FALSE);
  top.Clear();
  platform::WidgetOf(top.hwnd())->setGeometry(QRect(50, 60, 200, 100));  // as the desktop would
  // The widget is the inside, so the frame is added around it: 50 - 4 = 46, 60 - 23 = 37, 250 + 4
  // = 254 and 160 + 4 = 164.
  EXPECT_EQ(WindowRect(top.hwnd()), (RECT{46, 37, 254, 164}));
  EXPECT_EQ(ClientRect(top.hwnd()), (RECT{0, 0, 200, 100}));
  EXPECT_FALSE(top.Numbers(WM_SIZE, WM_SIZE).empty());

  // The desktop's close box asks the window, which closes by default.
  platform::WidgetOf(top.hwnd())->close();
  // Closing the widget does not destroy the window on the spot; that happens when the pending
  // messages are processed.
  EXPECT_TRUE(IsWindow(top.hwnd()));
  ProcessPendingMessages();
  EXPECT_FALSE(IsWindow(top.hwnd()));
}

TEST(WindowGeometry, WindowsOfOtherThreadsHaveGeometryWithoutAWidget) {
  HWND hwnd = nullptr;
  // Written by the worker through a reference, and read only after Join.
  RECT client{};
  platform::testing::WorkerThread worker([&] {
    RecordingWindow w(nullptr, 0, WS_POPUP | WS_BORDER);
    hwnd = w.hwnd();
    MoveWindow(hwnd, 0, 0, 40, 30, FALSE);
    // Measured while w is alive, because the window goes when the lambda returns.
    GetClientRect(hwnd, &client);
    EXPECT_EQ(platform::WidgetOf(hwnd), nullptr);
  });
  worker.Join();
  EXPECT_EQ(client, (RECT{0, 0, 38, 28}));
}

}  // namespace
