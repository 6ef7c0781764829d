#pragma once
// A real worker thread for tests, joined while the user-interface thread keeps serving its
// events and messages, so that the worker may wait on that thread (a message box, a sent
// message).
#include <atomic>
#include <functional>

#include "platform/core/types.h"
#include "platform/sys/threads.h"

namespace platform::testing {

class WorkerThread {
 public:
  explicit WorkerThread(std::function<void()> fn);
  ~WorkerThread();  // joins as Join does
  WorkerThread(const WorkerThread&) = delete;
  WorkerThread& operator=(const WorkerThread&) = delete;

  // Serves the calling thread's events and messages until fn has returned, then joins.
  void Join();
  DWORD GetThreadId() const { return thread_.GetThreadId(); }

 private:
  std::atomic<bool> done_{false};
  platform::WorkerThread thread_;
};

}  // namespace platform::testing
