#include "messages/run_log.h"

#include "messages/message_box.h"
#include "messages/process_slot.h"
#include "messages/trace.h"
#include "platform/sys/mutex.h"
#include "platform/sys/threads.h"

namespace {

FProcessSlot<FRunLog> installedLog;

// Milliseconds from one time of day to a later one, across midnight.
int MsBetween(const SYSTEMTIME& from, const SYSTEMTIME& to) {
  int ms = platform::MillisecondsOfDay(to) - platform::MillisecondsOfDay(from);
  return ms < 0 ? ms + 86400000 : ms;
}

}  // namespace

FRunLog* GetRunLog() { return installedLog.Get(); }

// Built before anything else runs, on the thread that runs the user interface.
FRunLog::FRunLog() : MainThreadId(platform::GetCurrentThreadId()) {}

FRunLog::~FRunLog() { installedLog.Remove(this); }

void FRunLog::Install() { installedLog.Install(this); }

bool FRunLog::IsInstalled() const { return GetRunLog() == this; }

int FRunLog::AskUser(const CString& /*text*/, UINT type, UINT /*helpId*/, std::function<void(int)> /*answered*/) {
  return SafeBoxAnswer(type);
}

void FRunLog::FlushLogAtExit() {
  // Spooled lines and a repeat count that no later line revealed would otherwise be lost.
  if (Trace) Trace->SetSpooling(0);
  WritePendingRepeatNotice();
}

void FRunLog::CloseLog() {
  LogMutex.reset();
  Trace.reset();
}

void FRunLog::RecordTimingStamp(const SYSTEMTIME& time) {
  std::lock_guard<std::mutex> lock(timingMutex_);
  PreviousStamp = CurrentStamp;
  CurrentStamp = time;
}

int FRunLog::GetMsSincePreviousStamp() const {
  std::lock_guard<std::mutex> lock(timingMutex_);
  return MsBetween(PreviousStamp, CurrentStamp);
}

int FRunLog::GetMsSinceMark() const {
  std::lock_guard<std::mutex> lock(timingMutex_);
  return MsBetween(MarkStamp, CurrentStamp);
}

void FRunLog::SetMarkToPreviousStamp() {
  std::lock_guard<std::mutex> lock(timingMutex_);
  MarkStamp = PreviousStamp;
}
