#pragma once
// Thread identities: a 32-bit id per thread (the kernel's thread id), and the one thread that
// runs the user interface. Until a thread registers as that, it is the process's main thread.
#include <functional>
#include <thread>

#include "platform/core/types.h"

namespace platform {

DWORD GetCurrentThreadId();

// Registers the calling thread as the user-interface thread (at start-up).
void RegisterUserInterfaceThread();
DWORD GetUserInterfaceThreadId();
bool IsUserInterfaceThread();

// Suspends the calling thread for about ms milliseconds.
void Sleep(DWORD ms);

// A std::thread that knows its 32-bit id once started and is joined when destroyed.
class WorkerThread {
 public:
  WorkerThread() = default;
  ~WorkerThread() { Join(); }
  WorkerThread(const WorkerThread&) = delete;
  WorkerThread& operator=(const WorkerThread&) = delete;

  // Starts body on a new thread; returns once the thread runs. False when one is running
  // already or no thread could be made.
  bool Start(std::function<void()> body);
  // Waits for the thread to end.
  void Join();
  bool IsStarted() const { return thread_.joinable(); }
  DWORD GetThreadId() const { return id_; }

 private:
  std::thread thread_;
  DWORD id_ = 0;
};

}  // namespace platform
