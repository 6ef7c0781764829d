/*
 * Checks the life of a window through its public calls: the messages and record it gets at
 * creation, the creations that are refused, the order of destruction, and its text and style
 * values. Recording windows keep the messages they receive, so most checks compare that record or
 * a handler's own list with the expected sequence. The refusal test registers a class of its own,
 * because its procedure must answer WM_CREATE with -1.
 */
#include "platform/win/window.h"

#include <gtest/gtest.h>

#include "platform/testing/recording_window.h"
#include "platform/win/message_queue.h"

namespace {

using platform::testing::RecordingWindow;

TEST(Window, CreationSendsNcCreateThenCreateWithTheCreateRecord) {
  RecordingWindow parent;
  RecordingWindow child(parent.hwnd(), 1201, WS_CHILD | WS_VISIBLE);
  ASSERT_TRUE(IsWindow(child.hwnd()));

  auto messages = child.Messages();
  // Stops the test here if fewer than two messages came, since the next lines index the first two.
  ASSERT_GE(messages.size(), 2u);
  EXPECT_EQ(messages[0].message, WM_NCCREATE);
  EXPECT_EQ(messages[1].message, WM_CREATE);
  EXPECT_EQ(GetParent(child.hwnd()), parent.hwnd());
  EXPECT_EQ(GetDlgCtrlID(child.hwnd()), 1201);
  EXPECT_EQ(GetDlgItem(parent.hwnd(), 1201), child.hwnd());
  EXPECT_EQ(GetDlgItem(parent.hwnd(), 1202), nullptr);
  EXPECT_TRUE(IsChild(parent.hwnd(), child.hwnd()));
  EXPECT_EQ(static_cast<DWORD>(GetWindowLong(child.hwnd(), GWL_STYLE)), WS_CHILD | WS_VISIBLE);

  char name[64];
  // The answer is the length without the closing NUL: 9 + 9 + 6 = 24 characters, which fit the
  // 64-byte buffer.
  EXPECT_EQ(GetClassName(child.hwnd(), name, sizeof name), 24);
  EXPECT_STREQ(name, "SkorvelanRecordingWindow");
}

TEST(Window, RefusedCreations) {
  EXPECT_EQ(CreateWindowEx(0, "NoSuchClass", "", 0, 0, 0, 10, 10, nullptr, nullptr, nullptr, nullptr), nullptr);
  // A child needs a parent, and a parent must be alive.
  EXPECT_EQ(CreateWindowEx(0, "skorvelanrecordingwindow", "", WS_CHILD, 0, 0, 10, 10, nullptr, nullptr, nullptr,
                           nullptr),
            nullptr);

  // WM_CREATE answered -1 destroys the window and gives no handle.
  static HWND refused = nullptr;
  // Both variables are static because the procedure is a lambda turned into a plain function
  // pointer, which cannot capture locals. The record is copied inside WM_CREATE, so its fields can
  // be checked after the call has returned.
  static CREATESTRUCT seen;
  WNDCLASS c;
  c.lpszClassName = "RefusingWindow";
  c.lpfnWndProc = [](HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) -> LRESULT {
    if (message == WM_CREATE) {
      refused = hwnd;
      seen = *reinterpret_cast<CREATESTRUCT*>(lParam);
      return -1;
    }
    return DefWindowProc(hwnd, message, wParam, lParam);
  };
  // Static, so that running the test again in the same process keeps the first atom instead of
  // registering the name twice, which gives 0.
  static const ATOM atom = RegisterClass(&c);
  ASSERT_NE(atom, 0);
  EXPECT_EQ(RegisterClass(&c), 0);  // a class name is registered once, case ignored
  int param = 0;
  // The lower-case name must find the class registered as RefusingWindow. The address of param
  // serves only as a recognisable value that has to arrive in lpCreateParams.
  EXPECT_EQ(CreateWindowEx(0, "refusingwindow", "Title", WS_POPUP, 5, 6, 70, 80, nullptr, nullptr, nullptr, &param),
            nullptr);
  EXPECT_NE(refused, nullptr);
  EXPECT_EQ(seen.lpCreateParams, &param);
  EXPECT_EQ(seen.x + seen.y + seen.cx + seen.cy, 5 + 6 + 70 + 80);
  EXPECT_EQ(static_cast<DWORD>(seen.style), WS_POPUP);
  EXPECT_FALSE(IsWindow(refused));
}

TEST(Window, DestroyReachesParentThenChildrenAndForgetsTheHandles) {
  RecordingWindow parent;
  RecordingWindow first(parent.hwnd(), 1, WS_CHILD);
  RecordingWindow second(parent.hwnd(), 2, WS_CHILD);
  std::vector<std::pair<HWND, UINT>> order;
  for (RecordingWindow* w : {&parent, &first, &second}) {
    w->SetHandler([&order](HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
      if (message == WM_DESTROY || message == WM_NCDESTROY) order.emplace_back(hwnd, message);
      return DefWindowProc(hwnd, message, wParam, lParam);
    });
  }
  // Left in the queue on purpose: its window is gone before the queue is served.
  PostMessage(first.hwnd(), WM_APP, 0, 0);

  EXPECT_TRUE(DestroyWindow(parent.hwnd()));
  // The parent hears WM_DESTROY while its children still exist and WM_NCDESTROY after they are
  // gone; each child gets its own pair before the next child starts.
  std::vector<std::pair<HWND, UINT>> expected = {
      {parent.hwnd(), WM_DESTROY}, {first.hwnd(), WM_DESTROY},  {first.hwnd(), WM_NCDESTROY},
      {second.hwnd(), WM_DESTROY}, {second.hwnd(), WM_NCDESTROY}, {parent.hwnd(), WM_NCDESTROY}};
  EXPECT_EQ(order, expected);
  for (HWND h : {parent.hwnd(), first.hwnd(), second.hwnd()}) EXPECT_FALSE(IsWindow(h));
  EXPECT_FALSE(DestroyWindow(parent.hwnd()));
  EXPECT_FALSE(PostMessage(first.hwnd(), WM_APP, 0, 0));

  // The message posted before the window went is dropped; a new window never gets an old handle.
  platform::ServePendingMessages();
  EXPECT_TRUE(first.Messages(WM_APP, WM_APP).empty());
  RecordingWindow next;
  for (HWND h : {parent.hwnd(), first.hwnd(), second.hwnd()}) EXPECT_NE(next.hwnd(), h);
}

TEST(Window, TextAndSlots) {
  RecordingWindow w;
  EXPECT_TRUE(SetWindowText(w.hwnd(), "Skorvelan - flight.igc"));
  // Counts characters without the NUL: 9 for the name, 3 for the separator and 10 for the file
  // name make 22.
  EXPECT_EQ(GetWindowTextLength(w.hwnd()), 22);
  char small[9];
  EXPECT_EQ(GetWindowText(w.hwnd(), small, sizeof small), 8);  // cut to fit, ended by a NUL
  EXPECT_STREQ(small, "Skorvela");

  LONG_PTR old = SetWindowLongPtr(w.hwnd(), GWL_STYLE, WS_POPUP);
  EXPECT_EQ(old, static_cast<LONG_PTR>(static_cast<LONG>(WS_OVERLAPPEDWINDOW)));
  // WS_POPUP is the top bit, so as a signed LONG the style is negative; the cast to DWORD compares
  // the bits.
  EXPECT_EQ(static_cast<DWORD>(GetWindowLong(w.hwnd(), GWL_STYLE)), WS_POPUP);
}

}  // namespace
