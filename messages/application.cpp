#include "messages/application.h"

#include "messages/trace.h"
#include "platform/sys/mutex.h"
#include "platform/sys/threads.h"

namespace {

constexpr const char* kCompanyName = "Skorvelan Software";

std::atomic<FApplication*> theApplication{nullptr};

// Milliseconds from one time of day to a later one, across midnight.
int MsBetween(const SYSTEMTIME& from, const SYSTEMTIME& to) {
  int ms = platform::MillisecondsOfDay(to) - platform::MillisecondsOfDay(from);
  return ms < 0 ? ms + 86400000 : ms;
}

}  // namespace

FApplication* GetApplication() { return theApplication; }

// Built before anything else runs, on the thread that runs the user interface.
FApplication::FApplication() : MainThreadId(platform::GetCurrentThreadId()) { theApplication = this; }

FApplication::~FApplication() {
  FlushLogAtExit();
  LogMutex.reset();
  Trace.reset();
  FApplication* self = this;
  theApplication.compare_exchange_strong(self, nullptr);
}

void FApplication::FlushLogAtExit() {
  // Spooled lines and a repeat count that no later line revealed would otherwise be lost.
  if (Trace) Trace->SetSpooling(0);
  WritePendingRepeatNotice();
}

CString FApplication::GetCompanyName() { return kCompanyName; }

void FApplication::RecordTimingStamp(const SYSTEMTIME& time) {
  std::lock_guard<std::mutex> lock(TimingMutex);
  PreviousStamp = CurrentStamp;
  CurrentStamp = time;
}

int FApplication::GetMsSincePreviousStamp() const {
  std::lock_guard<std::mutex> lock(TimingMutex);
  return MsBetween(PreviousStamp, CurrentStamp);
}

int FApplication::GetMsSinceMark() const {
  std::lock_guard<std::mutex> lock(TimingMutex);
  return MsBetween(MarkStamp, CurrentStamp);
}

void FApplication::SetMarkToPreviousStamp() {
  std::lock_guard<std::mutex> lock(TimingMutex);
  MarkStamp = PreviousStamp;
}
