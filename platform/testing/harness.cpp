#include "platform/testing/harness.h"

#include <gtest/gtest.h>

#include "platform/testing/beep_record.h"
#include "platform/testing/modal_script.h"

namespace platform::testing {

namespace {

class ResetBeforeEachTest : public ::testing::EmptyTestEventListener {
  void OnTestStart(const ::testing::TestInfo&) override { ResetHarness(); }
};

}  // namespace

void InstallHarness() {
  InstallModalScript();
  InstallBeepRecord();
  ::testing::UnitTest::GetInstance()->listeners().Append(new ResetBeforeEachTest);
}

void ResetHarness() {
  ResetModalScript();
  ResetBeepRecord();
}

}  // namespace platform::testing
