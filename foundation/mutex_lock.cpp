#include "foundation/mutex_lock.h"

#include <new>

#include "foundation/reporting.h"
#include "messages/object_describers.h"
#include "messages/str_build.h"
#include "platform/sys/mutex.h"

FMutex::FMutex() = default;

FMutex::~FMutex() = default;

BOOL FMutex::Enable() {
  if (!Mutex) {
    Mutex.reset(new (std::nothrow) platform::CMutex(FALSE, nullptr));
    if (!Mutex) ReportSystem("Mtx:Enbl:E001", StrDescribeItem(this));
  }
  return Mutex != nullptr;
}

FMutexLock::FMutexLock(FMutex* mutex) {
  if (!mutex || !mutex->IsEnabled()) return;
  SingleLock.reset(new (std::nothrow) platform::CSingleLock(mutex->GetMutexObject(), FALSE));
  if (!SingleLock) ReportSystem("MtxLock:Cstr:E001", StrJoin(StrDescribeItem(this), StrDescribeItem(mutex)));
}

// The single lock releases the mutex when it still holds it.
FMutexLock::~FMutexLock() = default;

BOOL FMutexLock::Lock(DWORD timeout) {
  if (!SingleLock) return TRUE;
  if (SingleLock->Lock(timeout)) return TRUE;
  ReportSystem("MtxLock:Lock:E001", StrDescribeItem(this));
  return FALSE;
}

BOOL FMutexLock::IsLocked() const { return SingleLock && SingleLock->IsLocked(); }
