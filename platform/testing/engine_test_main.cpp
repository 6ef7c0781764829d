// The main of the test binaries that open no window: the engine's and the platform base's. No Qt,
// no modal loop: the run's environment (run_environment.h) and the window-free harness alone.
#include <gtest/gtest.h>

#include "platform/testing/base_harness.h"
#include "platform/testing/run_environment.h"

int main(int argc, char** argv) {
  platform::testing::RunEnvironment run;
  if (run.Folder().empty()) return 2;
  platform::testing::RunEnvironment::InitTests(&argc, argv);
  platform::testing::InstallBaseHarness();
  return run.End(RUN_ALL_TESTS());
}
