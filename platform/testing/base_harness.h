#pragma once
// The part of the test harness that needs no window: before each test the clock runs free
// again, the program folder is an empty one of the binary's own and the registry store a fresh
// file of the test's own (never the user's). The windowed harness (harness.h) does this too.

namespace platform::testing {

// Resets before every test from now on. Call once GoogleTest exists.
void InstallBaseHarness();

// Does what is done before each test.
void ResetBaseHarness();

}  // namespace platform::testing
