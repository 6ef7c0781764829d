/*
 * Splits a command line into arguments, spawns a program with them and collects its exit status
 * through waitpid. Both Start overloads meet in the one that takes a vector, which clears what the
 * last program left. Wait and HasEnded pass a collected status to Reaped, which marks the program
 * as ended. A child can be reaped only once, so that mark keeps later calls from waiting again and
 * tells the destructor whether a reaper thread is needed.
 */
#include "platform/sys/process.h"

#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <thread>

#include "platform/core/cstring.h"
#include "platform/sys/paths.h"

extern char** environ;

namespace platform {

std::vector<std::string> SplitCommandLine(const char* commandLine) {
  std::vector<std::string> args;
  const char* p = commandLine ? commandLine : "";
  for (;;) {
    while (*p == ' ' || *p == '\t') ++p;
    if (!*p) break;
    std::string arg;
    bool quoted = false;
    for (; *p && (quoted || (*p != ' ' && *p != '\t')); ++p) {
      if (*p == '\\') {
        std::size_t slashes = 0;
        while (p[slashes] == '\\') ++slashes;
        if (p[slashes] == '"') {
          arg.append(slashes / 2, '\\');
          p += slashes;
          if (slashes % 2 == 1) {
            arg += '"';
            continue;  // the literal quote is taken; the loop steps past it
          }
          quoted = !quoted;
        } else {
          arg.append(slashes, '\\');
          // One short of the whole run, because the loop's own ++p takes the last step.
          p += slashes - 1;
        }
      } else if (*p == '"') {
        quoted = !quoted;
      } else {
        arg += *p;
      }
    }
    // Pushed even when empty, so a pair of quotes alone gives one empty argument.
    args.push_back(std::move(arg));
  }
  return args;
}

Process::~Process() {
  if (pid_ <= 0 || ended_) return;
  // Nobody waits for this child: a thread of its own reaps it, by its pid only.
  int pid = pid_;
  // The thread outlives the object, so it captures a copy of the pid and not this.
  std::thread([pid] {
    int status;
    while (waitpid(pid, &status, 0) < 0 && errno == EINTR) {
    }
  }).detach();
}

bool Process::Start(const char* path, const char* commandLine, int* osError) {
  return Start(path, SplitCommandLine(commandLine), osError);
}

bool Process::Start(const char* path, const std::vector<std::string>& arguments, int* osError) {
  // A program that has exited still counts as running here until Wait or HasEnded has collected
  // its status.
  if (pid_ > 0 && !ended_) {
    if (osError) *osError = EBUSY;
    return false;
  }
  pid_ = 0;
  ended_ = false;
  exitCode_ = 0;
  CString program = ResolvePath(path);
  std::vector<std::string> args = arguments;
  if (args.empty()) args.push_back(program.str());
  std::vector<char*> argv;
  // argv points into the strings of args, so args must be complete by now and stay unchanged until
  // the spawn returns.
  for (std::string& a : args) argv.push_back(a.data());
  argv.push_back(nullptr);

  pid_t pid = 0;
  // glibc reports a failed exec in the result, so success means the program runs.
  int result = posix_spawn(&pid, program.IsEmpty() ? "" : program.GetString(), nullptr, nullptr, argv.data(), environ);
  if (result != 0) {
    if (osError) *osError = result;
    return false;
  }
  pid_ = pid;
  return true;
}

bool Process::Reaped(int status) {
  ended_ = true;
  exitCode_ = WIFEXITED(status) ? static_cast<DWORD>(WEXITSTATUS(status))
                                : WIFSIGNALED(status) ? 128u + static_cast<DWORD>(WTERMSIG(status)) : 0u;
  return true;
}

bool Process::Wait() {
  if (pid_ <= 0) return false;
  if (ended_) return true;
  int status = 0;
  for (;;) {
    pid_t r = waitpid(pid_, &status, 0);
    if (r == pid_) return Reaped(status);
    if (r < 0 && errno == EINTR) continue;
    return false;
  }
}

bool Process::HasEnded() {
  if (pid_ <= 0) return false;
  if (ended_) return true;
  int status = 0;
  pid_t r;
  do {
    r = waitpid(pid_, &status, WNOHANG);
  } while (r < 0 && errno == EINTR);
  // r is 0 while the program still runs, so the state stays untouched until there is a status to
  // store.
  return r == pid_ && Reaped(status);
}

}  // namespace platform
