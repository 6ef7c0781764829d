// The library's start-up, in the order in which its services come into being.
#include "foundation/timing_stamp.h"
#include "messages/application.h"
#include "messages/system_info.h"
#include "messages/trace.h"
#include "messages/version_text.h"
#include "platform/core/time_value.h"
#include "storage/file_definitions.h"

namespace {

constexpr UINT kLogHeader = 9916;     // "////  %1 %2 log file created at %3"
constexpr UINT kRunningUnder = 10028;  // "////  Running under Linux %1"
constexpr int kRecentFiles = 6;

}  // namespace

int FApplication::OnInit(const CString& logPath) {
  SetRegistryKey(GetCompanyName());
  LoadStdProfileSettings(kRecentFiles);

  if (!StartLog(logPath)) return 0;
  if (!Trace) {
    ReportMemoryError("Appl:nInit:E001", "");
    return 0;
  }
  Trace->AddCode(0);
  // The second stamp marks the first: the start of the run.
  MakeTimingStamp("B", ':');
  MakeTimingStamp("B", ':');

  WriteLog(FMessage::WithThreeArguments(kLogHeader, GetCompanyName(), FormatVersionText("", -1, -1, -1),
                                        CTime::GetCurrentTime().Format("%H:%M:%S %d/%m/%Y"))
               .Text,
           0, 1);
  LogWindowsVersion(FSystem(1));

  FileDefinitions = std::make_unique<FFileDefinitions>();
  return 1;
}

void FApplication::LogWindowsVersion(const FSystem& system) {
  WriteLog(FMessage::WithArgument(kRunningUnder, system.GetVersionText()).Text, 0, 1);
}
