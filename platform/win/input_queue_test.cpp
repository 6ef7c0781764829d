// Input from the window system waits behind posted messages, is settled when taken, and is
// seen by PeekMessage while the thread is busy; work posted to the thread keeps its turn.
#include <QCoreApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPointer>
#include <QWidget>

#include <chrono>
#include <thread>

#include <gtest/gtest.h>

#include "platform/testing/message_pump.h"
#include "platform/testing/recording_window.h"
#include "platform/win/focus.h"
#include "platform/win/gui_thread.h"
#include "platform/win/message_queue.h"
#include "platform/win/pointer.h"
#include "platform/win/virtual_keys.h"
#include "platform/win/window.h"

namespace {

using platform::testing::ProcessPendingMessages;
using platform::testing::RecordingWindow;

// The tests use this number and the next one, and tell them from system messages by their place
// above WM_APP.
constexpr UINT kPosted = WM_APP + 1;

// A shown top-level window at a known place, with the focus.
class InputWindow : public RecordingWindow {
 public:
  // The window is moved to (100, 100), which Mouse counts on for its screen positions. The
  // messages from showing, moving and focusing are pumped and then cleared, so each test starts
  // with an empty record.
  InputWindow() : RecordingWindow(nullptr, 0, WS_POPUP | WS_VISIBLE) {
    MoveWindow(hwnd(), 100, 100, 200, 150, FALSE);
    SetFocus(hwnd());
    ProcessPendingMessages();
    Clear();
  }
  QWidget* widget() const { return platform::WidgetOf(hwnd()); }

