#pragma once
// The test harness as a whole: installed once by the test main, reset before every test.

namespace platform::testing {

// Installs every recording and answering hook and resets them before each test. Call after
// the Qt application and GoogleTest exist.
void InstallHarness();

// Forgets scripts and records (done before each test).
void ResetHarness();

}  // namespace platform::testing
