/*
 * Checks static controls, and group boxes beside them, through windows made with CreateWindowEx.
 * RenderWindow turns a control into an image whose pixels are read for ink, frames and colours,
 * while the recording parent keeps the messages it receives for the pointer test. The last test
 * replaces the window procedure to see that a subclass's own painting reaches the control.
 */
#include "platform/win/static_control.h"

#include <algorithm>

#include <QApplication>
#include <QMouseEvent>
#include <QWidget>

#include <gtest/gtest.h>

#include "platform/gdi/gdi.h"
#include "platform/testing/message_pump.h"
#include "platform/testing/recording_window.h"
#include "platform/testing/render_window.h"
#include "platform/win/control_messages.h"
#include "platform/win/control_styles.h"
#include "platform/win/message_queue.h"
#include "platform/win/painting.h"
#include "platform/win/pointer.h"
#include "platform/win/system_metrics.h"

namespace {

using platform::testing::ProcessPendingMessages;
using platform::testing::RecordingWindow;
using platform::testing::RenderWindow;

class Statics : public ::testing::Test {
 protected:
  Statics() {
    // At the screen's origin and without a border, the parent has client coordinates equal to
    // screen coordinates; the hit tests and clicks below rely on this.
    MoveWindow(parent.hwnd(), 0, 0, 300, 200, FALSE);
    ProcessPendingMessages();
  }
  HWND Make(const char* className, DWORD style, const char* text, int x, int y, int width, int height) {
    // The id is raised before use, so the first control of each test gets 101.
    return CreateWindowEx(0, className, text, WS_CHILD | WS_VISIBLE | style, x, y, width, height, parent.hwnd(),
                          reinterpret_cast<HMENU>(static_cast<INT_PTR>(++ids)), nullptr, nullptr);
  }
  RecordingWindow parent{nullptr, 0, WS_POPUP | WS_VISIBLE};
  int ids = 100;
};

// The first and last columns holding a dark pixel (-1, -1 when none does).
std::pair<int, int> InkColumns(const QImage& image) {
  int first = -1;
  int last = -1;
  for (int x = 0; x < image.width(); ++x) {
    for (int y = 0; y < image.height(); ++y) {
      // Text in black falls below 100, while the face colour (212, 208, 200) has a grey value of
      // 208. Faint antialiased edges may not count, hence the tolerances in the tests.
      if (qGray(image.pixel(x, y)) < 100) {
        if (first < 0) first = x;
        last = x;
        break;
      }
    }
  }
  return {first, last};
}

TEST_F(Statics, TextStandsLeftCentredOrRightAndFramesOnTheEdge) {
  const int width = 120;
  auto left = InkColumns(RenderWindow(Make(WC_STATIC, SS_LEFT, "WWW", 0, 0, width, 20)));
  auto centre = InkColumns(RenderWindow(Make(WC_STATIC, SS_CENTER, "WWW", 0, 30, width, 20)));
  auto right = InkColumns(RenderWindow(Make(WC_STATIC, SS_RIGHT, "WWW", 0, 60, width, 20)));
  // Without this check a picture with no ink would pass the next line, since -1 is also at most 2.
  ASSERT_GE(left.first, 0);
  EXPECT_LE(left.first, 2);
  // The last column is 119, so up to two blank columns are allowed at the right edge.
  EXPECT_GE(right.second, width - 3);
  // Compares the blank columns on both sides: ink from 40 to 79 leaves 40 on the left and 120 - 1
  // - 79 = 40 on the right.
  EXPECT_NEAR(centre.first, width - 1 - centre.second, 2);
  EXPECT_NEAR(centre.second - centre.first, left.second - left.first, 1);  // the same text, moved

  QImage frame = RenderWindow(Make(WC_STATIC, SS_BLACKFRAME, "", 150, 0, 40, 30));
  // The mask drops the alpha byte, leaving 0 for black.
  EXPECT_EQ(frame.pixel(0, 0) & 0xFFFFFFu, 0u);
  EXPECT_EQ(frame.pixel(39, 29) & 0xFFFFFFu, 0u);
  // The middle must not be black, which tells a frame from a filled rectangle.
  EXPECT_NE(frame.pixel(20, 15) & 0xFFFFFFu, 0u);
}

// An enabled group box's caption is written in its dialog's text colour, as dark as a label's,
// also while the dialog's owner is disabled (as a modal dialog's owner is).
TEST_F(Statics, AGroupBoxCaptionIsInkedLikeALabel) {
  RecordingWindow owner{nullptr, 0, WS_POPUP | WS_VISIBLE};
  RecordingWindow dialog{owner.hwnd(), 0, WS_POPUP | WS_VISIBLE};
  MoveWindow(dialog.hwnd(), 0, 0, 200, 120, FALSE);
  EnableWindow(owner.hwnd(), FALSE);
  auto make = [&](const char* className, DWORD style, int y, int height) {
    return CreateWindowEx(0, className, "Crew", WS_CHILD | WS_VISIBLE | style, 0, y, 120, height, dialog.hwnd(),
                          nullptr, nullptr, nullptr);
  };
  // Finds the smallest grey value in the top rows; rows must not exceed the image's height.
  auto darkest = [](const QImage& image, int rows) {
    int least = 255;
    for (int y = 0; y < rows; ++y)
      for (int x = 0; x < image.width(); ++x) least = std::min(least, qGray(image.pixel(x, y)));
    return least;
  };
  ProcessPendingMessages();
  const int label = darkest(RenderWindow(make(WC_STATIC, SS_LEFT, 0, 20)), 20);
  // Only the top 14 rows are searched, so that the caption is measured and not the lower part of
  // the box.
  const int caption = darkest(RenderWindow(make(WC_BUTTON, BS_GROUPBOX, 30, 60)), 14);
  EXPECT_LT(label, 100);
  // The label is below 100, so the caption may reach 109 at most; text in the disabled grey (128,
  // 128, 128) would fail.
  EXPECT_LE(caption, label + 10);
}

TEST_F(Statics, ThePointerGoesThroughStaticsAndGroupBoxesToTheWindowBeneath) {
  HWND plain = Make(WC_STATIC, SS_LEFT, "Label", 10, 10, 80, 20);
  HWND notifying = Make(WC_STATIC, SS_LEFT | SS_NOTIFY, "Link", 10, 40, 80, 20);
  HWND group = Make(WC_BUTTON, BS_GROUPBOX, "Group", 100, 10, 150, 100);
  // WM_NCHITTEST takes screen coordinates; each point tested lies inside the control it is sent
  // to.
  const LPARAM inside = MAKELPARAM(20, 20);
  EXPECT_EQ(SendMessage(plain, WM_NCHITTEST, 0, inside), HTTRANSPARENT);
  EXPECT_EQ(SendMessage(group, WM_NCHITTEST, 0, MAKELPARAM(150, 50)), HTTRANSPARENT);
  EXPECT_EQ(SendMessage(notifying, WM_NCHITTEST, 0, MAKELPARAM(20, 50)), HTCLIENT);

  // A click on each: the parent gets those on the label and the group box, the notifying
  // static its own and tells STN_CLICKED.
  QWidget* widget = platform::WidgetOf(parent.hwnd());
  auto click = [&](QPoint screen) {
    for (QEvent::Type type : {QEvent::MouseButtonPress, QEvent::MouseButtonRelease}) {
      // Both events go to the parent's widget, leaving the choice of target window to the
      // platform's routing. The release carries no held buttons because Qt reports the state after
      // the event.
      QMouseEvent event(type, QPointF(widget->mapFromGlobal(screen)), QPointF(screen), Qt::LeftButton,
                        type == QEvent::MouseButtonPress ? Qt::LeftButton : Qt::NoButton, Qt::NoModifier);
      QApplication::sendEvent(widget, &event);
    }
    ProcessPendingMessages();
  };
  // Drops what creating the controls sent to the parent, so that only the clicks are counted.
  parent.Clear();
  click(QPoint(20, 15));
  click(QPoint(150, 50));
  auto downs = parent.Messages(WM_LBUTTONDOWN, WM_LBUTTONDOWN);
  ASSERT_EQ(downs.size(), 2u);
  // The position is in the parent's client coordinates: (20, 15), not the (10, 5) it would be
  // within the label.
  EXPECT_EQ(downs[0].lParam, MAKELPARAM(20, 15));
  EXPECT_EQ(downs[1].lParam, MAKELPARAM(150, 50));
  parent.Clear();
  click(QPoint(20, 45));
  EXPECT_TRUE(parent.Messages(WM_LBUTTONDOWN, WM_LBUTTONDOWN).empty());
  auto commands = parent.Messages(WM_COMMAND, WM_COMMAND);
  ASSERT_EQ(commands.size(), 1u);
  // WM_COMMAND carries the notification code in the high word of wParam and the control's id in
  // the low word.
  EXPECT_EQ(HIWORD(commands[0].wParam), STN_CLICKED);
}

}  // namespace

