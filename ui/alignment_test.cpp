// Alignments of windows in a parent that changes size.
#include "ui/alignment.h"

#include <gtest/gtest.h>

#include "messages/private_messages.h"
#include "ui/ui_test_support.h"
#include "ui/window.h"

namespace {

struct Case {
  int mode;
  int width, height;  // the parent's new client size (from 200 x 100)
  std::vector<int> expected;
};

}  // namespace

TEST(Alignment, ApplyMovesOrStretchesByTheMode) {
  const Case cases[] = {
      {12, 240, 130, {70, 50, 130, 80}},  // right and bottom margins kept
      {3, 240, 130, {30, 20, 90, 50}},    // left and top: never moved
      {0, 240, 130, {30, 20, 90, 50}},
      {5, 240, 100, {30, 20, 130, 50}},  // stretched by dx
      {10, 200, 150, {30, 20, 90, 100}},
      {5, 20, 100, {30, 20, 90, 50}},     // would end left of its left edge: left alone
      {16, 207, 100, {33, 20, 93, 50}},   // centred: 7 / 2 = 3
      {16, 193, 100, {27, 20, 87, 50}},   // -7 / 2 = -3
      {17, 240, 100, {30, 20, 90, 50}},   // left wins over centre
      {8 | 16, 207, 90, {33, 10, 93, 40}},
  };
  for (const Case& c : cases) {
    Pane pane;
    FWindow window;
    ASSERT_EQ(window.Create("w", WS_CHILD | WS_VISIBLE, RECT{30, 20, 90, 50}, CWnd::FromHandle(pane.hwnd()), 5, c.mode),
              1);
    pane.Resize(c.width, c.height);
    window.SendMessage(WM_APPLY_ALIGNMENT, 0, 0);
    EXPECT_EQ(Ltrb(RectInParent(window.m_hWnd)), c.expected) << "mode " << c.mode;
  }
}

TEST(Alignment, RepeatedResizesWorkFromTheSameBaseline) {
  Pane pane;
  FWindow window;
  window.Create("", WS_CHILD, RECT{30, 20, 90, 50}, CWnd::FromHandle(pane.hwnd()), 5, 16 | 8);
  for (int width : {201, 203, 207, 199, 205}) {
    pane.Resize(width, 100 + width - 200);
    window.GetAlignment().Apply(&window, FALSE);
  }
  pane.Resize(200, 100);
  window.GetAlignment().Apply(&window, FALSE);
  EXPECT_EQ(Ltrb(RectInParent(window.m_hWnd)), (std::vector<int>{30, 20, 90, 50}));
}

TEST(Alignment, DerivedModeAnchorsToTheNearerEdges) {
  struct Placed {
    RECT rect;
    int mode;
  };
  const Placed cases[] = {
      {{70, 30, 130, 70}, 12},  // exactly in the middle: ties go right and bottom
      {{10, 10, 50, 30}, 3},
      {{150, 10, 190, 30}, 6},
      {{10, 70, 50, 95}, 9},
  };
  for (const Placed& c : cases) {
    Pane pane;
    FWindow window;
    window.Create("", WS_CHILD, c.rect, CWnd::FromHandle(pane.hwnd()), 5, 0);
    EXPECT_EQ(FAlignment(&window).GetMode(), c.mode);
  }
  EXPECT_EQ(FAlignment(nullptr).GetMode(), 0);
  EXPECT_TRUE(FAlignment(nullptr).GetWindowRect().IsUndefined());
}

TEST(Alignment, MoveTopToTakesTheNewPlaceAsBaseline) {
  Pane pane;
  FWindow window;
  window.Create("", WS_CHILD, RECT{30, 20, 90, 50}, CWnd::FromHandle(pane.hwnd()), 5, 8);
  window.SetTop(60);
  EXPECT_EQ(Ltrb(RectInParent(window.m_hWnd)), (std::vector<int>{30, 60, 90, 90}));
  pane.Resize(200, 110);
  window.SendMessage(WM_APPLY_ALIGNMENT);
  EXPECT_EQ(Ltrb(RectInParent(window.m_hWnd)), (std::vector<int>{30, 70, 90, 100}));
}
