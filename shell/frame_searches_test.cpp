// The main frame's searches for a frame by kind and a view by id among all windows below it.
#include <gtest/gtest.h>

#include "foundation/test_block_files.h"
#include "messages/private_messages.h"
#include "messages/test_log.h"
#include "platform/win/window.h"
#include "platform/win/window_messages.h"
#include "shell/main_frame.h"

namespace {

// A window answering WM_QUERY_FRAME_KIND and WM_QUERY_PROCESS with its kind and id (0 for
// neither, as a window that does not know the messages), counting the questions.
class Answering : public CWnd {
 public:
  Answering(HWND parent, int kind, int id) : kind_(kind), id_(id) {
    CreateEx(0, nullptr, "", parent ? WS_CHILD | WS_VISIBLE : WS_POPUP, 0, 0, 20, 20, parent, nullptr);
  }
  ~Answering() override { DestroyWindow(); }
  BOOL OnWndMsg(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* result) override {
    if (message == WM_QUERY_FRAME_KIND || message == WM_QUERY_PROCESS) {
      ++asked;
      *result = message == WM_QUERY_FRAME_KIND ? kind_ : id_;
      return TRUE;
    }
    return CWnd::OnWndMsg(message, wParam, lParam, result);
  }
  int asked = 0;

 private:
  int kind_;
  int id_;
};

class FrameSearches : public ::testing::Test {
 protected:
  FrameSearches() {
    frame.CreateEx(0, nullptr, "Skorvelan", WS_OVERLAPPEDWINDOW, 0, 0, 800, 600, nullptr, nullptr);
    started.app.m_pMainWnd = &frame;
  }
  ~FrameSearches() override {
    started.app.m_pMainWnd = nullptr;
    frame.DestroyWindow();
  }
  StartedApplication started;
  FMainFrame frame;
};

TEST_F(FrameSearches, TheFirstWindowInEnumerationOrderWinsAndStopsTheWalk) {
  // Parents come before their children, and the topmost sibling first.
  Answering a(frame.m_hWnd, 3, 0);
  Answering a1(a.m_hWnd, 0, 2210);
  Answering b(frame.m_hWnd, 5, 0);
  Answering b1(b.m_hWnd, 5, 0);
  Answering c(frame.m_hWnd, 5, 2210);

  EXPECT_EQ(frame.FindFrameOfKind(5), &b);
  EXPECT_EQ(frame.GetFrameSearchResult(), b.m_hWnd);
  EXPECT_EQ(b1.asked + c.asked, 0);
  EXPECT_EQ(frame.FindViewWithId(2210), &a1);
  EXPECT_EQ(frame.GetViewSearchResult(), a1.m_hWnd);
  EXPECT_EQ(c.asked, 0);

  // The most recently activated child is brought to the top of its siblings.
  ::SetWindowPos(c.m_hWnd, HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE);
  EXPECT_EQ(frame.FindFrameOfKind(5), &c);
  EXPECT_EQ(frame.FindViewWithId(2210), &c);
}

TEST_F(FrameSearches, NoMatchOrZeroGivesNoneAndStoresNothing) {
  Answering a(frame.m_hWnd, 3, 1);
  Answering b(frame.m_hWnd, 0, 0);
  EXPECT_EQ(frame.FindFrameOfKind(3), &a);
  EXPECT_EQ(frame.FindFrameOfKind(7), nullptr);
  EXPECT_EQ(frame.GetFrameSearchResult(), nullptr);
  EXPECT_EQ(frame.FindViewWithId(1), &a);
  EXPECT_EQ(frame.FindViewWithId(9), nullptr);
  EXPECT_EQ(frame.GetViewSearchResult(), nullptr);
  // Windows that do not know the messages answer 0: kind and id 0 never ask them.
  const int asked = b.asked;
  EXPECT_EQ(frame.FindFrameOfKind(0), nullptr);
  EXPECT_EQ(frame.FindViewWithId(0), nullptr);
  EXPECT_EQ(b.asked, asked);
  EXPECT_EQ(frame.GetFrameSearchResult(), nullptr);
  EXPECT_EQ(frame.GetViewSearchResult(), nullptr);
}

TEST_F(FrameSearches, TheViewSearchFallsBackToThePreferredChild) {
  Answering view(frame.m_hWnd, 0, 2210);
  // A modeless dialog of the current activity: a window of its own, not below the frame.
  Answering activity(nullptr, 0, 4);
  EXPECT_EQ(frame.FindViewWithId(4), nullptr);
  frame.SetPreferredChild(&activity);
  EXPECT_EQ(frame.FindViewWithId(4), &activity);
  EXPECT_EQ(frame.GetViewSearchResult(), nullptr);
  EXPECT_EQ(frame.FindViewWithId(2210), &view);  // a window below the frame comes first
  EXPECT_EQ(frame.FindViewWithId(5), nullptr);
  frame.SetPreferredChild(nullptr);
}

}  // namespace
