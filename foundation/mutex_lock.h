#pragma once
// FMutex: the lock of one map layer, shared by the drawing thread and the main thread. It has
// no object until enabled, and locking a mutex without one succeeds at once and does nothing,
// so windows that draw without a thread pay nothing for it. FMutexLock takes it for one block:
//
//   FMutexLock lock(&mutex);
//   if (lock.Lock(-1)) { ... }   // released when the lock goes
#include <memory>

#include "foundation/item.h"

namespace platform {
class CMutex;
class CSingleLock;
}

class FMutex : public FItem {
 public:
  FMutex();
  ~FMutex() override;
  FMutex(const FMutex&) = delete;
  FMutex& operator=(const FMutex&) = delete;

  // Makes the object when there is none; true when it exists afterwards.
  BOOL Enable();
  BOOL IsEnabled() const { return mutex_ != nullptr; }
  platform::CMutex* GetMutexObject() const { return mutex_.get(); }

 private:
  std::unique_ptr<platform::CMutex> mutex_;
};

class FMutexLock : public FItem {
 public:
  // Not yet locked; holds nothing for a null or disabled mutex.
  explicit FMutexLock(FMutex* mutex);
  ~FMutexLock() override;
  FMutexLock(const FMutexLock&) = delete;
  FMutexLock& operator=(const FMutexLock&) = delete;

  // True when the lock holds nothing or the mutex was taken within the time-out (-1: for
  // ever); otherwise a system error and false.
  BOOL Lock(DWORD timeout);
  BOOL IsLocked() const;

 private:
  std::unique_ptr<platform::CSingleLock> singleLock_;
};
