/*
 * Turns Qt input events into raw input for the message queue and keeps window focus and activation
 * in step with Qt. The filter finds the window that owns the widget an event is for, queues key,
 * mouse and wheel input for it, and stops Qt from handling those events itself. Enter and leave
 * are acted on at once and still go on to Qt. Widgets without an owning window are left to Qt
 * altogether.
 */
#include "platform/win/input_events.h"

#include <QApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QVariant>
#include <QWheelEvent>
#include <QWidget>

#include "platform/core/clock.h"
#include "platform/win/application_state.h"
#include "platform/win/focus.h"
#include "platform/win/keyboard.h"
#include "platform/win/message_queue.h"
#include "platform/win/pointer.h"
#include "platform/win/window.h"

namespace platform {

namespace {

constexpr const char* kNonClientProperty = "skorvelanNonClient";

// The window a widget belongs to: its own, or the nearest ancestor's; null for a non-client
// part and for widgets outside every window.
HWND OwningWindow(QWidget* widget) {
  for (QWidget* w = widget; w; w = w->parentWidget()) {
    // The mark is tested before the window on every step up, so a marked scroll bar and anything
    // inside it give null and do not reach the window around them.
    if (w->property(kNonClientProperty).toBool()) return nullptr;
    if (HWND hwnd = WindowOfWidget(w)) return hwnd;
    // The walk stops at a top-level widget, so a popup outside the window system does not pass its
    // input to the window it was opened from.
    if (w->isWindow()) break;
  }
  return nullptr;
}

WPARAM KeysOf(Qt::MouseButtons buttons, Qt::KeyboardModifiers mods) {
  WPARAM keys = 0;
  if (buttons & Qt::LeftButton) keys |= MK_LBUTTON;
  if (buttons & Qt::RightButton) keys |= MK_RBUTTON;
  if (buttons & Qt::MiddleButton) keys |= MK_MBUTTON;
  if (mods & Qt::ShiftModifier) keys |= MK_SHIFT;
  if (mods & Qt::ControlModifier) keys |= MK_CONTROL;
  return keys;
}

DWORD StateOf(WPARAM keys, Qt::KeyboardModifiers mods) {
  // The valid bit is set even when no key or button is held, so that such a state still differs
  // from one that was not recorded.
  DWORD state = kInputStateValid | static_cast<DWORD>(keys);
  // Alt has no MK_ flag in the key mask, so it gets a bit of its own.
  if (mods & Qt::AltModifier) state |= kInputAlt;
  return state;
}

UINT ButtonMessage(Qt::MouseButton button, bool down) {
  switch (button) {
    case Qt::LeftButton: return down ? WM_LBUTTONDOWN : WM_LBUTTONUP;
    case Qt::RightButton: return down ? WM_RBUTTONDOWN : WM_RBUTTONUP;
    case Qt::MiddleButton: return down ? WM_MBUTTONDOWN : WM_MBUTTONUP;
    // Other buttons have no message here; 0 tells Mouse to queue nothing.
    default: return 0;
  }
}

// Fills in the raw parts of a pointer event (screen point, keys, message) and leaves the finished
// message to the queue. Wheel, in contrast, builds the whole message itself.
bool Mouse(QMouseEvent* event, HWND hwnd) {
  QPoint g = event->globalPosition().toPoint();
  detail::RawInput input;
  input.window = hwnd;
  input.pointer = true;
  input.screen = POINT{g.x(), g.y()};
  // On a press Qt's buttons() already holds the pressed button and on a release no longer does, so
  // WM_LBUTTONDOWN carries MK_LBUTTON and WM_LBUTTONUP does not.
  input.keys = KeysOf(event->buttons(), event->modifiers());
  input.inputState = StateOf(input.keys, event->modifiers());
  switch (event->type()) {
    case QEvent::MouseMove:
      input.message = WM_MOUSEMOVE;
      break;
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonDblClick:
      input.message = ButtonMessage(event->button(), true);
      // A double click is queued as a button-down message with this flag, not as a double-click
      // message.
      input.doubleClick = event->type() == QEvent::MouseButtonDblClick;
      break;
    case QEvent::MouseButtonRelease:
      input.message = ButtonMessage(event->button(), false);
      break;
    default:
      return false;
  }
  // An extra button queues nothing, but true is still returned, so Qt does not handle it either.
  if (input.message) detail::QueueInput(input);
  return true;
}

bool Wheel(QWheelEvent* event, HWND hwnd) {
  QPoint g = event->globalPosition().toPoint();
  int delta = event->angleDelta().y();
  // A purely horizontal turn has no vertical part; it is swallowed without a message.
  if (delta == 0) return true;
  WPARAM keys = KeysOf(event->buttons(), event->modifiers());
  detail::RawInput input;
  input.window = hwnd;
  MSG& msg = input.made;
  msg.message = WM_MOUSEWHEEL;
  // The turn goes in the high word as a signed 16-bit value: -120 is stored as 0xFF88 and read
  // back as -120 through SHORT.
  msg.wParam = MAKEWPARAM(static_cast<WORD>(keys), static_cast<WORD>(static_cast<SHORT>(delta)));
  // The position is in screen coordinates. The casts keep the low 16 bits, so x = -5 on a screen
  // to the left becomes 0xFFFB, which a signed read turns back into -5.
  msg.lParam = MAKELPARAM(static_cast<WORD>(g.x()), static_cast<WORD>(g.y()));
  msg.pt = POINT{g.x(), g.y()};
  msg.time = GetTickCount();
  msg.inputState = StateOf(keys, event->modifiers());
  detail::QueueInput(input);
  return true;
}

class InputFilter : public QObject {
 public:
  using QObject::QObject;

