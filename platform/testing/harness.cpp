/*
 * Ties the separate scripts and records of the test platform into one install and one reset.
 * Installing registers the controls and hooks, resets once, then adds a GoogleTest listener that
 * resets again as each test starts. State shared across the process, such as key states, clipboard
 * and queued messages, so does not pass from one test to the next.
 */
#include "platform/testing/harness.h"

#include <gtest/gtest.h>

#include "platform/gdi/font.h"
#include "platform/testing/base_harness.h"
#include "platform/testing/beep_record.h"
#include "platform/testing/file_dialog_script.h"
#include "platform/testing/print_dialog_script.h"
#include "platform/testing/modal_script.h"
#include "platform/win/application_state.h"
#include "platform/win/clipboard.h"
#include "platform/win/keyboard.h"
#include "platform/win/message_queue.h"
#include "platform/win/standard_controls.h"
#include "platform/win/system_metrics.h"

namespace platform::testing {

namespace {

// GoogleTest calls this before it constructs the test's fixture, so what a fixture's constructor
// or SetUp scripts is kept, while what SetUpTestSuite scripts is reset.
class ResetBeforeEachTest : public ::testing::EmptyTestEventListener {
  void OnTestStart(const ::testing::TestInfo&) override { ResetHarness(); }
};

}  // namespace

void InstallHarness() {
  RegisterStandardControls();
  InstallModalScript();
  InstallFileDialogScript();
  InstallPrintDialogScript();
  InstallBeepRecord();
  // Suite set-up runs before the first OnTestStart, so the state is reset here too. GoogleTest
  // owns the listener appended next and deletes it.
  ResetHarness();
  ::testing::UnitTest::GetInstance()->listeners().Append(new ResetBeforeEachTest);
}

void ResetHarness() {
  ResetModalScript();
  ResetFileDialogScript();
  ResetPrintDialogScript();
  ResetBeepRecord();
  ResetBaseHarness();
  DiscardQueuedMessages();
  detail::ResetKeyStates();
  FollowDesktopActivation(false);
  SetApplicationActive(true);
  detail::ResetClipboard();
  SetDisplayResolution(SIZE{0, 0});
  platform::gdi::RefuseFontCreations(0);
}

}  // namespace platform::testing
