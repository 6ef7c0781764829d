// The library's start-up, in the order in which its services come into being.
#include "foundation/dword_option.h"
#include "foundation/file_definitions.h"
#include "foundation/timing_stamp.h"
#include "graphics/application.h"
#include "messages/string_ids.h"
#include "messages/system_info.h"
#include "messages/trace.h"
#include "messages/trace_subjects.h"
#include "messages/version_text.h"
#include "platform/core/time_value.h"

namespace {

constexpr int kRecentFiles = 6;
constexpr const char* kTraceSection = "TRACE";
// Switched on by a line "Spool = (start)" in the profile's TRACE section.
constexpr const char* kSpoolAtStart = "TRACE,Spool,0,start";

}  // namespace

int FApplication::OnInit(const CString& logPath, const FItemList* subjects) {
  SetRegistryKey(GetCompanyName());
  LoadStdProfileSettings(kRecentFiles);

  // The log comes first because the lines and reports below are written to it. An empty path is no
  // failure: the program then runs without a log.
  if (!StartLog(logPath)) return 0;
  if (!Trace) {
    ReportMemoryError("Appl:nInit:E001", "");
    return 0;
  }
  Trace->AddCode(0);
  // The second stamp marks the first: the start of the run.
  MakeTimingStamp("B", ':');
  MakeTimingStamp("B", ':');

  WriteLog(FMessage::WithThreeArguments(kIdsLogHeader, GetCompanyName(), FormatVersionText("", -1, -1, -1),
                                        CTime::GetCurrentTime().Format("%H:%M:%S %d/%m/%Y"))
               .Text,
           0, 1);
  LogWindowsVersion(FSystem(1));

  // Without a profile every option gives its default.
  LoadProfile(0);
  // The switches are read from the profile, so it must be loaded by now.
  SetTraceSwitches(subjects);
  // Spooling begins after the header lines, which therefore reach the log at once and are not held
  // back.
  if (FFlagOption(kSpoolAtStart).IsSet()) Trace->SetSpooling(1);

  FileDefinitions = std::make_unique<FFileDefinitions>();
  return 1;
}

// Joins the caller's subjects to the built-in ones, then looks up each subject's name as an option
// in the TRACE section. Trace must exist already.
void FApplication::SetTraceSwitches(const FItemList* subjects) {
  FTraceSubjects all;
  if (subjects) {
    for (POSITION pos = subjects->GetHeadPosition(); pos;) {
      const auto* subject = static_cast<const FItem*>(static_cast<const FObject*>(subjects->GetNext(pos)));
      if (subject) all.AddItem(subject->GetId(), subject->GetName(), FALSE);
    }
  }
  for (POSITION pos = all.GetHeadPosition(); pos;) {
    const auto* subject = static_cast<const FItem*>(static_cast<const FObject*>(all.GetNext(pos)));
    const DWORD bits = FDwordOption(kTraceSection, subject->GetName(), 0).GetValue() & 0xFFFF;
    // The value goes in the high word and the subject's id in the low one: TRACEFILE = 3 with id
    // 23 gives 0x00030017.
    Trace->SetSwitch((bits << 16) | (static_cast<DWORD>(subject->GetId()) & 0xFFFF), 1);
  }
}

void FApplication::LogWindowsVersion(const FSystem& system) {
  WriteLog(FMessage::WithArgument(kIdsRunningUnder, system.GetVersionText()).Text, 0, 1);
}
