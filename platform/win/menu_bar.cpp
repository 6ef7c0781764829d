/*
 * Puts a window's HMENU on screen as a Qt menu bar and turns Qt's menu signals back into window
 * messages. MenuBarChanged drops the cached insets, reports a changed client size and calls
 * Rebuild, which makes, refills or removes the bar. AddItem turns a menu position into a submenu,
 * separator or action; a submenu starts empty, and Fill loads it when it is about to show. The
 * HMENU stays the source of texts and states.
 */
#include "platform/win/menu_bar.h"

#include <QEvent>
#include <QMenu>
#include <QMenuBar>
#include <QPointer>
#include <map>

#include "platform/win/input_events.h"
#include "platform/win/menu.h"
#include "platform/win/message_queue.h"
#include "platform/win/system_metrics.h"
#include "platform/win/window.h"
#include "platform/win/window_widget.h"

namespace platform::detail {

namespace {

// The bar is a child of the window's widget, so the QPointer turns null when that widget is
// destroyed; an entry alone does not prove a live bar.
std::map<HWND, QPointer<QMenuBar>>& Bars() {
  static std::map<HWND, QPointer<QMenuBar>> bars;
  return bars;
}

void Place(HWND hwnd) {
  auto it = Bars().find(hwnd);
  if (it == Bars().end() || !it->second) return;
  Window* w = FindWindowObject(hwnd);
  if (!w) return;
  const RECT client = ClientAreaInWidget(*w);
  const RECT inner = InnerInsets(*w);
  // The inner insets widen the bar on both sides: a client from 10 to 210 with insets of 2 gives x
  // 8 and width 204.
  it->second->setGeometry(client.left - inner.left, client.top - inner.top,
                          client.right - client.left + inner.left + inner.right, GetSystemMetrics(SM_CYMENU));
}

// Keeps the bar above the client area as the window's widget changes size.
class BarPlacer : public QObject {
 public:
  BarPlacer(HWND hwnd, QObject* parent) : QObject(parent), hwnd_(hwnd) {}
  bool eventFilter(QObject*, QEvent* event) override {
    if (event->type() == QEvent::Resize) Place(hwnd_);
    return false;
  }

