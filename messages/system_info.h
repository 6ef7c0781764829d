#pragma once
// What the library tells of the machine and the program: the system's version, the memory
// figures, software levels, the running thread.
#include "foundation/item.h"
#include "foundation/object.h"
#include "platform/core/cstring.h"
#include "platform/core/types.h"
#include "platform/sys/system_info.h"

// The system's version record.
class FSystem : public FObject {
 public:
  // fill: ask the system for the record; otherwise it stays zeroed.
  explicit FSystem(int fill);
  // A given record (tests).
  explicit FSystem(const platform::OSVERSIONINFOA& info) : info(info) {}

  // True unless the platform is one of the two oldest (ids 0 and 1).
  int IsNT() const;
  // "6.1", and the service-pack text after a blank when there is one; the oldest platforms
  // give "95", "98" or "ME".
  CString GetVersionText() const;

  platform::OSVERSIONINFOA info{};
};

// A snapshot of the memory figures, taken when it is built.
class FMemoryStatus : public FObject {
 public:
  FMemoryStatus();

  // Traces the eight figures, one labelled line each, and hands the detail back.
  CString Dump(const CString& detail) override;

  platform::MEMORYSTATUS status{};
};

// A software level: major (bits 16 to 31), minor (8 to 15) and build (0 to 7) in the id, and
// its text "V2.3.0" as the name.
class FSoftLevel : public FItem {
 public:
  explicit FSoftLevel(DWORD level);

  unsigned GetMajor() const { return static_cast<DWORD>(Id) >> 16; }
  unsigned GetMinor() const { return (static_cast<DWORD>(Id) >> 8) & 0xFF; }
  unsigned GetBuild() const { return static_cast<DWORD>(Id) & 0xFF; }
};

// Whether the calling thread is a given one (callers pass the application's MainThreadId).
class FCurrentThread : public FItem {
 public:
  int IsThread(DWORD threadId) const;
};
