#include "messages/system_info.h"

#include <algorithm>

#include "messages/str_build.h"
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

int FCurrentThread::IsThread(DWORD threadId) const { return platform::GetCurrentThreadId() == threadId; }
