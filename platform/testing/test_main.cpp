// The main of every test binary that may open a window: Qt headless on the offscreen platform
// around the run's environment (platform/testing/run_environment.h). The harness answers every
// modal loop, so no test waits on a person.
#include <QApplication>
#include <QThreadPool>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <system_error>

#include <gtest/gtest.h>

#include "platform/testing/harness.h"
#include "platform/testing/run_environment.h"

int main(int argc, char** argv) {
  platform::testing::RunEnvironment run;
  if (run.Folder().empty()) return 2;
  // The offscreen screen is 1280 x 1024 at 96 DPI. Qt reads the screen from a file when the
  // application starts; the file is removed at once.
  const std::filesystem::path screen =
      std::filesystem::temp_directory_path() / ("skorvelan-screen-" + std::to_string(getpid()) + ".json");
  std::ofstream(screen) << R"({"screens": [{"name": "test", "x": 0, "y": 0, "width": 1280, "height": 1024, )"
                           R"("logicalDpi": 96, "logicalBaseDpi": 96, "dpr": 1}]})";
  setenv("QT_QPA_PLATFORM", ("offscreen:configfile=" + screen.string()).c_str(), 1);
  platform::testing::RunEnvironment::InitTests(&argc, argv);
  int result = 0;
  {
    QApplication app(argc, argv);
    std::error_code ignored;
    std::filesystem::remove(screen, ignored);
    platform::testing::InstallHarness();
    result = RUN_ALL_TESTS();
    // Qt's pool threads end on their own idle timer; one ending while the leak check stops the
    // world at exit crashes the check, so they are joined first.
    QThreadPool::globalInstance()->waitForDone();
  }
  return run.End(result);
}
