#include "platform/testing/base_harness.h"

#include <string>

#include <gtest/gtest.h>

#include "platform/core/clock.h"
#include "platform/sys/paths.h"
#include "platform/sys/registry_store.h"
#include "platform/testing/temporary_folder.h"

namespace platform::testing {

namespace {

class ResetBeforeEachTest : public ::testing::EmptyTestEventListener {
  void OnTestStart(const ::testing::TestInfo&) override { ResetBaseHarness(); }
};

// Holds each test's registry file; removed when the test binary ends.
TemporaryFolder& RegistryFolder() {
  static TemporaryFolder folder;
  return folder;
}

// The program folder of the binary's tests: not the build folder, which the shares of one binary
// and every other test binary would open at once (a program opens its profile exclusively).
TemporaryFolder& ProgramFolder() {
  static TemporaryFolder folder;
  return folder;
}

}  // namespace

void InstallBaseHarness() {
  ResetBaseHarness();
  ::testing::UnitTest::GetInstance()->listeners().Append(new ResetBeforeEachTest);
}

void ResetBaseHarness() {
  static int tests = 0;
  ResetClock();
  SetProgramFolder(ProgramFolder().Path().c_str());
  SetRegistryFile(RegistryFolder().File("registry-" + std::to_string(++tests) + ".ini").c_str());
}

}  // namespace platform::testing
