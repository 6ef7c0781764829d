/*
 * Forks a child that takes the lock and then sleeps on a pipe. One pipe reports whether it got the
 * lock, the other ends it: the parent never writes to it but closes it, which the child sees as
 * end of file.
 */
#include "platform/testing/lock_in_other_process.h"

#include <sys/wait.h>
#include <unistd.h>

#include "platform/sys/single_instance.h"

namespace platform::testing {

LockInOtherProcess::LockInOtherProcess(const char* name) {
  int ready[2];
  int release[2];
  if (pipe(ready) != 0) return;
  if (pipe(release) != 0) {
    close(ready[0]);
    close(ready[1]);
    return;
  }
  const pid_t child = fork();
  if (child == 0) {
    close(ready[0]);
    // With its own copy of the write end open, the child would never see end of file and Release
    // would wait forever.
    close(release[1]);
    SingleInstanceLock lock;
    const char held = lock.Acquire(name) ? 1 : 0;
    (void)!write(ready[1], &held, 1);
    char done = 0;
    (void)!read(release[0], &done, 1);
    _exit(0);
  }
  close(ready[1]);
  close(release[0]);
  releaseFd_ = release[1];
  child_ = child;
  char held = 0;
  // Blocks until the child reports. Should it die first, the read gives 0 rather than hanging,
  // because the parent's write end is closed already.
  held_ = child > 0 && read(ready[0], &held, 1) == 1 && held == 1;
  close(ready[0]);
}

void LockInOtherProcess::Release() {
  // Must come before waitpid, since the child ends only once this is closed. The fields are reset
  // below, so a second call, such as the destructor's, does nothing.
  if (releaseFd_ >= 0) close(releaseFd_);
  releaseFd_ = -1;
  if (child_ > 0) {
    int status = 0;
    waitpid(child_, &status, 0);
  }
  child_ = -1;
  held_ = false;
}

}  // namespace platform::testing