namespace {

// The procedure PaintRed replaced, kept at file scope because a plain window procedure has no
// captured state.
WNDPROC staticProc = nullptr;

// A subclass that paints the static itself, red, and never lets WM_PAINT through.
LRESULT PaintRed(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
  if (message != WM_PAINT) return CallWindowProc(staticProc, hwnd, message, wParam, lParam);
  PAINTSTRUCT paint;
  HDC dc = BeginPaint(hwnd, &paint);
  HBRUSH red = CreateSolidBrush(RGB(200, 0, 0));
  // Leaves a margin of two pixels. In the 40 by 30 control below, the border leaves a client area
  // of 38 by 28, so a full repaint fills client columns 2 to 35, which are columns 3 to 36 of the
  // rendered image.
  RECT inner{2, 2, paint.rcPaint.right - 2, paint.rcPaint.bottom - 2};
  FillRect(dc, &inner, red);
  DeleteObject(red);
  EndPaint(hwnd, &paint);
  return 0;
}

TEST_F(Statics, ASubclassThatPaintsItselfShowsOnTheControlInsideItsBorder) {
  HWND hwnd = Make(WC_STATIC, SS_LEFT | WS_BORDER, "", 10, 10, 40, 30);
  staticProc = reinterpret_cast<WNDPROC>(SetWindowLongPtr(hwnd, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(PaintRed)));
  const QImage image = RenderWindow(hwnd);
  ASSERT_EQ(image.size(), QSize(40, 30));
  auto at = [&](int x, int y) {
    // QRgb keeps red in the higher byte and COLORREF in the lowest, so the channels are repacked
    // before comparing.
    const QRgb p = image.pixel(x, y);
    return RGB(qRed(p), qGreen(p), qBlue(p));
  };
  EXPECT_EQ(at(20, 15), RGB(200, 0, 0)) << "the subclass's painting";
  // Image pixel (2, 2) is client pixel (1, 1), inside the margin left unpainted by PaintRed.
  EXPECT_EQ(at(2, 2), GetSysColor(COLOR_3DFACE)) << "the face beneath";
  EXPECT_EQ(at(0, 15), GetSysColor(COLOR_WINDOWFRAME)) << "the one-pixel border";
  EXPECT_EQ(at(39, 29), GetSysColor(COLOR_WINDOWFRAME));
}

}  // namespace
