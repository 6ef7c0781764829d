// The main frame's registered windows, its record of the application's activation and the
// dialog area.
#include "shell/main_frame.h"

#include <gtest/gtest.h>

#include <utility>

#include "messages/private_messages.h"
#include "platform/testing/recording_window.h"
#include "platform/win/application_state.h"

namespace {

class Frame : public FMainFrame {
 public:
  Frame(int width, int height) {
    CreateEx(0, nullptr, "Skorvelan", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 0, 0, 1100, 900, nullptr, nullptr);
    // The MDI client's client area is width x height inside its edge.
    RECT edge{0, 0, width, height};
    AdjustWindowRectEx(&edge, WS_CHILD, FALSE, WS_EX_CLIENTEDGE);
    ::MoveWindow(m_hWndMDIClient, 0, 0, edge.right - edge.left, edge.bottom - edge.top, TRUE);
  }
  ~Frame() override { DestroyWindow(); }
};

// A window that answers WM_QUERY_WINDOW_KIND with its kind.
class Kinded : public CWnd {
 public:
  explicit Kinded(int kind) : kind_(kind) {
    CreateEx(0, nullptr, "dialog", WS_POPUP, 0, 0, 10, 10, nullptr, nullptr);
  }
  ~Kinded() override { DestroyWindow(); }
  BOOL OnWndMsg(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* result) override {
    if (message != WM_QUERY_WINDOW_KIND) return CWnd::OnWndMsg(message, wParam, lParam, result);
    *result = kind_;
    return TRUE;
  }

 private:
  int kind_;
};

}  // namespace

TEST(MainFrame, FindsTheFirstRegisteredWindowOfAKind) {
  Frame frame(900, 620);
  Kinded a(3), b(5), c(5);
  for (CWnd* w : {static_cast<CWnd*>(&a), static_cast<CWnd*>(&b), static_cast<CWnd*>(&c)}) frame.RegisterWindow(w);
  EXPECT_EQ(frame.FindChildByKind(5), &b);
  EXPECT_EQ(frame.FindChildByKind(0), nullptr);
  EXPECT_EQ(frame.FindChildByKind(7), nullptr);
  EXPECT_TRUE(frame.UnregisterWindow(&b));
  EXPECT_EQ(frame.FindChildByKind(5), &c);
  EXPECT_FALSE(frame.UnregisterWindow(&b));
}

TEST(MainFrame, RecordsTheApplicationsActivation) {
  Frame frame(900, 620);
  EXPECT_FALSE(frame.IsApplicationActive());
  platform::SetApplicationActive(false);
  platform::SetApplicationActive(true);
  EXPECT_TRUE(frame.IsApplicationActive());
  platform::SetApplicationActive(false);
  EXPECT_FALSE(frame.IsApplicationActive());
}

TEST(MainFrame, TheScreenMarginFollowsTheClientsWidth) {
  for (const auto& [width, margin] : {std::pair{799, 10}, {800, 20}, {1023, 20}, {1024, 30}}) {
    Frame frame(width, 600);
    EXPECT_EQ(frame.GetScreenMargin(), margin) << width;
    // The work area: the 1280 x 1024 screen less the margin, and 20 more at the bottom.
    EXPECT_EQ(frame.GetScreenWorkRect(), FRect(margin, margin, 1280 - margin, 1024 - margin - 20));
  }
}

TEST(MainFrame, DialogAreaIsAtLeast800By600LessTheMargins) {
  struct Case {
    int width, height, margin;
    LONG areaWidth, areaHeight;
  };
  const Case cases[] = {{700, 500, 10, 780, 580}, {900, 620, 20, 860, 580}, {1050, 700, 30, 964, 588}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.width);
    Frame frame(c.width, c.height);
    EXPECT_EQ(frame.GetScreenMargin(), c.margin);
    const FRect area = frame.GetDialogArea();
    EXPECT_EQ(area.Size(), FPoint(c.areaWidth, c.areaHeight));
    // Within the work area: the 1280 x 1024 screen less the margin, and 20 more at the bottom.
    EXPECT_GE(area.left, c.margin);
    EXPECT_GE(area.top, c.margin);
    EXPECT_LE(area.bottom, 1024 - c.margin - 20);
  }
}
