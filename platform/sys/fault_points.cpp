/*
 * Keeps one fault setting for the process, a mask of kinds, a path prefix and a target number,
 * under a mutex. Arm restarts the count; Pass counts the matching calls and turns the k-th into an
 * error or a SIGKILL.
 */
#include "platform/sys/fault_points.h"

#include <signal.h>
#include <unistd.h>

#include <atomic>
#include <cstring>
#include <mutex>
#include <string>

namespace platform::fault_points {

namespace {

std::atomic<bool> armed{false};
std::mutex state;
std::string watched;
int target = 0;
int error = 0;
int counted = 0;
unsigned kinds = anyCall;

}  // namespace

void Arm(int k, int osError, const char* folder, unsigned calls) {
  std::lock_guard lock(state);
  kinds = calls;
  watched = folder ? folder : "";
  target = k;
  error = osError;
  counted = 0;
  armed.store(true, std::memory_order_relaxed);
}

void Disarm() {
  std::lock_guard lock(state);
  armed.store(false, std::memory_order_relaxed);
  target = 0;
}

int CallsCounted() {
  std::lock_guard lock(state);
  return counted;
}

int Pass(Call call, const char* path) {
  if (!armed.load(std::memory_order_relaxed)) return 0;
  std::lock_guard lock(state);
  if (!(kinds & call)) return 0;
  if (!watched.empty() && (!path || std::strncmp(path, watched.c_str(), watched.size()) != 0)) return 0;
  // With k 2 the first matching call passes, the second is hit and the third passes again; k 0
  // hits none, as the first count is 1.
  if (++counted != target) return 0;
  if (error == 0) ::kill(::getpid(), SIGKILL);
  return error;
}

}  // namespace platform::fault_points
