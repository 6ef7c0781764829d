/*
 * Grabs a window's widget on request and hands the picture on in one fixed pixel format,
 * premultiplied ARGB.
 */
#include "platform/testing/render_window.h"

#include <QPixmap>
#include <QWidget>

#include "platform/win/window.h"

namespace platform::testing {

QImage RenderWindow(HWND hwnd) {
  QWidget* widget = WidgetOf(hwnd);
  if (!widget) return QImage();
  return widget->grab().toImage().convertToFormat(QImage::Format_ARGB32_Premultiplied);
}

}  // namespace platform::testing
