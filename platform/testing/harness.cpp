#include "platform/testing/harness.h"

#include <string>

#include <gtest/gtest.h>

#include "platform/core/clock.h"
#include "platform/gdi/font.h"
#include "platform/sys/paths.h"
#include "platform/sys/registry_store.h"
#include "platform/testing/beep_record.h"
#include "platform/testing/file_dialog_script.h"
#include "platform/testing/print_dialog_script.h"
#include "platform/testing/modal_script.h"
#include "platform/testing/temporary_folder.h"
#include "platform/win/application_state.h"
#include "platform/win/clipboard.h"
#include "platform/win/keyboard.h"
#include "platform/win/message_queue.h"
#include "platform/win/standard_controls.h"
#include "platform/win/system_metrics.h"

namespace platform::testing {

namespace {

class ResetBeforeEachTest : public ::testing::EmptyTestEventListener {
  void OnTestStart(const ::testing::TestInfo&) override { ResetHarness(); }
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

void InstallHarness() {
  RegisterStandardControls();
  InstallModalScript();
  InstallFileDialogScript();
  InstallPrintDialogScript();
  InstallBeepRecord();
  ResetHarness();
  ::testing::UnitTest::GetInstance()->listeners().Append(new ResetBeforeEachTest);
}

void ResetHarness() {
  static int tests = 0;
  ResetModalScript();
  ResetFileDialogScript();
  ResetPrintDialogScript();
  ResetBeepRecord();
  ResetClock();
  SetProgramFolder(ProgramFolder().Path().c_str());
  SetRegistryFile(RegistryFolder().File("registry-" + std::to_string(++tests) + ".ini").c_str());
  DiscardQueuedMessages();
  detail::ResetKeyStates();
  FollowDesktopActivation(false);
  SetApplicationActive(true);
  detail::ResetClipboard();
  SetDisplayResolution(SIZE{0, 0});
  platform::gdi::RefuseFontCreations(0);
}

}  // namespace platform::testing
