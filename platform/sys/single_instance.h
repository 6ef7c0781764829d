#pragma once
// One running copy of a program: a lock file in $XDG_RUNTIME_DIR (or /tmp) named as the
// program names its semaphore, held with flock. The kernel drops the lock when the process
// ends, however it ends, so a crash never blocks the next start.
#include "platform/core/cstring.h"

namespace platform {

class SingleInstanceLock {
 public:
  SingleInstanceLock() = default;
  ~SingleInstanceLock() { Release(); }
  SingleInstanceLock(const SingleInstanceLock&) = delete;
  SingleInstanceLock& operator=(const SingleInstanceLock&) = delete;

  // True when this object now holds the lock; false when another holder (another process, or
  // another object of this one) has it, or the file cannot be made.
  bool Acquire(const char* name);
  void Release();
  bool IsHeld() const { return fd_ >= 0; }

  // The lock file for a name; '/' and '\\' in the name become '_'.
  static CString LockFilePath(const char* name);

 private:
  int fd_ = -1;
};

}  // namespace platform
