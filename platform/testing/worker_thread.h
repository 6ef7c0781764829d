#pragma once
// A real worker thread for tests, joined while the user-interface thread keeps serving its
// events, so that a worker may wait on that thread (a message box, a sent message).
#include <atomic>
#include <functional>
#include <thread>

namespace platform::testing {

class WorkerThread {
 public:
  explicit WorkerThread(std::function<void()> fn);
  ~WorkerThread();  // joins as Join does
  WorkerThread(const WorkerThread&) = delete;
  WorkerThread& operator=(const WorkerThread&) = delete;

  // Serves the calling thread's events and posted messages until fn has returned, then joins.
  void Join();
  std::thread::id Id() const { return id_; }

 private:
  std::atomic<bool> done_{false};
  std::thread thread_;
  std::thread::id id_;
};

// Serves the calling thread's events and posted messages until done() holds.
void ServeEventsUntil(const std::function<bool()>& done);

}  // namespace platform::testing