  // Hands Qt's event to the window system side at once, as the desktop would deliver it.
  void Key(int key, const char* text) {
    QKeyEvent event(QEvent::KeyPress, key, Qt::NoModifier, text);
    QCoreApplication::sendEvent(widget(), &event);
  }
  void Mouse(QEvent::Type type, int x, int y, Qt::MouseButton button = Qt::NoButton) {
    // Only a press reports a held button; moves are sent with none, even those after a press.
    Qt::MouseButtons held = type == QEvent::MouseButtonPress ? Qt::MouseButtons(button) : Qt::NoButton;
    QPointF local(x, y);
    QPointF global(100 + x, 100 + y);
    QMouseEvent event(type, local, global, button, held, Qt::NoModifier);
    QCoreApplication::sendEvent(widget(), &event);
  }
};

// Two keys wait as input while a message is posted. The posted message is served first, then A,
// whose handler posts another one, and that one must come before B.
TEST(InputQueue, AMessagePostedByAKeyHandlerRunsBeforeTheNextKey) {
  InputWindow w;
  w.SetHandler([](HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) -> LRESULT {
    if (message == WM_KEYDOWN && wParam == 'A') PostMessage(hwnd, kPosted, 0, 0);
    return DefWindowProc(hwnd, message, wParam, lParam);
  });
  w.Key(Qt::Key_A, "");
  w.Key(Qt::Key_B, "");
  // Posted last but expected first, because input waits behind posted messages.
  PostMessage(w.hwnd(), kPosted + 1, 0, 0);  // posted after the keys, served before them
  ProcessPendingMessages();
  std::vector<UINT> order;
  for (const auto& m : w.Messages()) {
    if (m.message == WM_KEYDOWN || m.message == kPosted || m.message == kPosted + 1) order.push_back(m.message);
  }
  EXPECT_EQ(order, (std::vector<UINT>{kPosted + 1, WM_KEYDOWN, kPosted, WM_KEYDOWN}));
}

// The key is sent to the parent's widget, yet the child must get it: the target is settled when
// the key is taken from the queue, not when it arrives.
TEST(InputQueue, KeysGoToTheWindowThatHasTheFocusWhenTheyAreTaken) {
  InputWindow w;
  RecordingWindow child(w.hwnd(), 5, WS_CHILD | WS_VISIBLE);
  w.Key(Qt::Key_A, "");
  SetFocus(child.hwnd());  // after the key arrived, before it is taken
  ProcessPendingMessages();
  EXPECT_TRUE(w.Messages(WM_KEYDOWN, WM_KEYDOWN).empty());
  EXPECT_EQ(child.Messages(WM_KEYDOWN, WM_KEYDOWN).size(), 1u);
}

// Moves that follow each other without a pump between them become one message with the newest
// position. A click between two moves keeps them apart, so that it is not seen at the wrong place.
TEST(InputQueue, PointerMovesPiledUpWhileBusyAreMerged) {
  struct Case {
    const char* name;
    std::vector<QEvent::Type> events;
    std::vector<UINT> expected;
  };
  const std::vector<Case> cases = {
      {"fifty moves", std::vector<QEvent::Type>(50, QEvent::MouseMove), {WM_MOUSEMOVE}},
      {"move, click, move",
       {QEvent::MouseMove, QEvent::MouseButtonPress, QEvent::MouseMove},
       {WM_MOUSEMOVE, WM_LBUTTONDOWN, WM_MOUSEMOVE}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    InputWindow w;
    int x = 10;
    for (QEvent::Type type : c.events) {
      w.Mouse(type, x, 20, type == QEvent::MouseButtonPress ? Qt::LeftButton : Qt::NoButton);
      // Every event has its own x, so the last position can be recognised. Fifty moves start at 10
      // and end at 108, and x is then 110, hence the x - 2 below.
      x += 2;
    }
    ProcessPendingMessages();
    // The range takes in the move message and the left, right and middle button messages, so an
    // unexpected click would show up too.
    auto got = w.Messages(WM_MOUSEMOVE, WM_MBUTTONDBLCLK);
    std::vector<UINT> numbers;
    for (const auto& m : got) numbers.push_back(m.message);
    EXPECT_EQ(numbers, c.expected);
    // got.back() below needs at least one message, so an empty result ends the test here.
    ASSERT_FALSE(got.empty());
    EXPECT_EQ(LOWORD(static_cast<DWORD>(got.back().lParam)), x - 2);  // the last position
  }
}

// A program that draws for a long time may poll for a key without running a message loop.
// PeekMessage must therefore fetch what Qt still holds by itself.
TEST(InputQueue, PeekSeesAKeyTheWindowSystemHoldsWhileTheThreadIsBusy) {
  InputWindow w;
  // Waiting in Qt's queue, as a key pressed during a long drawing does.
  QCoreApplication::postEvent(w.widget(), new QKeyEvent(QEvent::KeyPress, Qt::Key_F5, Qt::NoModifier));
  bool seen = false;
  // The time limit makes the test fail instead of hanging when the key is never seen.
  const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(10);
  while (!seen && std::chrono::steady_clock::now() < until) {
    MSG msg;
    // PM_NOREMOVE leaves the key in the queue, so the pump below can still deliver it, and exactly
    // once however often the loop peeked.
    seen = PeekMessage(&msg, nullptr, WM_KEYDOWN, WM_KEYDOWN, PM_NOREMOVE) && msg.wParam == VK_F5;
    std::this_thread::sleep_for(std::chrono::microseconds(200));  // the busy loop's work
  }
  EXPECT_TRUE(seen);
  EXPECT_TRUE(w.Messages(WM_KEYDOWN, WM_KEYDOWN).empty());  // seen, not yet delivered
  ProcessPendingMessages();
  EXPECT_EQ(w.Messages(WM_KEYDOWN, WM_KEYDOWN).size(), 1u);
}

// Peeking for the second message has to look past the first one and past the work between them
// without running either. The pump then serves all three in the order they were posted.
TEST(InputQueue, PeekRunsNoPostedWorkAndWorkKeepsItsTurnAmongPostedMessages) {
  RecordingWindow w;
  std::vector<UINT> order;
  w.SetHandler([&](HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) -> LRESULT {
    // System messages are left out of the record, so 0 can stand for the posted work without being
    // mistaken for a message.
    if (message >= kPosted) order.push_back(message);
    return DefWindowProc(hwnd, message, wParam, lParam);
  });
  PostMessage(w.hwnd(), kPosted, 0, 0);
  // The work captures order by reference, which holds because the pump below runs it before the
  // test returns.
  ASSERT_TRUE(platform::PostToGuiThread([&] { order.push_back(0); }));
  PostMessage(w.hwnd(), kPosted + 1, 0, 0);
  MSG msg;
  EXPECT_TRUE(PeekMessage(&msg, nullptr, kPosted + 1, kPosted + 1, PM_NOREMOVE));
  EXPECT_TRUE(order.empty());
  ProcessPendingMessages();
  EXPECT_EQ(order, (std::vector<UINT>{kPosted, 0, kPosted + 1}));
}

// Qt deletes such objects only when their deferred-delete event is handled, so a pump that passed
// it over would let them pile up. QPointer turns null when the object is gone.
TEST(InputQueue, ThePumpRunsDeferredDeletes) {
  QPointer<QObject> object = new QObject;
  object->deleteLater();
  ProcessPendingMessages();
  EXPECT_TRUE(object.isNull());
}

}  // namespace
