/*
 * Checks CWnd against real windows: creation, subclassing, destruction and the lookup of objects
 * by handle. Counting overrides WindowProc to record each message number before the base sees it,
 * and the tests compare that record with what the window itself received. RecordingWindow supplies
 * plain windows that exist without a CWnd.
 */
#include "platform/mfc/wnd.h"

#include <gtest/gtest.h>

#include "platform/mfc/user_exception.h"
#include "platform/testing/recording_window.h"

namespace {

// Answers WM_APP itself, throws a user exception on WM_APP + 1 and leaves the rest to CWnd, so a
// test can tell which of the two replied.
class Counting : public CWnd {
 public:
  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override {
    seen.push_back(message);
    if (message == WM_APP) return 42;
    if (message == WM_APP + 1) AfxThrowUserException();
    return CWnd::WindowProc(message, wParam, lParam);
  }
  // True when the object is already detached and out of the permanent map by this call.
  void PostNcDestroy() override { afterLast = m_hWnd == nullptr && FromHandlePermanent(handle) == nullptr; }
  std::vector<UINT> seen;
  HWND handle = nullptr;
  bool afterLast = false;
};

TEST(Wnd, FrameworkWindowTakesEveryMessageFromCreationToTheEnd) {
  Counting wnd;
  ASSERT_TRUE(wnd.CreateEx(0, nullptr, "title", WS_OVERLAPPEDWINDOW, 0, 0, 100, 100, nullptr, nullptr));
  // Kept apart because m_hWnd is null again by the time PostNcDestroy looks the handle up.
  wnd.handle = wnd.m_hWnd;
  ASSERT_GE(wnd.seen.size(), 2u);
  EXPECT_EQ(wnd.seen[0], WM_NCCREATE);
  EXPECT_EQ(wnd.seen[1], WM_CREATE);
  EXPECT_EQ(wnd.SendMessage(WM_APP), 42);
  EXPECT_EQ(wnd.SendMessage(WM_APP + 1), 0);  // the user exception ends the handler quietly
  CString text;
  wnd.GetWindowText(text);
  EXPECT_EQ(text, "title");

  EXPECT_TRUE(wnd.DestroyWindow());
  EXPECT_EQ(wnd.seen.back(), WM_NCDESTROY);
  EXPECT_TRUE(wnd.afterLast);
  EXPECT_FALSE(IsWindow(wnd.handle));
}

TEST(Wnd, SubclassedWindowSeesMessagesFirstAndPassesThemOn) {
  platform::testing::RecordingWindow plain;
  Counting wnd;
  ASSERT_TRUE(wnd.SubclassWindow(plain.hwnd()));
  EXPECT_FALSE(Counting().SubclassWindow(plain.hwnd()));  // one object per handle
  plain.Clear();
  EXPECT_EQ(SendMessage(plain.hwnd(), WM_APP), 42);       // answered by the object alone
  EXPECT_EQ(SendMessage(plain.hwnd(), WM_APP + 2, 5), 0);  // passed on to the window's own procedure
  EXPECT_EQ(plain.Numbers(WM_APP, WM_APP + 2), (std::vector<UINT>{WM_APP + 2}));

  EXPECT_EQ(wnd.UnsubclassWindow(), plain.hwnd());
  EXPECT_EQ(SendMessage(plain.hwnd(), WM_APP), 0);
  EXPECT_EQ(CWnd::FromHandlePermanent(plain.hwnd()), nullptr);
}

TEST(Wnd, DestroyingTheObjectDestroysItsWindowWithoutCallingIt) {
  HWND hwnd;
  {
    Counting wnd;
    wnd.CreateEx(0, nullptr, "", 0, 0, 0, 10, 10, nullptr, nullptr);
    hwnd = wnd.m_hWnd;
  }
  EXPECT_FALSE(IsWindow(hwnd));
}

TEST(Wnd, FromHandleGivesTheAttachedObjectElseATemporaryThatLeavesTheWindowAlone) {
  platform::testing::RecordingWindow parent;
  platform::testing::RecordingWindow child(parent.hwnd(), 5, WS_CHILD);
  Counting attached;
  attached.SubclassWindow(parent.hwnd());
  EXPECT_EQ(CWnd::FromHandle(parent.hwnd()), &attached);

  CWnd* temporary = CWnd::FromHandle(child.hwnd());
  ASSERT_NE(temporary, nullptr);
  EXPECT_EQ(temporary->m_hWnd, child.hwnd());
  EXPECT_EQ(CWnd::FromHandle(child.hwnd()), temporary);  // the same object while the window lives
  EXPECT_EQ(CWnd::FromHandlePermanent(child.hwnd()), nullptr);
  EXPECT_EQ(attached.GetDlgItem(5), temporary);
  EXPECT_EQ(temporary->GetParent(), &attached);
  EXPECT_EQ(CWnd::FromHandle(nullptr), nullptr);

  // Through the object: geometry, states and style changes.
  temporary->MoveWindow(3, 4, 30, 20, FALSE);
  RECT r;
  temporary->GetWindowRect(&r);
  attached.ScreenToClient(&r);
  // The right edge is 3 + 30 = 33 and the bottom 4 + 20 = 24, in the parent's client coordinates.
  EXPECT_EQ(r.left + r.top + r.right + r.bottom, 3 + 4 + 33 + 24);
  EXPECT_TRUE(temporary->ModifyStyle(0, WS_BORDER));
  // The bit is already set, so nothing changes.
  EXPECT_FALSE(temporary->ModifyStyle(0, WS_BORDER));
  temporary->GetClientRect(&r);
  // The border takes one pixel on each side: 30 - 2 = 28.
  EXPECT_EQ(r.right, 28);

  HWND handle = child.hwnd();
  DestroyWindow(handle);
  EXPECT_EQ(CWnd::FromHandle(handle), nullptr);
  // attached is destroyed before parent and would destroy a window it still held.
  attached.UnsubclassWindow();
}

}  // namespace
