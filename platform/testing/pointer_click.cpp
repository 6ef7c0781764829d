/*
 * Turns a window handle and a point into left-button events on the top-level QWindow, so that Qt
 * chooses the receiving widget. ClickAt and DoubleClickAt queue timed events through Presses,
 * while ClickWindowCentre sends its two events directly and without times. Messages are served
 * after each press and each release, so the program reacts to one before the next arrives.
 */
#include "platform/testing/pointer_click.h"

#include <QCoreApplication>
#include <QMouseEvent>
#include <QWidget>
#include <QWindow>
#include <QtTest/qtestmouse.h>

#include "platform/testing/message_pump.h"
#include "platform/win/window.h"

namespace platform::testing {

namespace {

// Filled by FindTarget or FindPoint; use it only when they returned true, since a failure may
// leave it half set.
struct Target {
  QWidget* top = nullptr;
  QPoint local;   // in the top-level widget
  QPoint global;
};

bool FindTarget(HWND hwnd, Target& target) {
  QWidget* widget = WidgetOf(hwnd);
  if (!widget) return false;
  target.top = widget->window();
  // Without a window handle there is no QWindow to receive the events.
  if (!target.top || !target.top->isVisible() || !target.top->windowHandle()) return false;
  target.global = widget->mapToGlobal(widget->rect().center());
  target.local = target.top->mapFromGlobal(target.global);
  return true;
}

// The point's place in its top-level window and on the screen.
bool FindPoint(HWND hwnd, POINT client, Target& target) {
  QWidget* widget = WidgetOf(hwnd);
  if (!widget) return false;
  target.top = widget->window();
  if (!target.top || !target.top->isVisible() || !target.top->windowHandle()) return false;
  target.global = widget->mapToGlobal(QPoint(client.x, client.y));
  target.local = target.top->mapFromGlobal(target.global);
  return true;
}

// Presses and releases through the window system's path, the times going on from the last
// ones: a gap longer than the double-click time comes first, so no earlier click pairs up.
bool Presses(HWND hwnd, POINT client, int count) {
  Target target;
  if (!FindPoint(hwnd, client, target)) return false;
  // Shared by all calls, so times keep rising from one test to the next.
  static int timestamp = 0;
  timestamp += 10000;
  QWindow* window = target.top->windowHandle();
  const QPointF local(target.local);
  const QPointF global(target.global);
  for (int i = 0; i < count; ++i) {
    // From 0, a double click presses at 10040 and 10120, 80 ms apart; the next call's first press
    // comes at 20200, too late to pair with them.
    qt_handleMouseEvent(window, local, global, Qt::LeftButton, Qt::LeftButton, QEvent::MouseButtonPress,
                        Qt::NoModifier, timestamp += 40);
    // Qt must first hand the queued event to the widget; only then are there messages to serve.
    QCoreApplication::processEvents();
    ProcessPendingMessages();
    // On a release the button state is already empty, while the button that changed is still the
    // left one.
    qt_handleMouseEvent(window, local, global, Qt::NoButton, Qt::LeftButton, QEvent::MouseButtonRelease,
                        Qt::NoModifier, timestamp += 40);
    QCoreApplication::processEvents();
    ProcessPendingMessages();
  }
  return true;
}

}  // namespace

bool ClickAt(HWND hwnd, POINT client) { return Presses(hwnd, client, 1); }

bool DoubleClickAt(HWND hwnd, POINT client) { return Presses(hwnd, client, 2); }

HWND WindowUnderCentre(HWND hwnd) {
  Target target;
  if (!FindTarget(hwnd, target)) return nullptr;
  // The innermost widget may have no window of its own, so the search climbs to the nearest
  // ancestor that has one.
  for (QWidget* w = target.top->childAt(target.local); w; w = w->parentWidget())
    if (HWND found = WindowOfWidget(w)) return found;
  return WindowOfWidget(target.top);
}

bool ClickWindowCentre(HWND hwnd) {
  Target target;
  if (!FindTarget(hwnd, target)) return false;
  QWindow* window = target.top->windowHandle();
  const QPointF local(target.local);
  const QPointF global(target.global);
  QMouseEvent press(QEvent::MouseButtonPress, local, local, global, Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
  QCoreApplication::sendEvent(window, &press);
  ProcessPendingMessages();
  QMouseEvent release(QEvent::MouseButtonRelease, local, local, global, Qt::LeftButton, Qt::NoButton, Qt::NoModifier);
  QCoreApplication::sendEvent(window, &release);
  ProcessPendingMessages();
  return true;
}

}  // namespace platform::testing
