#pragma once
// For tests: an application with its log in a temporary program folder, and the log read
// back as bytes or as lines (messages/test_run.h; the same without an application); the
// application started without a log.
#include "messages/application.h"
#include "messages/test_run.h"
#include "platform/testing/harness.h"

namespace messages_testing {

using LoggedApplication = BasicLoggedRun<FApplication>;

}  // namespace messages_testing

// The library started without a log, so that the file-type table exists; the boxes of the
// start-up are forgotten.
class StartedApplication {
 public:
  StartedApplication() {
    app.OnInit("");
    platform::testing::ResetHarness();
  }
  FApplication app;
};
