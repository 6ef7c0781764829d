#pragma once
// What the system tells about the machine: memory figures (Windows' 32-bit record, saturated
// at 0xFFFFFFFF) and the version record, whose figures come from the kernel (uname).
// Tests set both.
#include "platform/core/cstring.h"
#include "platform/core/types.h"

namespace platform {

struct MEMORYSTATUS {
  DWORD dwLength = 0;
  DWORD dwMemoryLoad = 0;  // percent of physical memory in use
  DWORD dwTotalPhys = 0;
  DWORD dwAvailPhys = 0;
  DWORD dwTotalPageFile = 0;  // physical memory plus swap
  DWORD dwAvailPageFile = 0;
  DWORD dwTotalVirtual = 0;  // the process's address space
  DWORD dwAvailVirtual = 0;
};

// The same figures in bytes, before saturation.
struct MemoryFigures {
  ULONGLONG totalPhys = 0, availPhys = 0;
  ULONGLONG totalPageFile = 0, availPageFile = 0;
  ULONGLONG totalVirtual = 0, availVirtual = 0;
};

MemoryFigures ReadMemoryFigures();
void GlobalMemoryStatus(MEMORYSTATUS* status);
// Figures that GlobalMemoryStatus reports from now on; null returns to the system's.
void SetMemoryFiguresForTests(const MemoryFigures* figures);

constexpr DWORD VER_PLATFORM_WIN32s = 0;
constexpr DWORD VER_PLATFORM_WIN32_WINDOWS = 1;
constexpr DWORD VER_PLATFORM_WIN32_NT = 2;

struct OSVERSIONINFOA {
  DWORD dwOSVersionInfoSize = 0;
  DWORD dwMajorVersion = 0;
  DWORD dwMinorVersion = 0;
  DWORD dwBuildNumber = 0;
  DWORD dwPlatformId = 0;
  char szCSDVersion[128] = {};  // empty here: Linux has no service packs
};

// Platform id 2 and the kernel's release numbers ("6.1.0-18-amd64": 6, 1, build 0). FALSE
// when the record's size field is not set.
BOOL GetVersionExA(OSVERSIONINFOA* info);
// A record that GetVersionExA reports from now on; null returns to the kernel's.
void SetVersionForTests(const OSVERSIONINFOA* info);

// uname's system name ("Linux") and release ("6.1.0-18-amd64").
CString GetKernelName();
CString GetKernelRelease();

}  // namespace platform
