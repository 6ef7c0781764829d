#include "platform/win/window_widget.h"

#include <QApplication>
#include <QCloseEvent>
#include <QPainter>
#include <QVariant>

#include "platform/win/gui_thread.h"
#include "platform/win/input_events.h"
#include "platform/win/mdi_client.h"
#include "platform/win/message_queue.h"
#include "platform/win/painting.h"
#include "platform/win/system_metrics.h"
#include "platform/win/window_scroll_bars.h"

namespace platform {

namespace {

constexpr const char* kHwndProperty = "skorvelanHwnd";

QRect ToQRect(const RECT& r) {
  return QRect(r.left, r.top, std::max(0, r.right - r.left), std::max(0, r.bottom - r.top));
}

Qt::WindowFlags TopLevelFlags(const Window& w) {
  Qt::WindowFlags flags = w.parent ? Qt::Dialog : Qt::Window;
  if (!detail::DecoratedByDesktop(w)) flags |= Qt::FramelessWindowHint;
  if (w.exStyle & WS_EX_TOPMOST) flags |= Qt::WindowStaysOnTopHint;
  return flags;
}

}  // namespace

WindowWidget::WindowWidget(HWND hwnd, QWidget* parent) : QWidget(parent), hwnd_(hwnd) {
  setAttribute(Qt::WA_OpaquePaintEvent);
}

namespace {

QColor SysColour(int index) {
  COLORREF c = GetSysColor(index);
  return QColor(GetRValue(c), GetGValue(c), GetBValue(c));
}

// Two lines of width 1 around r: topLeft on the top and left edges, bottomRight on the others.
void Edge(QPainter& painter, const QRect& r, int topLeft, int bottomRight) {
  painter.fillRect(QRect(r.left(), r.top(), r.width(), 1), SysColour(topLeft));
  painter.fillRect(QRect(r.left(), r.top(), 1, r.height()), SysColour(topLeft));
  painter.fillRect(QRect(r.left(), r.bottom(), r.width(), 1), SysColour(bottomRight));
  painter.fillRect(QRect(r.right(), r.top(), 1, r.height()), SysColour(bottomRight));
}

// The caption of a child window (an MDI child frame), in the active colours while it is the
// active child.
void PaintChildCaption(QPainter& painter, const Window& w, const QRect& r, const RECT& frame) {
  const int border = frame.left;
  QRect caption(r.left() + border, r.top() + border, r.width() - 2 * border, frame.top - border);
  if (caption.isEmpty()) return;
  const bool active = detail::IsActiveMdiChild(w.handle);
  painter.fillRect(caption, SysColour(active ? COLOR_ACTIVECAPTION : COLOR_INACTIVECAPTION));
  painter.setPen(SysColour(active ? COLOR_CAPTIONTEXT : COLOR_INACTIVECAPTIONTEXT));
  QFont font = painter.font();
  font.setBold(true);
  painter.setFont(font);
  painter.drawText(caption.adjusted(4, 0, -4, 0), Qt::AlignVCenter | Qt::AlignLeft,
                   QString::fromStdString(w.text));
}

// The non-client parts the widget holds: its own frame (unless the desktop draws it), the
// client edge and the corner between two scroll bars.
void PaintNonClient(QPainter& painter, const Window& w, const QRect& all, const QRect& client) {
  if (client == all) return;
  QRegion outside = QRegion(all).subtracted(QRegion(client));
  for (const QRect& r : outside) painter.fillRect(r, SysColour(COLOR_BTNFACE));
  QRect r = all;
  if (!detail::DecoratedByDesktop(w)) {
    RECT frame = detail::FrameInsets(w);
    if (frame.left == 1) {
      Edge(painter, r, COLOR_WINDOWFRAME, COLOR_WINDOWFRAME);
    } else if (frame.left > 1) {
      Edge(painter, r, COLOR_3DLIGHT, COLOR_3DDKSHADOW);
      Edge(painter, r.adjusted(1, 1, -1, -1), COLOR_BTNHIGHLIGHT, COLOR_BTNSHADOW);
    }
    if ((w.style & WS_CHILD) && (w.style & WS_CAPTION) == WS_CAPTION) PaintChildCaption(painter, w, r, frame);
    r.adjust(frame.left, frame.top, -frame.right, -frame.bottom);
  }
  if (w.exStyle & WS_EX_CLIENTEDGE) {
    Edge(painter, r, COLOR_BTNSHADOW, COLOR_BTNHIGHLIGHT);
    Edge(painter, r.adjusted(1, 1, -1, -1), COLOR_3DDKSHADOW, COLOR_3DLIGHT);
    r.adjust(2, 2, -2, -2);
  }
  if (w.exStyle & WS_EX_STATICEDGE) Edge(painter, r, COLOR_BTNSHADOW, COLOR_BTNHIGHLIGHT);
}

}  // namespace

void WindowWidget::paintEvent(QPaintEvent* event) {
  Window* w = FindWindowObject(hwnd_);
  if (!w) return;
  QPainter painter(this);
  RECT c = ClientAreaInWidget(hwnd_);
  QRect client(c.left, c.top, c.right - c.left, c.bottom - c.top);
  PaintNonClient(painter, *w, rect(), client);
  detail::PaintWindowScrollBars(painter, hwnd_, client);
  if (!PaintBackingImage(painter, hwnd_, client, event->region())) painter.fillRect(client & event->rect(), SysColour(COLOR_WINDOW));
}

void WindowWidget::closeEvent(QCloseEvent* event) {
  // The desktop's close box: the window decides, as it does for its system menu's Close.
  event->ignore();
  if (IsWindow(hwnd_)) PostMessage(hwnd_, WM_SYSCOMMAND, SC_CLOSE, 0);
}

namespace {

// Set while the layer places a widget itself: the move and resize events that follow are its
// own doing.
int placing = 0;

// A top-level window moved or sized by the desktop takes the widget's geometry as its own.
void FollowDesktop(QWidget* widget) {
  if (!widget->isWindow() || placing > 0) return;
  HWND hwnd = WindowOfWidget(widget);
  Window* w = FindWindowObject(hwnd);
  if (!w) return;
  QRect g = widget->geometry();
  RECT r{g.x(), g.y(), g.x() + g.width(), g.y() + g.height()};
  if (detail::DecoratedByDesktop(*w)) {
    RECT frame = detail::FrameInsets(*w);
    r = RECT{r.left - frame.left, r.top - frame.top, r.right + frame.right, r.bottom + frame.bottom};
  }
  if (r.left == w->rect.left && r.top == w->rect.top && r.right == w->rect.right && r.bottom == w->rect.bottom) return;
  SetWindowPos(hwnd, nullptr, r.left, r.top, r.right - r.left, r.bottom - r.top, SWP_NOZORDER | SWP_NOACTIVATE);
}

}  // namespace

void WindowWidget::moveEvent(QMoveEvent*) { FollowDesktop(this); }

void WindowWidget::resizeEvent(QResizeEvent*) { FollowDesktop(this); }

QWidget* WidgetOf(HWND hwnd) {
  Window* w = FindWindowObject(hwnd);
  return w ? w->widget : nullptr;
}

HWND WindowOfWidget(const QWidget* widget) {
  if (!widget) return nullptr;
  return reinterpret_cast<HWND>(widget->property(kHwndProperty).value<quintptr>());
}

namespace detail {

void PaintNonClientOf(QPainter& painter, HWND hwnd) {
  Window* w = FindWindowObject(hwnd);
  QWidget* widget = w ? w->widget : nullptr;
  if (!widget) return;
  RECT c = ClientAreaInWidget(hwnd);
  PaintNonClient(painter, *w, widget->rect(), QRect(c.left, c.top, c.right - c.left, c.bottom - c.top));
}

void CreateWidget(Window& w, const WidgetFactory& factory) {
  if (!IsGuiThread() || !qobject_cast<QApplication*>(QCoreApplication::instance())) return;
  bool child = (w.style & WS_CHILD) != 0;
  QWidget* parentWidget = nullptr;
  if (w.parent) {
    Window* parent = FindWindowObject(w.parent);
    parentWidget = parent ? parent->widget : nullptr;
  }
  if (child && !parentWidget) return;
  QWidget* widget = factory ? factory(w.handle, parentWidget) : new WindowWidget(w.handle, parentWidget);
  if (!widget) return;
  if (!child) widget->setParent(parentWidget, TopLevelFlags(w));
  widget->setProperty(kHwndProperty, QVariant::fromValue(reinterpret_cast<quintptr>(w.handle)));
  widget->setAttribute(Qt::WA_DeleteOnClose, false);
  // Windows decide focus themselves (SetFocus); the pointer is followed without a button too.
  widget->setFocusPolicy(Qt::NoFocus);
  widget->setMouseTracking(true);
  InstallInputFilter();
  HWND hwnd = w.handle;
  QObject::connect(widget, &QObject::destroyed, [hwnd, widget] {
    if (Window* gone = FindWindowObject(hwnd); gone && gone->widget == widget) gone->widget = nullptr;
  });
  widget->hide();  // explicitly, so that showing the parent does not show it
  w.widget = widget;
  if (!w.text.empty() && !child) widget->setWindowTitle(QString::fromStdString(w.text));
  EnableWidget(w);
  PlaceWidget(w);
  if (child) widget->lower();  // a new child is the last of its siblings
}

void DeleteWidget(Window& w) {
  QWidget* widget = w.widget;
  if (!widget) return;
  w.widget = nullptr;
  widget->setProperty(kHwndProperty, QVariant());
  widget->hide();
  // Later, not now: the window may be destroyed from inside one of its widget's own event
  // handlers (a button whose click closes its dialog).
  widget->setParent(nullptr);
  widget->deleteLater();
}

void PlaceWidget(const Window& w) {
  if (!w.widget) return;
  QRect geometry;
  if (!(w.style & WS_CHILD)) {
    RECT r = w.rect;
    if (DecoratedByDesktop(w)) {
      RECT frame = FrameInsets(w);
      r = RECT{r.left + frame.left, r.top + frame.top, r.right - frame.right, r.bottom - frame.bottom};
    }
    geometry = ToQRect(r);
  } else {
    RECT client = ClientAreaInWidget(w.parent);
    geometry = ToQRect(w.rect).translated(client.left, client.top);
  }
  if (w.widget->geometry() == geometry) return;
  ++placing;
  w.widget->setGeometry(geometry);
  --placing;
}

void PlaceChildWidgets(const Window& w) {
  for (HWND child : w.children) {
    if (Window* c = FindWindowObject(child)) PlaceWidget(*c);
  }
}

void ShowWidget(const Window& w) {
  if (w.widget) w.widget->setVisible((w.style & WS_VISIBLE) != 0);
}

void EnableWidget(const Window& w) {
  if (w.widget) w.widget->setEnabled(!(w.style & WS_DISABLED));
}

void StackWidgets(const std::vector<HWND>& siblings) {
  for (auto it = siblings.rbegin(); it != siblings.rend(); ++it) {
    if (QWidget* widget = WidgetOf(*it)) widget->raise();
  }
}

void ReparentWidget(const Window& w) {
  if (!w.widget) return;
  bool child = (w.style & WS_CHILD) != 0;
  QWidget* parentWidget = WidgetOf(w.parent);
  if (child && parentWidget) {
    w.widget->setParent(parentWidget);
  } else {
    w.widget->setParent(parentWidget, TopLevelFlags(w));
  }
  PlaceWidget(w);
  ShowWidget(w);
  EnableWidget(w);
}

void StyleChanged(Window& w, DWORD oldStyle, bool windowStyle) {
  if (!w.widget) return;
  if (windowStyle && ((oldStyle ^ w.style) & WS_VISIBLE)) ShowWidget(w);
  if (windowStyle && ((oldStyle ^ w.style) & WS_DISABLED)) EnableWidget(w);
  PlaceWidget(w);
  PlaceChildWidgets(w);
}

void TextChanged(const Window& w) {
  if (!w.widget) return;
  if (!(w.style & WS_CHILD)) {
    w.widget->setWindowTitle(QString::fromStdString(w.text));
    return;
  }
  // A child's caption (an MDI child frame's) is painted on its widget: the new text must show.
  if ((w.style & WS_CAPTION) == WS_CAPTION) w.widget->update();
}

}  // namespace detail

}  // namespace platform
