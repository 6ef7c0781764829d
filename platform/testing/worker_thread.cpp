#include "platform/testing/worker_thread.h"

#include <QCoreApplication>
#include <chrono>

namespace platform::testing {

void ServeEventsUntil(const std::function<bool()>& done) {
  for (;;) {
    QCoreApplication::processEvents(QEventLoop::AllEvents);
    if (done()) return;
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
}

WorkerThread::WorkerThread(std::function<void()> fn)
    : thread_([this, fn = std::move(fn)] {
        fn();
        done_ = true;
      }),
      id_(thread_.get_id()) {}

WorkerThread::~WorkerThread() { Join(); }

void WorkerThread::Join() {
  if (!thread_.joinable()) return;
  ServeEventsUntil([this] { return done_.load(); });
  thread_.join();
}

}  // namespace platform::testing
