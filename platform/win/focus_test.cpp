/*
 * Checks the order and content of focus messages, a handler that moves the focus in the middle of
 * a change, and the loss of focus when a window is hidden, disabled or destroyed. The tests give a
 * popup parent recording children, move the focus among them and compare the messages with what
 * GetFocus reports.
 */
#include "platform/win/focus.h"

#include <QWidget>

#include <gtest/gtest.h>

#include "platform/testing/recording_window.h"
#include "platform/win/message_queue.h"

namespace {

using platform::testing::RecordingWindow;

TEST(Focus, KillComesBeforeSetAndEachNamesTheOther) {
  RecordingWindow parent(nullptr, 0, WS_POPUP | WS_VISIBLE);
  RecordingWindow a(parent.hwnd(), 1, WS_CHILD | WS_VISIBLE);
  RecordingWindow b(parent.hwnd(), 2, WS_CHILD | WS_VISIBLE);
  // The focus is kept per thread and can outlast a test, and the first SetFocus below must find no
  // old window.
  SetFocus(nullptr);
  std::vector<std::tuple<HWND, UINT, WPARAM>> order;
  // Both windows write to one list, which is what makes the order between them visible.
  for (RecordingWindow* w : {&a, &b}) {
    w->SetHandler([&order](HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) -> LRESULT {
      if (message == WM_SETFOCUS || message == WM_KILLFOCUS) order.emplace_back(hwnd, message, wParam);
      return DefWindowProc(hwnd, message, wParam, lParam);
    });
  }
  EXPECT_EQ(SetFocus(a.hwnd()), nullptr);
  EXPECT_EQ(SetFocus(b.hwnd()), a.hwnd());
  EXPECT_EQ(SetFocus(b.hwnd()), b.hwnd());  // already there: nothing is sent
  auto wp = [](HWND h) { return reinterpret_cast<WPARAM>(h); };
  std::vector<std::tuple<HWND, UINT, WPARAM>> expected = {
      {a.hwnd(), WM_SETFOCUS, 0}, {a.hwnd(), WM_KILLFOCUS, wp(b.hwnd())}, {b.hwnd(), WM_SETFOCUS, wp(a.hwnd())}};
  EXPECT_EQ(order, expected);
  EXPECT_EQ(GetFocus(), b.hwnd());
  QWidget* widget = platform::WidgetOf(b.hwnd());
  EXPECT_EQ(widget->window()->focusWidget(), widget);

  EXPECT_EQ(SetFocus(reinterpret_cast<HWND>(0x7777)), nullptr);  // not a window: nothing changes
  EXPECT_EQ(GetFocus(), b.hwnd());
}

TEST(Focus, AFocusSetWhileTheOldWindowLosesItStands) {
  RecordingWindow parent(nullptr, 0, WS_POPUP | WS_VISIBLE);
  RecordingWindow a(parent.hwnd(), 1, WS_CHILD | WS_VISIBLE);
  RecordingWindow b(parent.hwnd(), 2, WS_CHILD | WS_VISIBLE);
  RecordingWindow c(parent.hwnd(), 3, WS_CHILD | WS_VISIBLE);
  SetFocus(a.hwnd());
  // a sends the focus to c when it loses it to b (a part pointed at after a check).
  a.SetHandler([&c](HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) -> LRESULT {
    // The focus has not moved yet while this message is handled, so the inner SetFocus sends a
    // second WM_KILLFOCUS here, naming c. Without the comparison the handler would call itself
    // without end.
    if (message == WM_KILLFOCUS && reinterpret_cast<HWND>(wParam) != c.hwnd()) SetFocus(c.hwnd());
    return DefWindowProc(hwnd, message, wParam, lParam);
  });
  b.Clear();
  SetFocus(b.hwnd());
  EXPECT_EQ(GetFocus(), c.hwnd());
  // The outer move gives up once it sees that the handler moved the focus, so b is never told it
  // got it.
  EXPECT_TRUE(b.Messages(WM_SETFOCUS, WM_SETFOCUS).empty());
}

TEST(Focus, HidingDisablingAndDestroyingTakeTheFocusAway) {
  RecordingWindow parent(nullptr, 0, WS_POPUP | WS_VISIBLE);
  RecordingWindow a(parent.hwnd(), 1, WS_CHILD | WS_VISIBLE);
  SetFocus(a.hwnd());
  ShowWindow(a.hwnd(), SW_HIDE);
  EXPECT_EQ(GetFocus(), parent.hwnd());  // to the parent

  ShowWindow(a.hwnd(), SW_SHOW);
  SetFocus(a.hwnd());
  EnableWindow(a.hwnd(), FALSE);
  EXPECT_EQ(GetFocus(), nullptr);

  EnableWindow(a.hwnd(), TRUE);
  SetFocus(a.hwnd());
  parent.Clear();
  DestroyWindow(a.hwnd());
  EXPECT_EQ(GetFocus(), nullptr);
  // The two message numbers are neighbours, so this range covers both.
  EXPECT_TRUE(parent.Messages(WM_SETFOCUS, WM_KILLFOCUS).empty());
}

}  // namespace
