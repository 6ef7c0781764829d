#pragma once
// For tests that answer the run's report boxes (platform/testing/modal_script.h): the run's
// log and tables without an application, showing each report box as the program does.
#include "messages/message_box.h"
#include "messages/test_run.h"

class FBoxedTestRun : public FTestRun {
 protected:
  void ShowReportBox(const CString& text, bool exclamation, UINT helpId) override {
    ShowBox(text, exclamation ? MB_ICONEXCLAMATION | MB_OK : MB_OK, helpId);
  }
};

namespace messages_testing {

using BoxedLoggedRun = BasicLoggedRun<FBoxedTestRun>;

}  // namespace messages_testing