  bool eventFilter(QObject* object, QEvent* event) override {
    // This first switch lets other event types out before the walk up the widget tree, since the
    // filter sees every event of the application.
    switch (event->type()) {
      case QEvent::KeyPress:
      case QEvent::KeyRelease:
      case QEvent::MouseButtonPress:
      case QEvent::MouseButtonRelease:
      case QEvent::MouseButtonDblClick:
      case QEvent::MouseMove:
      case QEvent::Wheel:
      case QEvent::Enter:
      case QEvent::Leave:
        break;
      default:
        return false;
    }
    if (!object->isWidgetType()) return false;
    HWND hwnd = OwningWindow(static_cast<QWidget*>(object));
    if (!hwnd) return false;
    switch (event->type()) {
      case QEvent::KeyPress:
      case QEvent::KeyRelease: {
        detail::RawInput input;
        input.window = hwnd;
        // The key is kept from Qt even when KeyMessageOf makes no message of it.
        if (KeyMessageOf(*static_cast<QKeyEvent*>(event), hwnd, &input.made)) detail::QueueInput(input);
        return true;
      }
      case QEvent::Wheel:
        return Wheel(static_cast<QWheelEvent*>(event), hwnd);
      case QEvent::Enter: {
        POINT p;
        GetCursorPos(&p);
        // Sent, not queued, so the window gets the hit test as soon as the pointer comes in.
        SendMessage(hwnd, WM_NCHITTEST, 0, MAKELPARAM(static_cast<WORD>(p.x), static_cast<WORD>(p.y)));
        return false;
      }
      case QEvent::Leave:
        // Leaving a plain widget inside the window does not count; only the window's own widget
        // reports that the pointer left.
        if (WindowOfWidget(static_cast<QWidget*>(object)) == hwnd) detail::PointerLeft(hwnd);
        return false;
      default:
        return Mouse(static_cast<QMouseEvent*>(event), hwnd);
    }
  }
};

}  // namespace

void MarkNonClient(QWidget* widget) { widget->setProperty(kNonClientProperty, true); }

namespace detail {

void InstallInputFilter() {
  static bool installed = false;
  auto* app = qobject_cast<QApplication*>(QCoreApplication::instance());
  // The flag is set only once an application exists, so a call made too early does nothing and a
  // later one can still install the filter.
  if (installed || !app) return;
  installed = true;
  // The application is the filter's parent and deletes it.
  app->installEventFilter(new InputFilter(app));
  QObject::connect(app, &QApplication::focusChanged, app, [](QWidget*, QWidget* now) {
    // When focus goes to no widget, OwningWindow gives null and the window focus stays as it was.
    if (HWND hwnd = OwningWindow(now)) FocusFollowsQt(hwnd);
  });
  QObject::connect(app, &QGuiApplication::applicationStateChanged, app, [](Qt::ApplicationState state) {
    if (FollowsDesktopActivation()) SetApplicationActive(state == Qt::ApplicationActive);
  });
}

}  // namespace detail

}  // namespace platform
