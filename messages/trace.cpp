/*
 * Takes trace lines from several threads and either passes them straight to the run log or gathers
 * them in a spool that comes out later as one framed block. Write and SpoolLogLine both feed
 * AddToSpool while Spooling is set; otherwise Write logs its line directly. Held lines leave by
 * being swapped into a local list under the buffer mutex, and WriteSpoolOut logs that list once
 * the mutex is released. The switch words and the code list are separate state that neither mutex
 * covers.
 */
#include "messages/trace.h"

#include <algorithm>
#include <string>

#include "foundation/dword_option.h"
#include "foundation/timing_stamp.h"
#include "messages/message.h"
#include "messages/run_log.h"
#include "messages/str_build.h"
#include "messages/str_framed_line.h"
#include "messages/string_ids.h"
#include "messages/system_info.h"
#include "messages/trace_format.h"
#include "messages/writer_lock.h"
#include "platform/sys/mutex.h"

namespace {

constexpr int kBannerWidth = 100;
constexpr const char* kMaxSpool = "TEST,MaxSpool,250000";

// Without a run log no main thread is known, so the answer is false and the line gets the tag.
bool OnUserInterfaceThread() {
  FRunLog* runLog = GetRunLog();
  return runLog && FCurrentThread().IsThread(runLog->GetMainThreadId());
}

}  // namespace

CString WithThreadTag(const CString& line) {
  if (OnUserInterfaceThread()) return line;
  CString tagged = line;
  StrPrependSeparated(tagged, "th", ':');
  return tagged;
}

FTrace::FTrace(int count)
    : WriteMutex(std::make_unique<platform::CMutex>(FALSE, "trace write mutex")),
      BufferMutex(std::make_unique<platform::CMutex>(FALSE, "trace buffer mutex")) {
  SetSize(count);
  for (int i = 0; i < count; ++i) SetAt(i, 0);
}

// Lines still spooled here are lost; the application writes them out before it deletes the
// trace.
FTrace::~FTrace() = default;

void FTrace::SetSwitch(DWORD packed, int on) {
  // 0x0005007F splits into subject 127 and bits 0x0005.
  const int subject = static_cast<int>(packed & 0xFFFF);
  const WORD bits = static_cast<WORD>(packed >> 16);
  if (subject > GetUpperBound()) {
    if (FRunLog* runLog = GetRunLog()) {
      CString pair;
      pair.Format("[%u %u]", bits, static_cast<unsigned>(subject));
      runLog->ReportLogicError("Trc:SetAct::E001B", StrJoin(pair, StrTraceInt(static_cast<int>(GetUpperBound()))));
    }
    return;
  }
  WORD word = GetAt(subject);
  // Switching off clears just the named bits: word 0x0035 with bits 0x0011 becomes 0x0024.
  SetAt(subject, static_cast<WORD>(on ? (word | bits) : (word & ~bits)));
}

void FTrace::Write(const CString& text, int stamp) {
  if (Disabled) return;
  FRunLog* runLog = GetRunLog();
  {
    WriterLock lock(WriteMutex.get());
    CString line = text;
    if (stamp) StrPrependSeparated(line, MakeTimingStamp("", ':').Text, ' ');
    line = WithThreadTag(line);
    Lines takenOut;
    bool spooled = false;
    {
      // This lock ends before anything is logged. Writing takes the log mutex, and taking that
      // inside the buffer mutex would reverse the lock order and could deadlock with SpoolLogLine.
      WriterLock buffer(BufferMutex.get());
      if (Spooling) {
        AddToSpool(line, 0, takenOut);
        spooled = true;
      }
    }
    // Filled only when this line pushed the spool over its limit. The line is then already in the
    // list, so it is not logged a second time.
    if (!takenOut.empty()) {
      WriteSpoolOut(takenOut, true);
    } else if (!spooled && runLog) {
      runLog->WriteTraceLine(line, 0);
    }
  }
  // A question held back by the log writer is asked only now, with every lock released.
  if (runLog) runLog->ShowHeldBackBoxes();
}

