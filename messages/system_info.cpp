#include "messages/system_info.h"

#include <algorithm>
#include <iterator>

#include "messages/application.h"
#include "messages/labelled_text.h"
#include "messages/str_build.h"
#include "messages/trace.h"
#include "messages/trace_format.h"
#include "platform/sys/threads.h"

FSystem::FSystem(int fill) {
  if (!fill) return;
  Info.dwOSVersionInfoSize = sizeof(Info);
  platform::GetVersionExA(&Info);
}

int FSystem::IsNT() const {
  return Info.dwPlatformId != platform::VER_PLATFORM_WIN32s && Info.dwPlatformId != platform::VER_PLATFORM_WIN32_WINDOWS;
}

CString FSystem::GetVersionText() const {
  CString text;
  if (!IsNT()) {
    text = Info.dwMinorVersion == 0 ? "95" : Info.dwMinorVersion == 10 ? "98" : "ME";
  } else {
    text.Format("%u.%u", Info.dwMajorVersion, Info.dwMinorVersion);
  }
  const char* end = std::find(std::begin(Info.szCSDVersion), std::end(Info.szCSDVersion), '\0');
  StrAppendWord(text, CString(Info.szCSDVersion, static_cast<int>(end - Info.szCSDVersion)));
  return text;
}

FMemoryStatus::FMemoryStatus() {
  Status.dwLength = sizeof(Status);
  platform::GlobalMemoryStatus(&Status);
}

CString FMemoryStatus::Dump(const CString& detail) {
  FApplication* app = GetApplication();
  FTrace* trace = app ? app->GetTrace() : nullptr;
  if (!trace) return detail;
  // The label column is as wide as "avail virtual: ".
  constexpr int kLabelWidth = 15;
  const std::pair<const char*, DWORD> figures[] = {
      {"memory load", Status.dwMemoryLoad},
      {"total phys", Status.dwTotalPhys},
      {"avail phys", Status.dwAvailPhys},
      {"total file", Status.dwTotalPageFile},
      {"avail file", Status.dwAvailPageFile},
      {"alloc file", Status.dwTotalPageFile - Status.dwAvailPageFile},
      {"total virtual", Status.dwTotalVirtual},
      {"avail virtual", Status.dwAvailVirtual},
  };
  for (const auto& [label, value] : figures) trace->Write(StrLabelled(label, StrTraceHex(value), false, kLabelWidth), 1);
  return detail;
}

FSoftLevel::FSoftLevel(DWORD level) : FItem(static_cast<LONG>(level), CString()) {
  Name.Format("V%u.%u.%u", GetMajor(), GetMinor(), GetBuild());
}

int FCurrentThread::IsThread(DWORD threadId) const { return platform::GetCurrentThreadId() == threadId; }
