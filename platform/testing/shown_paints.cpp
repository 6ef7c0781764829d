/*
 * Counts a widget's paint events with an event filter that lives as long as the counter.
 */
#include "platform/testing/shown_paints.h"

#include <QEvent>
#include <QPointer>
#include <QWidget>

#include "platform/win/window.h"

namespace platform::testing {

struct ShownPaints::Filter : QObject {
  QPointer<QWidget> widget;
  int count = 0;
  bool eventFilter(QObject*, QEvent* event) override {
    if (event->type() == QEvent::Paint) ++count;
    // False lets the event go on to the widget, which still paints.
    return false;
  }
};

ShownPaints::ShownPaints(HWND hwnd) : filter_(std::make_unique<Filter>()) {
  filter_->widget = WidgetOf(hwnd);
  if (filter_->widget) filter_->widget->installEventFilter(filter_.get());
}

ShownPaints::~ShownPaints() {
  // The QPointer turns null when the widget is destroyed first.
  if (filter_->widget) filter_->widget->removeEventFilter(filter_.get());
}

int ShownPaints::Count() const { return filter_->count; }

}  // namespace platform::testing
