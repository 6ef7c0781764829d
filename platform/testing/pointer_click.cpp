#include "platform/testing/pointer_click.h"

#include <QCoreApplication>
#include <QMouseEvent>
#include <QWidget>
#include <QWindow>

#include "platform/testing/message_pump.h"
#include "platform/win/window.h"

namespace platform::testing {

namespace {

struct Target {
  QWidget* top = nullptr;
  QPoint local;   // in the top-level widget
  QPoint global;
};

bool FindTarget(HWND hwnd, Target& target) {
  QWidget* widget = WidgetOf(hwnd);
  if (!widget) return false;
  target.top = widget->window();
  if (!target.top || !target.top->isVisible() || !target.top->windowHandle()) return false;
  target.global = widget->mapToGlobal(widget->rect().center());
  target.local = target.top->mapFromGlobal(target.global);
  return true;
}

}  // namespace

HWND WindowUnderCentre(HWND hwnd) {
  Target target;
  if (!FindTarget(hwnd, target)) return nullptr;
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
