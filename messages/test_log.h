#pragma once
// For tests: an application with its log in a temporary program folder, and the log read
// back as bytes or as lines (messages/test_run.h; the same without an application).
#include "messages/application.h"
#include "messages/test_run.h"

namespace messages_testing {

using LoggedApplication = BasicLoggedRun<FApplication>;

}  // namespace messages_testing
