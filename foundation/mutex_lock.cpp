/*
 * FMutex makes its system object on demand, and FMutexLock decides in its constructor whether
 * there is anything to take; Lock and the destructor then rest on that choice.
 */
#include "foundation/mutex_lock.h"

#include <new>

#include "foundation/reporting.h"
#include "messages/object_describers.h"
#include "messages/str_build.h"
#include "platform/sys/mutex.h"

FMutex::FMutex() = default;

FMutex::~FMutex() = default;

BOOL FMutex::Enable() {
  if (!mutex_) {
    mutex_.reset(new (std::nothrow) platform::CMutex(FALSE, nullptr));
    if (!mutex_) ReportSystem("Mtx:Enbl:E001", StrDescribeItem(this));
  }
  return mutex_ != nullptr;
}

FMutexLock::FMutexLock(FMutex* mutex) {
  // Enable the mutex before making the lock: one enabled later is not taken by it.
  if (!mutex || !mutex->IsEnabled()) return;
  singleLock_.reset(new (std::nothrow) platform::CSingleLock(mutex->GetMutexObject(), FALSE));
  if (!singleLock_) ReportSystem("MtxLock:Cstr:E001", StrJoin(StrDescribeItem(this), StrDescribeItem(mutex)));
}

// The single lock releases the mutex when it still holds it.
FMutexLock::~FMutexLock() = default;

BOOL FMutexLock::Lock(DWORD timeout) {
  if (!singleLock_) return TRUE;
  if (singleLock_->Lock(timeout)) return TRUE;
  ReportSystem("MtxLock:Lock:E001", StrDescribeItem(this));
  return FALSE;
}

// False also after Lock answered TRUE for a null or disabled mutex.
BOOL FMutexLock::IsLocked() const { return singleLock_ && singleLock_->IsLocked(); }
