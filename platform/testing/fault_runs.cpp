#include "platform/testing/fault_runs.h"

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>

#include "platform/sys/fault_points.h"

namespace platform::testing {

namespace {

// The child's wait status after work, run in it with the fault points armed as asked (k 0: none);
// -1 when no child could be started.
int StatusOfChild(int k, const char* folder, const std::function<bool()>& work) {
  const pid_t child = fork();
  if (child < 0) return -1;
  if (child == 0) {
    if (k > 0) fault_points::Arm(k, 0, folder);
    _exit(work() ? 0 : 1);
  }
  int status = 0;
  while (waitpid(child, &status, 0) < 0)
    if (errno != EINTR) return -1;
  return status;
}

}  // namespace

bool EndsAtCall(int k, const char* folder, const std::function<void()>& save) {
  const int status = StatusOfChild(k, folder, [&save] {
    save();
    return true;
  });
  return status != -1 && WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL;
}

bool RunsInNewProcess(const std::function<bool()>& work) {
  const int status = StatusOfChild(0, nullptr, work);
  return status != -1 && WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

}  // namespace platform::testing