 private:
  HWND hwnd_;
};

QString TextOf(HMENU menu, int position) {
  char text[256] = {};
  GetMenuString(menu, static_cast<UINT>(position), text, sizeof text, MF_BYPOSITION);
  return QString::fromUtf8(text);
}

void Fill(QMenu* qmenu, HWND hwnd, HMENU menu);

// A popup's items are read from the menu each time it opens, after the window set them.
void Connect(QMenu* qmenu, HWND hwnd, HMENU popup, int position) {
  QObject::connect(qmenu, &QMenu::aboutToShow, qmenu, [qmenu, hwnd, popup, position] {
    // Sent, not posted: the window's handlers must have changed the menu before Fill reads it.
    SendMessage(hwnd, WM_INITMENUPOPUP, reinterpret_cast<WPARAM>(popup),
                MAKELPARAM(static_cast<WORD>(position), 0));
    Fill(qmenu, hwnd, popup);
  });
}

void AddItem(QWidget* parent, HWND hwnd, HMENU menu, int position) {
  const UINT state = GetMenuState(menu, static_cast<UINT>(position), MF_BYPOSITION);
  // A popup with 8 items has 0x0800 in its state, the same bit as MF_SEPARATOR.
  if (state & MF_POPUP) {
    QMenu* sub = new QMenu(TextOf(menu, position), parent);
    if (auto* q = qobject_cast<QMenu*>(parent))
      q->addMenu(sub);
    else if (auto* bar = qobject_cast<QMenuBar*>(parent))
      bar->addMenu(sub);
    Connect(sub, hwnd, GetSubMenu(menu, position), position);
    if (qobject_cast<QMenuBar*>(parent)) {
      QObject::connect(sub, &QMenu::aboutToHide, sub, [hwnd] { SendMessage(hwnd, WM_MENUSELECT, MAKEWPARAM(0, 0xFFFF), 0); });
    }
    return;
  }
  // A popup's item count shares the high byte with MF_SEPARATOR: popups are told apart first.
  if (state & MF_SEPARATOR) {
    if (auto* q = qobject_cast<QMenu*>(parent)) q->addSeparator();
    return;
  }
  const UINT id = GetMenuItemID(menu, position);
  QAction* action = new QAction(TextOf(menu, position), parent);
  action->setEnabled(!(state & (MF_GRAYED | MF_DISABLED)));
  // Checkable comes first, as Qt checks only checkable actions. A click flips Qt's mark, but in a
  // popup the next Fill restores the menu's state.
  action->setCheckable((state & MF_CHECKED) != 0);
  action->setChecked((state & MF_CHECKED) != 0);
  parent->addAction(action);
  QObject::connect(action, &QAction::triggered, action,
                   [hwnd, id] { PostMessage(hwnd, WM_COMMAND, MAKEWPARAM(static_cast<WORD>(id), 0), 0); });
  // The low byte keeps the grey and check flags (both set give 0x0009) and cannot be mistaken for
  // the 0xFFFF of a closed menu.
  QObject::connect(action, &QAction::hovered, action, [hwnd, id, menu, state] {
    SendMessage(hwnd, WM_MENUSELECT, MAKEWPARAM(static_cast<WORD>(id), static_cast<WORD>(state & 0xFF)),
                reinterpret_cast<LPARAM>(menu));
  });
}

void Fill(QMenu* qmenu, HWND hwnd, HMENU menu) {
  // clear() does not delete submenus, so they would pile up with repeated openings. deleteLater
  // waits for the event loop, in case one is still inside a signal.
  for (QMenu* old : qmenu->findChildren<QMenu*>(QString(), Qt::FindDirectChildrenOnly)) old->deleteLater();
  qmenu->clear();
  for (int i = 0; i < GetMenuItemCount(menu); ++i) AddItem(qmenu, hwnd, menu, i);
}

void Rebuild(HWND hwnd) {
  Window* w = FindWindowObject(hwnd);
  if (!w || !w->widget) return;
  QPointer<QMenuBar>& bar = Bars()[hwnd];
  HMENU menu = GetMenu(hwnd);
  if (!menu || (w->style & WS_CHILD)) {
    delete bar.data();
    Bars().erase(hwnd);
    return;
  }
  if (!bar) {
    bar = new QMenuBar(w->widget);
    // Keeps the bar inside the window, where Place can position it, on desktops that would move it
    // to a global menu bar.
    bar->setNativeMenuBar(false);
    MarkNonClient(bar);
    w->widget->installEventFilter(new BarPlacer(hwnd, bar));
    bar->show();
  }
  for (QMenu* old : bar->findChildren<QMenu*>(QString(), Qt::FindDirectChildrenOnly)) old->deleteLater();
  bar->clear();
  for (int i = 0; i < GetMenuItemCount(menu); ++i) AddItem(bar, hwnd, menu, i);
  Place(hwnd);
}

}  // namespace

bool HasMenuBar(HWND hwnd, DWORD style) { return !(style & WS_CHILD) && MenuAttached(hwnd); }

void MenuBarChanged(HWND hwnd) {
  Window* w = FindWindowObject(hwnd);
  if (!w) return;
  // Read before the cached insets are dropped, so that the two sizes can be compared; an unchanged
  // size skips FrameChanged.
  const SIZE oldClient = ClientSize(*w);
  w->insets_.known_ = false;
  if (oldClient.cx != ClientSize(*w).cx || oldClient.cy != ClientSize(*w).cy) FrameChanged(hwnd, oldClient);
  Rebuild(hwnd);
}

}  // namespace platform::detail
