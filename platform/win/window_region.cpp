/*
 * Turns a GDI region into the mask of a window's Qt widget, and a null region into no mask; a
 * window without a widget still reports success.
 */
#include "platform/win/window_region.h"

#include <QRegion>
#include <QWidget>

#include "platform/gdi/gdi.h"
#include "platform/gdi/gdi_objects.h"
#include "platform/gdi/object_table.h"
#include "platform/win/window.h"

int SetWindowRgn(HWND hwnd, HRGN region, BOOL redraw) {
  if (!platform::FindWindowObject(hwnd)) return 0;
  QWidget* widget = platform::WidgetOf(hwnd);
  if (!region) {
    if (widget) widget->clearMask();
  } else {
    auto object = platform::gdi::ObjectTable::Instance().FindAs<platform::gdi::RegionObject>(region, OBJ_REGION);
    QRegion shown;
    if (object)
      for (const RECT& r : object->region.Rects()) shown += QRect(r.left, r.top, r.right - r.left, r.bottom - r.top);
    // The rectangles have been copied into shown, so the handle can be deleted next.
    if (widget) widget->setMask(shown);
    ::DeleteObject(region);
  }
  if (widget && redraw) widget->update();
  return 1;
}
