#include "platform/win/display_flush.h"

#include <dlfcn.h>

#include <QAbstractEventDispatcher>
#include <QGuiApplication>
#include <QPointer>

namespace platform::detail {

namespace {

// The layer does not link the X libraries: Qt's xcb plugin has loaded them when it runs.
using XcbFlush = int (*)(xcb_connection_t*);

}  // namespace

void FlushDisplayBeforeSleeping() {
  // Per dispatcher: a later application object (tests make several) has its own.
  static QPointer<QAbstractEventDispatcher> installedOn;
  auto* app = qobject_cast<QGuiApplication*>(QCoreApplication::instance());
  QAbstractEventDispatcher* dispatcher = QAbstractEventDispatcher::instance();
  if (!app || !dispatcher || installedOn == dispatcher) return;
  installedOn = dispatcher;
  auto* x11 = app->nativeInterface<QNativeInterface::QX11Application>();
  if (!x11 || !x11->connection()) return;
  auto flush = reinterpret_cast<XcbFlush>(dlsym(RTLD_DEFAULT, "xcb_flush"));
  if (!flush) return;
  xcb_connection_t* connection = x11->connection();
  QObject::connect(dispatcher, &QAbstractEventDispatcher::aboutToBlock, app,
                   [flush, connection] { flush(connection); });
}

}  // namespace platform::detail
