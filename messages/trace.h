#pragma once
// FTrace: the diagnostic output. One 16-bit switch word per trace subject (set from the
// profile at start-up), the writer that puts trace lines into the log from any thread, the
// start-up spool that holds lines back and writes them out together, and a list of codes kept
// for the application shell.
//
// Locks, always in this order: "trace write mutex" (every trace line), "log mutex" (inside the
// log writers), "trace buffer mutex" (every change of the spool; never held while writing).
#include <atomic>
#include <memory>
#include <utility>
#include <vector>

#include "platform/core/collections.h"
#include "platform/core/cstring.h"
#include "platform/core/types.h"

namespace platform {
class CMutex;
}
class FItemList;
class FPointerList;
class FStringMap;

class FTrace : public CWordArray {
 public:
  static constexpr DWORD kDefaultMaxSpool = 250000;

  // count switch words, all 0.
  explicit FTrace(int count);
  ~FTrace() override;

  // The low 16 bits of packed name a subject; its high 16 bits are or-ed into that subject's
  // word (on) or removed from it (off).
  void SetSwitch(DWORD packed, int on);

  // One trace line, with the UTC time in front when stamp is set and "th:" in front of that
  // on any thread but the user-interface thread.
  void Write(const CString& text, int stamp);

  // Offered every log line written with its trace flag; kept only while spooling. Called
  // with "log mutex" held.
  void SpoolLogLine(const CString& line, int blankLines);

  // On: the start banner, and lines are held back until more than MaxSpool have gathered.
  // Off: the held lines are written out and the end banner follows.
  void SetSpooling(int on);
  // The same with the spool limit given (on) instead of read from the profile.
  void SetSpooling(int on, DWORD maxSpool);
  void FlushSpool();
  int IsSpooling() const;
  DWORD GetMaxSpool() const { return MaxSpool; }

  // Stops all tracing for the rest of the run (the log passed its length limit).
  void Disable() { Disabled = true; }
  int IsDisabled() const { return Disabled; }

  // Codes kept for the application shell.
  void AddCode(DWORD code);
  int IncludesCode(DWORD code) const;

  // Diagnostic dumps, each line with a time stamp; a null list writes nothing. An item list:
  // its count, then each item's id and name. A pointer list: its name and count, then each
  // element traces itself.
  void TraceItemList(const FItemList* list);
  void TracePointerList(FPointerList* list);
  // A string map: its name and count, then each key and value.
  void TraceStringMap(const FStringMap* map);
  // Raw bytes: one line of at most 16 bytes as hexadecimal groups and
  // characters; returns the bytes it used.
  int TraceBytesLine(const BYTE* bytes, int length);
  void TraceBytes(const BYTE* bytes, int length);

 private:
  using Lines = std::vector<std::pair<CString, int>>;
  // Adds a line to the spool; when the spool then passes MaxSpool, it ends spooling and
  // hands back what the spool held, to be written once the buffer lock is released.
  void AddToSpool(CString line, int blankLines, Lines& takenOut);
  void WriteSpoolOut(const Lines& lines, bool endBanner);
  CString Banner(UINT first, bool withUtc) const;
  // "TEST,MaxSpool,250000".
  DWORD MaxSpoolOption() const;

  std::unique_ptr<platform::CMutex> WriteMutex;
  std::unique_ptr<platform::CMutex> BufferMutex;
  Lines Spool;
  bool Spooling = false;
  DWORD MaxSpool = kDefaultMaxSpool;
  CString spoolLimitMarker_;
  std::atomic<bool> Disabled{false};
  std::vector<WORD> CodeList;
};

// The thread tag "th" put in front of a line when the calling thread is not the
// user-interface thread.
CString WithThreadTag(const CString& line);
