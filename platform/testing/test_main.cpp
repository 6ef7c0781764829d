// The main of every test binary: Qt headless on the offscreen platform, and a decimal-comma
// locale when one is installed, so that a locale-dependent number conversion shows at once.
// The harness answers every modal loop, so no test waits on a person.
#include <QApplication>
#include <clocale>
#include <cstdlib>

#include <gtest/gtest.h>

#include "platform/testing/harness.h"

int main(int argc, char** argv) {
  setenv("QT_QPA_PLATFORM", "offscreen", 1);
  for (const char* name : {"de_DE.UTF-8", "de_DE.utf8", "fr_FR.UTF-8"}) {
    if (std::setlocale(LC_ALL, name)) {
      setenv("LC_ALL", name, 1);
      break;
    }
  }
  ::testing::InitGoogleTest(&argc, argv);
  QApplication app(argc, argv);
  platform::testing::InstallHarness();
  return RUN_ALL_TESTS();
}
