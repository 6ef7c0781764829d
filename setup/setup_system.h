#pragma once
// The version tests the setup program asks of the system's version record: the prerequisite
// "WINXP" is met by an NT-family system of version 5.1 or later. This system reports the NT
// platform with the kernel's release, so every supported system meets it.
#include "messages/system_info.h"

class FSetupSystem : public FSystem {
 public:
  using FSystem::FSystem;

  // The major (minor) version; 0 on the two oldest platforms.
  DWORD GetMajorVersion() const { return IsNT() ? info.dwMajorVersion : 0; }
  DWORD GetMinorVersion() const { return IsNT() ? info.dwMinorVersion : 0; }
  // False below 5 and for 5.0; true for 5.1 and every later version.
  BOOL IsWindowsXPOrLater() const {
    const DWORD major = GetMajorVersion();
    return major > 5 || (major == 5 && GetMinorVersion() > 0);
  }
};
