/*
 * Creates one QApplication on the first call and keeps it in a function-local static, so later
 * calls do nothing.
 */
#include "platform/testing/headless_application.h"

#include <QApplication>

#include <cstdlib>

namespace platform::testing {

void EnsureHeadlessApplication() {
  static QApplication* app = [] {
    // The final 0 leaves a platform already set in the environment in force.
    setenv("QT_QPA_PLATFORM", "offscreen", 0);
    // QApplication keeps referring to argc and argv, so they must outlive this call.
    static int argc = 1;
    static char name[] = "skorvelan";
    static char* argv[] = {name, nullptr};
    return new QApplication(argc, argv);
  }();
  (void)app;
}

}  // namespace platform::testing
