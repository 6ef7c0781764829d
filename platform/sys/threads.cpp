/*
 * Gives threads their kernel ids, remembers which one runs the user interface, and wraps
 * std::thread so that its id is known when Start returns.
 */
#include "platform/sys/threads.h"

#include <unistd.h>

#include <atomic>
#include <chrono>
#include <future>
#include <system_error>

namespace platform {

namespace {
std::atomic<DWORD> userInterfaceThread{0};
}

DWORD GetCurrentThreadId() {
  thread_local const DWORD id = static_cast<DWORD>(gettid());
  return id;
}

void RegisterUserInterfaceThread() { userInterfaceThread = GetCurrentThreadId(); }

DWORD GetUserInterfaceThreadId() {
  // 0 means no thread has registered; on Linux the main thread's id equals the process id.
  DWORD id = userInterfaceThread;
  return id != 0 ? id : static_cast<DWORD>(getpid());
}

bool IsUserInterfaceThread() { return GetCurrentThreadId() == GetUserInterfaceThreadId(); }

void Sleep(DWORD ms) { std::this_thread::sleep_for(std::chrono::milliseconds(ms)); }

bool WorkerThread::Start(std::function<void()> body) {
  if (thread_.joinable() || !body) return false;
  std::promise<DWORD> started;
  std::future<DWORD> id = started.get_future();
  try {
    // Capturing the local promise by reference works because Start waits for the id before it
    // returns.
    thread_ = std::thread([&started, body = std::move(body)] {
      started.set_value(GetCurrentThreadId());
      body();
    });
  } catch (const std::system_error&) {
    return false;
  }
  id_ = id.get();
  return true;
}

void WorkerThread::Join() {
  if (thread_.joinable()) thread_.join();
}

}  // namespace platform
