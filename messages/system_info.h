#pragma once
// What the library tells of the machine and the program: the system's version, the running
// thread.
#include "platform/core/cstring.h"
#include "platform/core/types.h"
#include "platform/sys/system_info.h"

// The system's version record.
class FSystem {
 public:
  // fill: ask the system for the record; otherwise it stays zeroed.
  explicit FSystem(int fill);
  // A given record (tests).
  explicit FSystem(const platform::OSVERSIONINFOA& info) : Info(info) {}

  // True unless the platform is one of the two oldest (ids 0 and 1).
  int IsNT() const;
  // "6.1", and the service-pack text after a blank when there is one; the oldest platforms
  // give "95", "98" or "ME".
  CString GetVersionText() const;

  platform::OSVERSIONINFOA Info{};
};

// Whether the calling thread is a given one (callers pass the application's MainThreadId).
class FCurrentThread {
 public:
  int IsThread(DWORD threadId) const;
};
