#include "platform/testing/message_pump.h"

#include <QCoreApplication>
#include <chrono>
#include <thread>

#include <gtest/gtest.h>

#include "platform/win/message_queue.h"

namespace platform::testing {

void ProcessPendingMessages() {
  for (int round = 0; round < 1000000; ++round) {
    QCoreApplication::processEvents(QEventLoop::AllEvents);
    // The running loop deletes what asked for a deferred delete; processEvents alone does not.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    platform::ServePendingMessages();
    if (!platform::HasPendingMessages()) return;
  }
  ADD_FAILURE() << "the message queue never empties";
}

void ServeEventsUntil(const std::function<bool()>& done) {
  for (;;) {
    ProcessPendingMessages();
    if (done()) return;
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
}

}  // namespace platform::testing
