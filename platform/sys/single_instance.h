#pragma once
// One running copy of a program per user: a lock file named as the program names its
// semaphore, held with flock, in a folder only the user can write: $XDG_RUNTIME_DIR when it is
// the user's own and closed to others, else "<name>-<uid>" made 0700 in $TMPDIR (or /tmp),
// else (that name taken by someone else) in "$HOME/.cache". The file is opened without following a
// link and must be the user's: another user can neither hold the lock nor lead it elsewhere.
// The kernel drops the lock when the process ends, however it ends, so a crash never blocks
// the next start.
#include "platform/core/cstring.h"

namespace platform {

class SingleInstanceLock {
 public:
  SingleInstanceLock() = default;
  ~SingleInstanceLock() { Release(); }
  SingleInstanceLock(const SingleInstanceLock&) = delete;
  SingleInstanceLock& operator=(const SingleInstanceLock&) = delete;

  // True when this object now holds the lock; false when another holder (another process, or
  // another object of this one) has it, or no file of the user's can be made.
  bool Acquire(const char* name);
  void Release();
  bool IsHeld() const { return fd_ >= 0; }

  // The lock file for a name ('/' and '\\' in the name become '_'): in the first of the
  // folders above that is the user's own; empty when none is.
  static CString LockFilePath(const char* name);

 private:
  int fd_ = -1;
};

}  // namespace platform