void FTrace::SpoolLogLine(const CString& line, int blankLines) {
  if (Disabled) return;
  Lines takenOut;
  {
    WriterLock buffer(BufferMutex.get());
    if (!Spooling) return;
    // The "++" goes on before the tag, so a worker's line reads "th:++" and then its text.
    AddToSpool(WithThreadTag("++" + line), blankLines, takenOut);
  }
  if (!takenOut.empty()) WriteSpoolOut(takenOut, true);
}

void FTrace::AddToSpool(CString line, int blankLines, Lines& takenOut) {
  Spool.emplace_back(std::move(line), blankLines);
  // The test follows the insertion: with a limit of 3, three lines wait and the fourth ends
  // spooling. The marker then becomes the fifth entry.
  if (Spool.size() > MaxSpool) {
    Spool.emplace_back(spoolLimitMarker_, 0);
    takenOut.swap(Spool);
    Spooling = false;
  }
}

// Switching off ignores the limit, so MaxSpool only fills the parameter.
void FTrace::SetSpooling(int on) { SetSpooling(on, on ? MaxSpoolOption() : MaxSpool); }

void FTrace::SetSpooling(int on, DWORD maxSpool) {
  FRunLog* runLog = GetRunLog();
  if (on) {
    if (runLog) runLog->WriteLog(Banner(kIdsSpoolingStarted, true), 0, 0);
    // Built before the lock is taken, so AddToSpool can append it later without loading strings
    // under the buffer mutex.
    CString marker = StrFramedMessage(kIdsSpoolLimit, {CString(std::to_string(maxSpool))}, 0);
    WriterLock buffer(BufferMutex.get());
    MaxSpool = maxSpool;
    spoolLimitMarker_ = marker;
    // Spool is not cleared here: lines held from an earlier call stay and count towards the new
    // limit.
    Spooling = true;
    return;
  }
  Lines takenOut;
  bool wasSpooling;
  {
    WriterLock buffer(BufferMutex.get());
    // Remembered so that the end banner appears only if spooling was still on; a repeated "off"
    // with an empty spool logs nothing.
    wasSpooling = Spooling;
    Spooling = false;
    takenOut.swap(Spool);
  }
  WriteSpoolOut(takenOut, wasSpooling);
}

DWORD FTrace::MaxSpoolOption() const { return FDwordOption(kMaxSpool).GetValue(); }

// Spooling keeps its state, so later lines go on gathering, and no end banner is written.
void FTrace::FlushSpool() {
  Lines takenOut;
  {
    WriterLock buffer(BufferMutex.get());
    takenOut.swap(Spool);
  }
  WriteSpoolOut(takenOut, false);
}

int FTrace::IsSpooling() const {
  WriterLock buffer(BufferMutex.get());
  return Spooling;
}

void FTrace::WriteSpoolOut(const Lines& lines, bool endBanner) {
  FRunLog* runLog = GetRunLog();
  if (!runLog) return;
  if (!lines.empty()) {
    runLog->WriteLog(Banner(kIdsSpooledLines, false), 0, 0);
    runLog->WriteTraceLines(lines, 1);
  }
  if (endBanner) runLog->WriteLog(Banner(kIdsEndOfSpool, true), 0, 0);
}

CString FTrace::Banner(UINT first, bool withUtc) const {
  CString words = StrJoin(StrLoad(first), MakeTimingStamp("", ':').Text, withUtc ? StrLoad(kIdsUtc) : CString());
  return StrFramedLine(words, kBannerWidth);
}

// Only the low 16 bits are kept, and IncludesCode cuts its argument the same way, so 0x10031 and
// 0x31 match.
void FTrace::AddCode(DWORD code) { CodeList.push_back(static_cast<WORD>(code & 0xFFFF)); }

int FTrace::IncludesCode(DWORD code) const {
  return std::find(CodeList.begin(), CodeList.end(), static_cast<WORD>(code & 0xFFFF)) != CodeList.end();
}
