/*
 * Checks pointer routing from end to end: synthetic Qt mouse events go to a widget, pending
 * messages are processed, and the messages the windows recorded are compared. Most cases share a
 * parent with one child, whose offset of 50 makes client and screen points easy to tell apart. The
 * widget given the Qt event is often not the window expected to get the message, since routing
 * follows geometry, hit tests and capture. Messages must be pumped before any record is read.
 */
#include "platform/win/pointer.h"

#include <QApplication>
#include <QCursor>
#include <QMouseEvent>
#include <QWidget>

#include <gtest/gtest.h>

#include "platform/testing/message_pump.h"
#include "platform/testing/recording_window.h"
#include "platform/win/message_queue.h"

namespace {

using platform::testing::ProcessPendingMessages;
using platform::testing::RecordedMessage;
using platform::testing::RecordingWindow;

// Qt's mouse event at a screen point, delivered to the widget Qt would give it to.
void Mouse(QWidget* widget, QEvent::Type type, QPoint screen, Qt::MouseButton button, Qt::MouseButtons buttons,
           Qt::KeyboardModifiers mods = Qt::NoModifier) {
  // The caller chooses the widget, so the screen point may lie outside it, as happens during Qt's
  // implicit grab.
  QMouseEvent event(type, QPointF(widget->mapFromGlobal(screen)), QPointF(screen), button, buttons, mods);
  QApplication::sendEvent(widget, &event);
}

// The range leaves out WM_NCHITTEST, WM_CAPTURECHANGED and WM_MOUSELEAVE, which tests look up
// separately.
std::vector<UINT> MouseNumbers(const RecordingWindow& w) { return w.Numbers(WM_MOUSEFIRST, WM_MOUSELAST); }

// A top-level window at the screen's corner with a child at (50, 50), 100 x 100.
struct Scene {
  // Must stay declared before child, whose initializer needs this window's handle; members are
  // built in declaration order.
  RecordingWindow top{nullptr, 0, WS_POPUP | WS_VISIBLE};
  RecordingWindow child{top.hwnd(), 1, WS_CHILD | WS_VISIBLE};
  Scene() {
    MoveWindow(top.hwnd(), 0, 0, 200, 200, FALSE);
    MoveWindow(child.hwnd(), 50, 50, 100, 100, FALSE);
    // Messages from creating and moving the windows are drained and dropped, so counts in a test
    // cover only its own events.
    ProcessPendingMessages();
    top.Clear();
    child.Clear();
  }
  QWidget* ChildWidget() const { return platform::WidgetOf(child.hwnd()); }
};

LRESULT WithDoubleClicks(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);
// A window procedure is a plain function and cannot capture a local, so the test's log is reached
// through this pointer; null turns logging off.
std::vector<UINT>* double_click_log = nullptr;

LRESULT WithDoubleClicks(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
  if (double_click_log && message >= WM_MOUSEFIRST && message <= WM_MOUSELAST && message != WM_MOUSEMOVE) {
    double_click_log->push_back(message);
  }
  return DefWindowProc(hwnd, message, wParam, lParam);
}

TEST(Pointer, ADoubleClickIsDownUpDoubleClickUpOnlyForAClassThatAsks) {
  std::vector<UINT> log;
  double_click_log = &log;
  WNDCLASS c;
  c.style = CS_DBLCLKS;
  c.lpfnWndProc = WithDoubleClicks;
  c.lpszClassName = "PointerDoubleClickTest";
  // Static, so the class is registered once per process even when the test is repeated.
  static const ATOM registered = RegisterClass(&c);
  ASSERT_NE(registered, 0);
  HWND hwnd = CreateWindowEx(0, "PointerDoubleClickTest", "", WS_POPUP | WS_VISIBLE, 0, 0, 100, 100, nullptr, nullptr,
                             nullptr, nullptr);
  auto click = [](QWidget* widget, QPoint at) {
    Mouse(widget, QEvent::MouseButtonPress, at, Qt::LeftButton, Qt::LeftButton);
    Mouse(widget, QEvent::MouseButtonRelease, at, Qt::LeftButton, Qt::NoButton);
    // Qt reports the second press as a double-click event in place of a press, so a double click
    // is four events, not five.
    Mouse(widget, QEvent::MouseButtonDblClick, at, Qt::LeftButton, Qt::LeftButton);
    Mouse(widget, QEvent::MouseButtonRelease, at, Qt::LeftButton, Qt::NoButton);
  };
  click(platform::WidgetOf(hwnd), QPoint(10, 10));
  ProcessPendingMessages();
  EXPECT_EQ(log, (std::vector<UINT>{WM_LBUTTONDOWN, WM_LBUTTONUP, WM_LBUTTONDBLCLK, WM_LBUTTONUP}));
  DestroyWindow(hwnd);
  // Reset before log goes out of scope, or the pointer would dangle.
  double_click_log = nullptr;

  Scene scene;  // its class has no CS_DBLCLKS
  click(scene.ChildWidget(), QPoint(60, 60));
  ProcessPendingMessages();
  std::vector<UINT> clicks;
  for (UINT m : MouseNumbers(scene.child)) {
    if (m != WM_MOUSEMOVE) clicks.push_back(m);
  }
  // The same four Qt events, but the double click falls back to an ordinary WM_LBUTTONDOWN.
  EXPECT_EQ(clicks, (std::vector<UINT>{WM_LBUTTONDOWN, WM_LBUTTONUP, WM_LBUTTONDOWN, WM_LBUTTONUP}));
}

TEST(Pointer, MessagesCarryClientPointsKeyFlagsAndFollowTheWindowUnderThePointer) {
  Scene scene;
  // The child starts at (50, 50), so screen (60, 70) becomes client (10, 20).
  Mouse(scene.ChildWidget(), QEvent::MouseMove, QPoint(60, 70), Qt::NoButton, Qt::NoButton);  // no button held
  Mouse(scene.ChildWidget(), QEvent::MouseButtonPress, QPoint(61, 71), Qt::LeftButton, Qt::LeftButton,
        Qt::ShiftModifier | Qt::ControlModifier);
  // Qt's implicit grab gives the release to the child; Windows gives it to the window under it.
  Mouse(scene.ChildWidget(), QEvent::MouseButtonRelease, QPoint(20, 20), Qt::LeftButton, Qt::NoButton);
  ProcessPendingMessages();

  auto child = scene.child.Messages(WM_MOUSEFIRST, WM_MOUSELAST);
  ASSERT_EQ(child.size(), 2u);
  // The thread is copied from the recorded message itself, so it takes no part in the check.
  EXPECT_EQ(child[0], (RecordedMessage{WM_MOUSEMOVE, 0, MAKELPARAM(10, 20), true, child[0].thread}));
  EXPECT_EQ(child[1].message, WM_LBUTTONDOWN);
  EXPECT_EQ(child[1].wParam, MK_LBUTTON | MK_SHIFT | MK_CONTROL);
  EXPECT_EQ(child[1].lParam, MAKELPARAM(11, 21));
  auto top = scene.top.Messages(WM_MOUSEFIRST, WM_MOUSELAST);
  ASSERT_EQ(top.size(), 1u);
  EXPECT_EQ(top[0].message, WM_LBUTTONUP);
  // Qt's button state after the release is empty and no modifier was given, so no key flag
  // remains.
  EXPECT_EQ(top[0].wParam, 0u);
  EXPECT_EQ(top[0].lParam, MAKELPARAM(20, 20));
  // Hit-testing asked each window under the pointer first.
  EXPECT_EQ(scene.child.Numbers(WM_NCHITTEST, WM_NCHITTEST).size(), 2u);
}

TEST(Pointer, AReleaseOutsideReachesOnlyTheWindowThatCapturedThePointer) {
  Scene scene;
  QWidget* widget = scene.ChildWidget();
  Mouse(widget, QEvent::MouseButtonPress, QPoint(60, 60), Qt::LeftButton, Qt::LeftButton);
  // The point is outside both windows, which end at 200, so without a capture the release gives no
  // message.
  Mouse(widget, QEvent::MouseButtonRelease, QPoint(500, 500), Qt::LeftButton, Qt::NoButton);
  ProcessPendingMessages();
  EXPECT_EQ(MouseNumbers(scene.child), (std::vector<UINT>{WM_LBUTTONDOWN}));

  scene.child.Clear();
  EXPECT_EQ(SetCapture(scene.child.hwnd()), nullptr);
  EXPECT_EQ(GetCapture(), scene.child.hwnd());
  Mouse(widget, QEvent::MouseButtonPress, QPoint(60, 60), Qt::LeftButton, Qt::LeftButton);
  // The capture turns (10, 10) into client (-40, -40), and the parent under the point hears
  // nothing.
  Mouse(widget, QEvent::MouseMove, QPoint(10, 10), Qt::NoButton, Qt::LeftButton);  // over the parent
  Mouse(widget, QEvent::MouseButtonRelease, QPoint(500, 500), Qt::LeftButton, Qt::NoButton);
  ProcessPendingMessages();
  auto got = scene.child.Messages(WM_MOUSEFIRST, WM_MOUSELAST);
  ASSERT_EQ(got.size(), 3u);
  EXPECT_EQ(got[1], (RecordedMessage{WM_MOUSEMOVE, MK_LBUTTON, MAKELPARAM(-40, -40), true, got[1].thread}));
  EXPECT_EQ(got[2].message, WM_LBUTTONUP);
  EXPECT_EQ(got[2].lParam, MAKELPARAM(450, 450));
  EXPECT_TRUE(scene.top.Messages(WM_MOUSEFIRST, WM_MOUSELAST).empty());
  EXPECT_TRUE(scene.child.Numbers(WM_NCHITTEST, WM_NCHITTEST).size() <= 1u);  // none while captured

  // Created without WS_VISIBLE: a window need not be shown to take the capture and be told when it
  // ends.
  RecordingWindow other(scene.top.hwnd(), 2, WS_CHILD);
  EXPECT_EQ(SetCapture(other.hwnd()), scene.child.hwnd());
  auto changed = scene.child.Messages(WM_CAPTURECHANGED, WM_CAPTURECHANGED);
  ASSERT_EQ(changed.size(), 1u);
  EXPECT_EQ(changed[0].lParam, reinterpret_cast<LPARAM>(other.hwnd()));
  EXPECT_TRUE(ReleaseCapture());
  EXPECT_EQ(other.Numbers(WM_CAPTURECHANGED, WM_CAPTURECHANGED).size(), 1u);
  EXPECT_EQ(GetCapture(), nullptr);
}

TEST(Pointer, ATransparentWindowPassesThePointerToTheOneBeneath) {
  Scene scene;
  // Geometry finds the child first at (60, 60); its answer puts it on the skip list, and the next
  // search ends at the parent.
  scene.child.SetHandler([](HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) -> LRESULT {
    if (message == WM_NCHITTEST) return HTTRANSPARENT;
    return DefWindowProc(hwnd, message, wParam, lParam);
  });
  Mouse(scene.ChildWidget(), QEvent::MouseButtonPress, QPoint(60, 60), Qt::LeftButton, Qt::LeftButton);
  ProcessPendingMessages();
  EXPECT_TRUE(MouseNumbers(scene.child).empty());
  EXPECT_EQ(MouseNumbers(scene.top), (std::vector<UINT>{WM_LBUTTONDOWN}));
}

TEST(Pointer, TrackingTellsOnceWhenThePointerLeaves) {
  Scene scene;
  Mouse(scene.ChildWidget(), QEvent::MouseMove, QPoint(60, 60), Qt::NoButton, Qt::NoButton);
  // Synthetic events do not move the real cursor, and TrackMouseEvent reads the cursor, so it has
  // to be placed as well.
  QCursor::setPos(60, 60);
  TRACKMOUSEEVENT track;
  track.dwFlags = TME_LEAVE;
  track.hwndTrack = scene.child.hwnd();
  EXPECT_TRUE(TrackMouseEvent(&track));
  ProcessPendingMessages();
  EXPECT_TRUE(scene.child.Messages(WM_MOUSELEAVE, WM_MOUSELEAVE).empty());

  // The pointer moves on to the parent.
  Mouse(platform::WidgetOf(scene.top.hwnd()), QEvent::MouseMove, QPoint(20, 20), Qt::NoButton, Qt::NoButton);
  // The first move onto the parent used up the request; this second one shows that no further
  // leave message follows.
  Mouse(platform::WidgetOf(scene.top.hwnd()), QEvent::MouseMove, QPoint(21, 20), Qt::NoButton, Qt::NoButton);
  ProcessPendingMessages();
  EXPECT_EQ(scene.child.Messages(WM_MOUSELEAVE, WM_MOUSELEAVE).size(), 1u);

  // Asked while the pointer is elsewhere: at once.
  QCursor::setPos(20, 20);
  // A fresh request, since the earlier one is spent. The cursor is over the parent, so the message
  // is posted right away and the uncleared record reaches two.
  TrackMouseEvent(&track);
  ProcessPendingMessages();
  EXPECT_EQ(scene.child.Messages(WM_MOUSELEAVE, WM_MOUSELEAVE).size(), 2u);
}

TEST(Pointer, DefaultHitTestNamesTheParts) {
  RecordingWindow w(nullptr, 0, WS_POPUP | WS_BORDER | WS_VSCROLL | WS_VISIBLE);
  MoveWindow(w.hwnd(), 0, 0, 100, 100, FALSE);
  auto hit = [&](int x, int y) {
    // The casts to WORD let a negative coordinate through: -5 travels as 0xFFFB and is read back
    // as -5.
    return SendMessage(w.hwnd(), WM_NCHITTEST, 0, MAKELPARAM(static_cast<WORD>(x), static_cast<WORD>(y)));
  };
  EXPECT_EQ(hit(10, 10), HTCLIENT);
  // x = 90 is right of the client area but still left of the border, which leaves the vertical
  // scroll bar.
  EXPECT_EQ(hit(90, 10), HTVSCROLL);
  EXPECT_EQ(hit(0, 10), HTBORDER);
  // Left of the window rectangle altogether, so none of its parts is named.
  EXPECT_EQ(hit(-5, 10), HTNOWHERE);
  EXPECT_EQ(WindowFromPoint(POINT{10, 10}), w.hwnd());
}

}  // namespace
