/*
 * Builds a version record from given numbers, so that version texts can be tested without asking
 * the running system; a service-pack text too long for its field is cut.
 */
#pragma once
// For tests: a system version record.
#include <cstring>

#include "platform/sys/system_info.h"

namespace messages_testing {

inline platform::OSVERSIONINFOA Version(DWORD platformId, DWORD major, DWORD minor, const char* servicePack) {
  platform::OSVERSIONINFOA info;
  info.dwOSVersionInfoSize = sizeof info;
  info.dwPlatformId = platformId;
  info.dwMajorVersion = major;
  info.dwMinorVersion = minor;
  std::strncpy(info.szCSDVersion, servicePack, sizeof info.szCSDVersion - 1);
  return info;
}

}  // namespace messages_testing
