#include "platform/testing/fault_runs.h"

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>

#include "platform/sys/fault_points.h"

namespace platform::testing {

bool EndsAtCall(int k, const char* folder, const std::function<void()>& save) {
  const pid_t child = fork();
  if (child < 0) return false;
  if (child == 0) {
    fault_points::Arm(k, 0, folder);
    save();
    _exit(0);
  }
  int status = 0;
  while (waitpid(child, &status, 0) < 0)
    if (errno != EINTR) return false;
  return WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL;
}

}  // namespace platform::testing
