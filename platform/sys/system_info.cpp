/*
 * Builds the Windows memory and version records from Linux sources. Memory figures are read from
 * /proc and getrlimit as 64-bit byte counts, then GlobalMemoryStatus narrows them to 32 bits; the
 * version is parsed out of uname's release text. Both paths look first at an override kept under
 * overridesMutex, and an override replaces the whole record, not single figures.
 */
#include "platform/sys/system_info.h"

#include <sys/resource.h>
#include <sys/utsname.h>

#include <fstream>
#include <mutex>
#include <optional>
#include <sstream>
#include <string>

#include "platform/core/text_format.h"

namespace platform {

namespace {

std::mutex overridesMutex;
std::optional<MemoryFigures> memoryOverride;
std::optional<OSVERSIONINFOA> versionOverride;

DWORD Saturated(ULONGLONG value) { return value > 0xFFFFFFFFull ? 0xFFFFFFFFu : static_cast<DWORD>(value); }

// A "Name:   1234 kB" figure of a /proc file, in bytes; 0 when absent.
ULONGLONG ProcFigure(const char* file, const std::string& name) {
  std::ifstream in(file);
  std::string line;
  while (std::getline(in, line)) {
    // Comparing the colon too keeps a name from matching a longer one that starts with it.
    if (line.compare(0, name.size() + 1, name + ":") != 0) continue;
    // The kernel counts in units of 1024 bytes, so "MemTotal: 2048 kB" gives 2097152.
    return static_cast<ULONGLONG>(ParseInteger(std::string_view(line).substr(name.size() + 1))) * 1024u;
  }
  return 0;
}

}  // namespace

MemoryFigures ReadMemoryFigures() {
  {
    // The lock covers just the override; the /proc files below are read without it.
    std::lock_guard lock(overridesMutex);
    if (memoryOverride) return *memoryOverride;
  }
  MemoryFigures f;
  f.totalPhys = ProcFigure("/proc/meminfo", "MemTotal");
  f.availPhys = ProcFigure("/proc/meminfo", "MemAvailable");
  f.totalPageFile = f.totalPhys + ProcFigure("/proc/meminfo", "SwapTotal");
  f.availPageFile = f.availPhys + ProcFigure("/proc/meminfo", "SwapFree");
  rlimit limit{};
  // A failing getrlimit counts as no limit.
  bool limited = getrlimit(RLIMIT_AS, &limit) == 0 && limit.rlim_cur != RLIM_INFINITY;
  // Without a limit the address space is the 47-bit user half of a 64-bit machine.
  f.totalVirtual = limited ? static_cast<ULONGLONG>(limit.rlim_cur) : (1ull << 47);
  ULONGLONG used = ProcFigure("/proc/self/status", "VmSize");
  // The subtraction is unsigned, so usage above the total has to give 0 here or it would wrap to a
  // huge figure.
  f.availVirtual = f.totalVirtual > used ? f.totalVirtual - used : 0;
  return f;
}

void GlobalMemoryStatus(MEMORYSTATUS* status) {
  if (!status) return;
  MemoryFigures f = ReadMemoryFigures();
  *status = MEMORYSTATUS();
  status->dwLength = sizeof(MEMORYSTATUS);
  // The first test also guards the division against a total of 0. With 512 MiB in total and 128
  // MiB available, 384 * 100 / 512 gives 75; fractions are dropped.
  status->dwMemoryLoad = f.totalPhys == 0 || f.availPhys >= f.totalPhys
                             ? 0
                             : static_cast<DWORD>((f.totalPhys - f.availPhys) * 100 / f.totalPhys);
  status->dwTotalPhys = Saturated(f.totalPhys);
  status->dwAvailPhys = Saturated(f.availPhys);
  status->dwTotalPageFile = Saturated(f.totalPageFile);
  status->dwAvailPageFile = Saturated(f.availPageFile);
  status->dwTotalVirtual = Saturated(f.totalVirtual);
  status->dwAvailVirtual = Saturated(f.availVirtual);
}

void SetMemoryFiguresForTests(const MemoryFigures* figures) {
  std::lock_guard lock(overridesMutex);
  if (figures) memoryOverride = *figures;
  else memoryOverride.reset();
}

BOOL GetVersionExA(OSVERSIONINFOA* info) {
  if (!info || info->dwOSVersionInfoSize != sizeof(OSVERSIONINFOA)) return FALSE;
  {
    std::lock_guard lock(overridesMutex);
    if (versionOverride) {
      *info = *versionOverride;
      // The override may carry a size of 0, so the field is set again after the copy.
      info->dwOSVersionInfoSize = sizeof(OSVERSIONINFOA);
      return TRUE;
    }
  }
  *info = OSVERSIONINFOA();
  info->dwOSVersionInfoSize = sizeof(OSVERSIONINFOA);
  info->dwPlatformId = VER_PLATFORM_WIN32_NT;
  // "6.1.0-18-amd64": major, minor and the third number as the build.
  std::string release = GetKernelRelease().str();
  DWORD* parts[] = {&info->dwMajorVersion, &info->dwMinorVersion, &info->dwBuildNumber};
  std::size_t pos = 0;
  // For "6.1.0-18-amd64" the loop stores 6, steps over the dot, stores 1, then 0, and ends at the
  // '-'. Parts it does not reach stay 0, as they do when the release text is empty because uname
  // failed.
  for (DWORD* part : parts) {
    if (pos >= release.size() || !IsAsciiDigit(static_cast<unsigned char>(release[pos]))) break;
    *part = static_cast<DWORD>(ParseInteger(std::string_view(release).substr(pos)));
    while (pos < release.size() && IsAsciiDigit(static_cast<unsigned char>(release[pos]))) ++pos;
    if (pos < release.size() && release[pos] == '.') ++pos;
    else break;
  }
  return TRUE;
}

void SetVersionForTests(const OSVERSIONINFOA* info) {
  std::lock_guard lock(overridesMutex);
  if (info) versionOverride = *info;
  else versionOverride.reset();
}

CString GetKernelName() {
  utsname names{};
  return uname(&names) == 0 ? CString(names.sysname) : CString();
}

CString GetKernelRelease() {
  utsname names{};
  return uname(&names) == 0 ? CString(names.release) : CString();
}

}  // namespace platform
