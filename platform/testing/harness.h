#pragma once
// The test harness as a whole: installed once by the test main, reset before every test.
// Before each test: box and modal scripts, records and beeps are forgotten; the clock runs
// free again; the program folder is an empty one of the binary's own; the registry store is a
// fresh file of the test's own (never the user's); nothing is left posted to the user-interface
// thread.

namespace platform::testing {

// Installs every recording and answering hook and resets them before each test. Call after
// the Qt application and GoogleTest exist.
void InstallHarness();

// Does what is done before each test.
void ResetHarness();

}  // namespace platform::testing
