/*
 * Runs the work in a forked child under ptrace and stops it at the entry and exit of each system
 * call. At an entry the call number selects which arguments name a file, the path is read from the
 * child's descriptors or memory, and a match with the folder adds to the count. When the count
 * reaches k the child is killed before the kernel carries out that call. Otherwise the child runs
 * on to its end and its exit status tells whether the work succeeded.
 */
#include "platform/testing/killed_run.h"

#include <signal.h>
#include <sys/ptrace.h>
#include <sys/syscall.h>
#include <sys/uio.h>
#include <sys/wait.h>
#include <unistd.h>

#include <climits>
#include <cstdio>
#include <cstdlib>

namespace platform::testing {

namespace {

// How a call names its file, and so which of its arguments must be looked up.
enum class Reach { kNone, kDescriptor, kPath, kPathAt, kTwoPaths };

Reach ReachOf(unsigned long long call) {
  switch (call) {
    case SYS_write:
    case SYS_pwrite64:
    case SYS_writev:
    case SYS_pwritev:
    case SYS_fsync:
    case SYS_fdatasync:
    case SYS_ftruncate:
      return Reach::kDescriptor;
    case SYS_unlink:
    case SYS_rename:
    case SYS_truncate:
      return Reach::kPath;
    case SYS_unlinkat:
      return Reach::kPathAt;
    case SYS_renameat:
    case SYS_renameat2:
      return Reach::kTwoPaths;
    default:
      return Reach::kNone;
  }
}

// readlink writes no ending NUL, so the string is built from the length it gives. Pipes and
// sockets give names such as "pipe:[123]", which match no folder.
std::string DescriptorPath(pid_t child, unsigned long long fd) {
  char link[64];
  std::snprintf(link, sizeof link, "/proc/%d/fd/%llu", static_cast<int>(child), fd);
  char target[PATH_MAX];
  const ssize_t n = ::readlink(link, target, sizeof target - 1);
  return n > 0 ? std::string(target, static_cast<size_t>(n)) : std::string();
}

// The buffer starts zeroed and its last byte is never read into, so the result always ends. An
// address that cannot be read gives an empty string, which InFolder rejects.
std::string ChildString(pid_t child, unsigned long long address) {
  char buffer[PATH_MAX] = {};
  iovec local{buffer, sizeof buffer - 1};
  iovec remote{reinterpret_cast<void*>(address), sizeof buffer - 1};
  // A string near the end of a mapping reads short; the part read is enough.
  if (::process_vm_readv(child, &local, 1, &remote, 1, 0) <= 0) {
    remote.iov_len = local.iov_len = 256;
    if (::process_vm_readv(child, &local, 1, &remote, 1, 0) <= 0) return std::string();
  }
  return buffer;
}

// A relative path counts as inside, since it is not resolved against the child's working
// directory.
bool InFolder(const std::string& path, const std::string& folder) {
  return !path.empty() && (path[0] != '/' || path.compare(0, folder.size(), folder) == 0);
}

bool ChangesFileIn(pid_t child, const __ptrace_syscall_info& info, const std::string& folder) {
  const auto& args = info.entry.args;
  switch (ReachOf(info.entry.nr)) {
    case Reach::kDescriptor:
      return DescriptorPath(child, args[0]).compare(0, folder.size(), folder) == 0;
    case Reach::kPath:
      return InFolder(ChildString(child, args[0]), folder);
    case Reach::kPathAt:
      return InFolder(ChildString(child, args[1]), folder);
    // renameat takes a directory and a path for each side, so the two paths are arguments 1 and 3;
    // either one in the folder is enough.
    case Reach::kTwoPaths:
      return InFolder(ChildString(child, args[1]), folder) || InFolder(ChildString(child, args[3]), folder);
    default:
      return false;
  }
}

}  // namespace

KilledRun RunKilledAt(int k, const std::string& folderPath, const std::function<bool()>& work) {
  KilledRun run;
  // The child's descriptors name their files by their real paths.
  char real[PATH_MAX];
  // The closing slash keeps "/tmp/ab/" from matching "/tmp/abc/file".
  const std::string folder = ::realpath(folderPath.c_str(), real) ? std::string(real) + "/" : folderPath;
  const pid_t child = ::fork();
  if (child < 0) return run;
  // The child stops itself before the work, so that the parent can set its tracing options first.
  // It leaves by _exit, which skips the exit handlers and stream buffers copied from the parent.
  if (child == 0) {
    ::ptrace(PTRACE_TRACEME, 0, nullptr, nullptr);
    ::raise(SIGSTOP);
    const bool done = work();
    ::_exit(done ? 0 : 1);
  }
  // Waits for the child's own stop. The options then mark system call stops with bit 0x80, kill
  // the child if this process ends, and trace the threads it starts.
  int status = 0;
  ::waitpid(child, &status, 0);
  ::ptrace(PTRACE_SETOPTIONS, child, nullptr,
           reinterpret_cast<void*>(PTRACE_O_TRACESYSGOOD | PTRACE_O_EXITKILL | PTRACE_O_TRACECLONE));
  pid_t stopped = child;
  int deliver = 0;
  // Each turn resumes the thread that stopped last, up to its next system call stop or signal,
  // then waits for any traced thread.
  for (;;) {
    ::ptrace(PTRACE_SYSCALL, stopped, nullptr, reinterpret_cast<void*>(static_cast<long>(deliver)));
    deliver = 0;
    stopped = ::waitpid(-1, &status, __WALL);
    if (stopped < 0) break;
    if (stopped == child && (WIFEXITED(status) || WIFSIGNALED(status))) break;
    if (!WIFSTOPPED(status)) continue;
    const int signal = WSTOPSIG(status);
    if (signal == (SIGTRAP | 0x80)) {
      // A call stops at entry and at exit; counting entries alone counts it once. The increment
      // comes last, so calls outside the folder leave the count alone. For write, fsync, rename
      // with k = 2 the write is done and the child dies entering fsync, with calls at 2. With k =
      // 0 the count, already 1 at the first comparison, never matches.
      __ptrace_syscall_info info{};
      if (::ptrace(PTRACE_GET_SYSCALL_INFO, stopped, reinterpret_cast<void*>(sizeof info), &info) > 0 &&
          info.op == PTRACE_SYSCALL_INFO_ENTRY && ChangesFileIn(stopped, info, folder) && ++run.calls == k) {
        run.killed = true;
        ::kill(child, SIGKILL);
        ::waitpid(child, &status, __WALL);
        break;
      }
    } else if (signal != SIGTRAP && signal != SIGSTOP) {
      deliver = signal;
    }
  }
  run.succeeded = !run.killed && WIFEXITED(status) && WEXITSTATUS(status) == 0;
  return run;
}

}  // namespace platform::testing
