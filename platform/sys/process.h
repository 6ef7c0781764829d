#pragma once
// Starting another program: posix_spawn of a program path with arguments split from a
// command line by the Windows rules. A started child is always reaped by its own id: by Wait,
// or, when nobody waits, by a thread of its own once the Process object is gone.
#include <string>
#include <vector>

#include "platform/core/types.h"

namespace platform {

// Blanks and tabs separate arguments; double quotes group (and are dropped); backslashes are
// plain characters except before a double quote: 2n of them and a quote give n backslashes
// and a grouping quote, 2n+1 give n backslashes and a literal quote.
std::vector<std::string> SplitCommandLine(const char* commandLine);

class Process {
 public:
  Process() = default;
  ~Process();
  Process(const Process&) = delete;
  Process& operator=(const Process&) = delete;

  // Runs the program at path (found without regard to case) with the command line's
  // arguments as its argv (the first is, by convention, the program itself; an empty command
  // line gives the path alone). True only when the program was executed; otherwise the
  // system's error number goes to *osError when given. One program at a time per object:
  // a second Start before the first program was seen to end is refused (EBUSY).
  bool Start(const char* path, const char* commandLine, int* osError = nullptr);
  // The same with the arguments as they are, each one argv entry whatever it holds (quotes,
  // blanks, a leading '-'): nothing is split. The first is, by convention, the program itself;
  // none gives the path alone.
  bool Start(const char* path, const std::vector<std::string>& arguments, int* osError = nullptr);
  bool IsStarted() const { return pid_ > 0; }
  DWORD GetProcessId() const { return pid_ > 0 ? static_cast<DWORD>(pid_) : 0; }

  // Waits without time-out for the program to end; false when nothing was started or the
  // wait failed.
  bool Wait();
  // True once the program has ended (a poll).
  bool HasEnded();
  // The program's exit status; 128 + the signal's number for a program ended by a signal.
  DWORD GetExitCode() const { return exitCode_; }

 private:
  bool Reaped(int status);
  int pid_ = 0;
  bool ended_ = false;
  DWORD exitCode_ = 0;
};

}  // namespace platform
