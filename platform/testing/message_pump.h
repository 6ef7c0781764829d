#pragma once
// Serving the user-interface thread's messages in tests, outside any running loop.
#include <functional>

namespace platform::testing {

// Serves Qt's events and every posted, sent or made message until nothing is waiting. A posted
// WM_QUIT stays posted. A queue that never empties fails the test.
void ProcessPendingMessages();

// Serves as ProcessPendingMessages does until done() holds (for work on other threads).
void ServeEventsUntil(const std::function<bool()>& done);

}  // namespace platform::testing
