#include "foundation/windows_process.h"

#include "foundation/reporting.h"
#include "messages/message.h"
#include "platform/sys/process.h"
#include "foundation/string_ids.h"

FWindowsProcess::FWindowsProcess(const CString& programPath) : FItem(0, programPath) {}

FWindowsProcess::~FWindowsProcess() = default;

BOOL FWindowsProcess::Launch(const CString& commandLine) { return Launch(platform::SplitCommandLine(commandLine)); }

BOOL FWindowsProcess::Launch(const std::vector<std::string>& arguments) {
  // A fresh process object for every start, as a new process handle would be: one still
  // running is handed to its own reaper when its object goes.
  process_ = std::make_unique<platform::Process>();
  return process_->Start(Name, arguments);
}

BOOL FWindowsProcess::Complete(const CString& commandLine) { return Complete(platform::SplitCommandLine(commandLine)); }

BOOL FWindowsProcess::Complete(const std::vector<std::string>& arguments) {
  if (!Launch(arguments)) {
    FMessage::WithArgument(kIdsLaunchFailed, Name).ShowWarning();
    return FALSE;
  }
  if (process_->Wait()) return TRUE;
  ReportSystem("WinProc:Comp:E001", CString());
  return FALSE;
}

DWORD FWindowsProcess::GetProcessId() const { return process_ ? process_->GetProcessId() : 0; }

DWORD FWindowsProcess::GetExitCode() const { return process_ ? process_->GetExitCode() : 0; }
