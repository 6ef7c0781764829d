/*
 * Asks the system for its version, memory and thread figures and turns them into text or trace
 * lines. The version and memory records are filled in the constructors, so the methods work on
 * that stored copy and do not see later changes in the system, while the thread test asks afresh
 * at each call.
 */
#include "messages/system_info.h"

#include <algorithm>
#include <iterator>

#include "messages/labelled_text.h"
#include "messages/run_log.h"
#include "messages/str_build.h"
#include "messages/trace.h"
#include "messages/trace_format.h"
#include "platform/sys/threads.h"

FSystem::FSystem(int fill) {
  if (!fill) return;
  // GetVersionExA reads this size to know which record it was handed, so it must be set before the
  // call.
  info.dwOSVersionInfoSize = sizeof(info);
  platform::GetVersionExA(&info);
}

int FSystem::IsNT() const {
  return info.dwPlatformId != platform::VER_PLATFORM_WIN32s && info.dwPlatformId != platform::VER_PLATFORM_WIN32_WINDOWS;
}

CString FSystem::GetVersionText() const {
  CString text;
  if (!IsNT()) {
    text = info.dwMinorVersion == 0 ? "95" : info.dwMinorVersion == 10 ? "98" : "ME";
  } else {
    text.Format("%u.%u", info.dwMajorVersion, info.dwMinorVersion);
  }
  // The search stops at the end of the array, so a text that fills the field without a closing
  // zero is still read within its bounds.
  const char* end = std::find(std::begin(info.szCSDVersion), std::end(info.szCSDVersion), '\0');
  StrAppendWord(text, CString(info.szCSDVersion, static_cast<int>(end - info.szCSDVersion)));
  return text;
}

FMemoryStatus::FMemoryStatus() {
  status.dwLength = sizeof(status);
  platform::GlobalMemoryStatus(&status);
}

CString FMemoryStatus::Dump(const CString& detail) {
  FRunLog* runLog = GetRunLog();
  // With no run log, or a run log without a trace, nothing is written and the detail goes back all
  // the same.
  FTrace* trace = runLog ? runLog->GetTrace() : nullptr;
  if (!trace) return detail;
  // The label column is as wide as "avail virtual: ".
  constexpr int kLabelWidth = 15;
  const std::pair<const char*, DWORD> figures[] = {
      {"memory load", status.dwMemoryLoad},
      {"total phys", status.dwTotalPhys},
      {"avail phys", status.dwAvailPhys},
      {"total file", status.dwTotalPageFile},
      {"avail file", status.dwAvailPageFile},
      {"alloc file", status.dwTotalPageFile - status.dwAvailPageFile},
      {"total virtual", status.dwTotalVirtual},
      {"avail virtual", status.dwAvailVirtual},
  };
  for (const auto& [label, value] : figures) trace->Write(StrLabelled(label, StrTraceHex(value), false, kLabelWidth), 1);
  return detail;
}

FSoftLevel::FSoftLevel(DWORD level) : FItem(static_cast<LONG>(level), CString()) {
  // The base already holds the id here, which the getters read: 0x00020300 splits into 2, 3 and 0.
  Name.Format("V%u.%u.%u", GetMajor(), GetMinor(), GetBuild());
}

int FCurrentThread::IsThread(DWORD threadId) const { return platform::GetCurrentThreadId() == threadId; }
