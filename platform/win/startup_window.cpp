/*
 * Runs a bare Qt main window until the event loop ends and returns the loop's exit code.
 */
#include "platform/win/startup_window.h"

#include <QApplication>
#include <QMainWindow>

namespace platform {

int RunStartupWindow(int argc, char** argv, const char* title) {
  QApplication app(argc, argv);
  QMainWindow window;
  window.setWindowTitle(QString::fromUtf8(title));
  window.resize(1024, 768);
  window.show();
  return app.exec();
}

}  // namespace platform
