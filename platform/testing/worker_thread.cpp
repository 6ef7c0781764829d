/*
 * Runs a function on its own thread and, when joined, serves the caller's events until an atomic
 * flag says the function has returned.
 */
#include "platform/testing/worker_thread.h"

#include <stdexcept>

#include "platform/testing/message_pump.h"

namespace platform::testing {

WorkerThread::WorkerThread(std::function<void()> fn) {
  bool started = thread_.Start([this, fn = std::move(fn)] {
    fn();
    done_ = true;
  });
  if (!started) throw std::runtime_error("cannot start a worker thread");
}

WorkerThread::~WorkerThread() { Join(); }

void WorkerThread::Join() {
  if (!thread_.IsStarted()) return;
  ServeEventsUntil([this] { return done_.load(); });
  // By now fn is over, so this wait is short.
  thread_.Join();
}

}  // namespace platform::testing
