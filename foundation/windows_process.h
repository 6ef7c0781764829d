#pragma once
// FWindowsProcess: another program started with a command line (the exports open their file in
// the program registered for it; the recorder command runs the uploader and waits for it).
// The item's name is the program's path. The command line is passed whole, however long.
#include <memory>
#include <string>
#include <vector>

#include "foundation/item.h"

namespace platform {
class Process;
}

class FWindowsProcess : public FItem {
 public:
  explicit FWindowsProcess(const CString& programPath);
  ~FWindowsProcess() override;
  FWindowsProcess(const FWindowsProcess&) = delete;
  FWindowsProcess& operator=(const FWindowsProcess&) = delete;

  // Starts the program; true when it runs. Shows nothing: callers that only open a file in
  // another program may ignore the result. A program started earlier by this object and not
  // waited for is reaped when it ends.
  BOOL Launch(const CString& commandLine);
  // The same with the arguments given one by one (the first the program itself): a file or
  // folder name goes whole as one argument, whatever quotes or blanks it holds. Callers that
  // pass names use this.
  BOOL Launch(const std::vector<std::string>& arguments);
  // Launch, then waits without time-out for the program to end. A failed launch shows E0660
  // with the program's path; a failed wait is the system error "WinProc:Comp:E001".
  BOOL Complete(const CString& commandLine);
  BOOL Complete(const std::vector<std::string>& arguments);

  // The process id of the program last started (0 for none) and its exit status after Complete.
  DWORD GetProcessId() const;
  DWORD GetExitCode() const;

 private:
  std::unique_ptr<platform::Process> process_;
};
