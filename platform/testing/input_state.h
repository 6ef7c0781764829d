#pragma once
// Input state for tests: keys and buttons held down as GetKeyState reports them. The harness
// lets every key go before each test and fixes the application as active (tests change it
// with platform::SetApplicationActive).
namespace platform::testing {

void SetKeyDown(int virtualKey, bool down);

}  // namespace platform::testing
