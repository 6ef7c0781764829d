#pragma once
// Where a test's helpers find the boxes its program showed when no test run keeps them: the
// windowed harness installs the reader of the windows' message boxes; a test binary without
// windows shows none.
#include "platform/testing/fuzz_driver.h"

namespace platform::testing {

void InstallShownBoxes(FuzzBoxes boxes);

// What is installed; else a reader that finds no box and forgets nothing.
const FuzzBoxes& ShownBoxes();

}  // namespace platform::testing
