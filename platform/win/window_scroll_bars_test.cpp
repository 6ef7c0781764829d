#include "platform/win/window_scroll_bars.h"

#include <QApplication>
#include <QMouseEvent>
#include <QWidget>

#include <set>

#include <gtest/gtest.h>

#include "platform/testing/message_pump.h"
#include "platform/testing/recording_window.h"
#include "platform/testing/render_window.h"
#include "platform/win/control_styles.h"
#include "platform/win/message_queue.h"
#include "platform/win/pointer.h"
#include "platform/win/system_metrics.h"

namespace {

using platform::testing::ProcessPendingMessages;
using platform::testing::RecordingWindow;
using Codes = std::vector<std::pair<int, int>>;

using Size = std::pair<int, int>;

Size ClientSize(HWND hwnd) {
  RECT r{};
  GetClientRect(hwnd, &r);
  return Size{r.right, r.bottom};
}

// A 200 x 150 popup without edges at the screen's corner, so screen, window and client points
// coincide until a bar takes its strip.
struct Scene {
  explicit Scene(DWORD style = 0) : w(nullptr, 0, WS_POPUP | WS_VISIBLE | style) {
    MoveWindow(w.hwnd(), 0, 0, 200, 150, FALSE);
    ProcessPendingMessages();
    w.Clear();
  }
  // The codes and position words the window was told with this message since the last look.
  Codes Told(UINT message) {
    Codes out;
    for (const auto& m : w.Messages(message, message)) {
      EXPECT_EQ(m.lParam, 0);
      out.emplace_back(LOWORD(m.wParam), static_cast<short>(HIWORD(m.wParam)));
    }
    w.Clear();
    return out;
  }
  RecordingWindow w;
};

TEST(WindowScrollBars, ShowingOrHidingABarChangesTheClientRectangleAtOnce) {
  Scene s;
  HWND hwnd = s.w.hwnd();
  const int bar = GetSystemMetrics(SM_CXVSCROLL);
  EXPECT_TRUE(ShowScrollBar(hwnd, SB_VERT, TRUE));
  EXPECT_EQ(ClientSize(hwnd), (Size{200 - bar, 150}));
  EXPECT_TRUE(GetWindowLong(hwnd, GWL_STYLE) & WS_VSCROLL);
  auto sizes = s.w.Messages(WM_SIZE, WM_SIZE);
  ASSERT_EQ(sizes.size(), 1u);
  EXPECT_EQ(sizes[0].lParam, MAKELPARAM(200 - bar, 150));
  EXPECT_FALSE(sizes[0].posted);

  ShowScrollBar(hwnd, SB_BOTH, TRUE);
  EXPECT_EQ(ClientSize(hwnd), (Size{200 - bar, 150 - GetSystemMetrics(SM_CYHSCROLL)}));
  // The widget shows the bars in their strips: arrows and thumb, not one flat colour.
  QImage image = platform::testing::RenderWindow(hwnd);
  ASSERT_EQ(image.size(), QSize(200, 150));
  std::set<QRgb> along;
  for (int y = 0; y < 150 - GetSystemMetrics(SM_CYHSCROLL); ++y) along.insert(image.pixel(200 - bar / 2, y));
  EXPECT_GT(along.size(), 1u);
  // What the map does to learn both client sizes: show both, measure, hide both, measure.
  ShowScrollBar(hwnd, SB_BOTH, FALSE);
  EXPECT_EQ(ClientSize(hwnd), (Size{200, 150}));
  s.w.Clear();
  ShowScrollBar(hwnd, SB_HORZ, FALSE);  // no change, no message
  EXPECT_TRUE(s.w.Messages(WM_SIZE, WM_SIZE).empty());
  EXPECT_FALSE(ShowScrollBar(nullptr, SB_VERT, TRUE));
}

TEST(WindowScrollBars, RangesPagesAndPositions) {
  Scene s(WS_VSCROLL);
  HWND hwnd = s.w.hwnd();
  int min = -1, max = -1;
  EXPECT_TRUE(GetScrollRange(hwnd, SB_VERT, &min, &max));
  EXPECT_EQ(std::make_pair(min, max), std::make_pair(0, 100));

  EXPECT_TRUE(SetScrollRange(hwnd, SB_VERT, 0, 16383, TRUE));
  EXPECT_EQ(SetScrollPos(hwnd, SB_VERT, 9000, TRUE), 0);  // the old position
  EXPECT_EQ(SetScrollPos(hwnd, SB_VERT, 20000, TRUE), 9000);
  EXPECT_EQ(GetScrollPos(hwnd, SB_VERT), 16383);

  // A new range and page take the position along: it stays where a full last page shows.
  SCROLLINFO info;
  info.fMask = SIF_RANGE | SIF_PAGE;
  info.nMax = 99;
  info.nPage = 10;
  EXPECT_EQ(SetScrollInfo(hwnd, SB_VERT, &info, TRUE), 90);
  SCROLLINFO read;
  read.fMask = SIF_ALL;
  ASSERT_TRUE(GetScrollInfo(hwnd, SB_VERT, &read));
  EXPECT_EQ(read.nMin, 0);
  EXPECT_EQ(read.nMax, 99);
  EXPECT_EQ(read.nPage, 10u);
  EXPECT_EQ(read.nPos, 90);
  EXPECT_EQ(read.nTrackPos, 90);

  // A range with nothing to scroll hides a window's bar, one with something shows it again;
  // SIF_DISABLENOSCROLL keeps it, disabled.
  info.fMask = SIF_PAGE;
  info.nPage = 200;
  SetScrollInfo(hwnd, SB_VERT, &info, TRUE);
  EXPECT_FALSE(GetWindowLong(hwnd, GWL_STYLE) & WS_VSCROLL);
  EXPECT_EQ(ClientSize(hwnd), (Size{200, 150}));
  SetScrollRange(hwnd, SB_HORZ, 0, 500, TRUE);
  EXPECT_TRUE(GetWindowLong(hwnd, GWL_STYLE) & WS_HSCROLL);
  SetScrollRange(hwnd, SB_HORZ, 0, 0, TRUE);
  EXPECT_FALSE(GetWindowLong(hwnd, GWL_STYLE) & WS_HSCROLL);
  info.fMask = SIF_PAGE | SIF_DISABLENOSCROLL;
  SetScrollInfo(hwnd, SB_VERT, &info, TRUE);
  EXPECT_TRUE(GetWindowLong(hwnd, GWL_STYLE) & WS_VSCROLL);

  // SB_CTL names a scroll-bar control.
  HWND control = CreateWindowEx(0, WC_SCROLLBAR, "", WS_CHILD | WS_VISIBLE | SBS_VERT, 0, 0, 17, 100, hwnd,
                                reinterpret_cast<HMENU>(5), nullptr, nullptr);
  ASSERT_TRUE(control);
  SetScrollRange(control, SB_CTL, 10, 20, FALSE);
  EXPECT_EQ(SetScrollPos(control, SB_CTL, 15, TRUE), 10);
  EXPECT_EQ(GetScrollPos(control, SB_CTL), 15);
  EXPECT_EQ(SendMessage(control, SBM_GETPOS), 15);
}

TEST(WindowScrollBars, ClicksTellLineOrPageCodesThenEndScroll) {
  Scene s(WS_VSCROLL | WS_HSCROLL);
  HWND hwnd = s.w.hwnd();
  const int x = 200 - GetSystemMetrics(SM_CXVSCROLL) / 2;  // on the vertical bar
  const int bottom = 150 - GetSystemMetrics(SM_CYHSCROLL);
  auto click = [&](int px, int py, LRESULT hit) {
    PostMessage(hwnd, WM_NCLBUTTONDOWN, static_cast<WPARAM>(hit), MAKELPARAM(px, py));
    EXPECT_EQ(GetCapture(), nullptr);
    ProcessPendingMessages();
    EXPECT_EQ(GetCapture(), hwnd);  // the bar holds the pointer until the button comes up
    PostMessage(hwnd, WM_LBUTTONUP, 0, MAKELPARAM(px, py));
    ProcessPendingMessages();
    EXPECT_EQ(GetCapture(), nullptr);
  };
  EXPECT_EQ(SendMessage(hwnd, WM_NCHITTEST, 0, MAKELPARAM(x, 5)), HTVSCROLL);
  click(x, 5, HTVSCROLL);
  EXPECT_EQ(s.Told(WM_VSCROLL), (Codes{{SB_LINEUP, 0}, {SB_ENDSCROLL, 0}}));
  click(x, bottom - 5, HTVSCROLL);
  EXPECT_EQ(s.Told(WM_VSCROLL), (Codes{{SB_LINEDOWN, 0}, {SB_ENDSCROLL, 0}}));
  click(x, bottom / 2 + 10, HTVSCROLL);
  EXPECT_EQ(s.Told(WM_VSCROLL), (Codes{{SB_PAGEDOWN, 0}, {SB_ENDSCROLL, 0}}));
  click(5, bottom + 5, HTHSCROLL);
  EXPECT_EQ(s.Told(WM_HSCROLL), (Codes{{SB_LINELEFT, 0}, {SB_ENDSCROLL, 0}}));
  EXPECT_EQ(GetScrollPos(hwnd, SB_VERT), 0);  // the window moves the bar, never the bar itself
  // A disabled bar takes no press.
  EnableScrollBar(hwnd, SB_VERT, ESB_DISABLE_BOTH);
  PostMessage(hwnd, WM_NCLBUTTONDOWN, HTVSCROLL, MAKELPARAM(x, 5));
  ProcessPendingMessages();
  EXPECT_EQ(GetCapture(), nullptr);
  EXPECT_TRUE(s.Told(WM_VSCROLL).empty());
}

// Qt's mouse event at a screen point, given to the widget as Qt would.
void Mouse(QWidget* widget, QEvent::Type type, QPoint screen, Qt::MouseButtons buttons) {
  Qt::MouseButton button = type == QEvent::MouseMove ? Qt::NoButton : Qt::LeftButton;
  QMouseEvent event(type, QPointF(widget->mapFromGlobal(screen)), QPointF(screen), button, buttons, Qt::NoModifier);
  QApplication::sendEvent(widget, &event);
  ProcessPendingMessages();
}

TEST(WindowScrollBars, AThumbDragTellsTrackPositionsThenThePositionAndEndScroll) {
  Scene s(WS_VSCROLL);
  HWND hwnd = s.w.hwnd();
  QWidget* widget = platform::WidgetOf(hwnd);
  ASSERT_TRUE(widget);
  // Arrows and thumb 17 pixels on a 150-pixel bar: 99 pixels of room for positions 0 to 100.
  const int arrow = GetSystemMetrics(SM_CYVSCROLL);
  const int x = 200 - arrow / 2;
  const int grab = arrow + 8;  // inside the thumb at position 0
  Mouse(widget, QEvent::MouseButtonPress, QPoint(x, grab), Qt::LeftButton);
  EXPECT_EQ(GetCapture(), hwnd);
  Mouse(widget, QEvent::MouseMove, QPoint(x, grab + 49), Qt::LeftButton);  // about halfway
  Mouse(widget, QEvent::MouseMove, QPoint(x, grab + 49), Qt::LeftButton);  // no change, no code
  Mouse(widget, QEvent::MouseMove, QPoint(x, grab + 500), Qt::LeftButton);  // past the end
  SCROLLINFO info;
  info.fMask = SIF_POS | SIF_TRACKPOS;
  GetScrollInfo(hwnd, SB_VERT, &info);
  EXPECT_EQ(info.nTrackPos, 100);
  EXPECT_EQ(info.nPos, 0);
  Mouse(widget, QEvent::MouseButtonRelease, QPoint(x, grab + 500), Qt::NoButton);
  EXPECT_EQ(s.w.Numbers(WM_NCHITTEST, WM_NCHITTEST).size(), 1u);  // only the press asked
  EXPECT_EQ(s.Told(WM_VSCROLL), (Codes{{SB_THUMBTRACK, 49}, {SB_THUMBTRACK, 100}, {SB_THUMBPOSITION, 100},
                                       {SB_ENDSCROLL, 0}}));
  // The window's procedure never saw the pointer while the bar held it.
  EXPECT_TRUE(s.w.Numbers(WM_MOUSEFIRST, WM_MOUSELAST).empty());
  EXPECT_EQ(GetCapture(), nullptr);
}

}  // namespace
