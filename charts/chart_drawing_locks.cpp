#include "charts/chart_drawing_locks.h"

#include <algorithm>
#include <mutex>

#include "foundation/mutex_lock.h"
#include "platform/sys/sync_object.h"

namespace {

std::mutex& RegistryMutex() {
  static std::mutex mutex;
  return mutex;
}

std::vector<FMutex*>& Registry() {
  static std::vector<FMutex*> locks;
  return locks;
}

}  // namespace

void AddChartDrawingLock(FMutex* mutex) {
  if (!mutex) return;
  const std::lock_guard guard(RegistryMutex());
  std::vector<FMutex*>& locks = Registry();
  if (std::find(locks.begin(), locks.end(), mutex) == locks.end()) locks.push_back(mutex);
}

void RemoveChartDrawingLock(FMutex* mutex) {
  const std::lock_guard guard(RegistryMutex());
  std::vector<FMutex*>& locks = Registry();
  locks.erase(std::remove(locks.begin(), locks.end(), mutex), locks.end());
}

FChartDrawingLocks::FChartDrawingLocks() {
  std::vector<FMutex*> mutexes;
  {
    const std::lock_guard guard(RegistryMutex());
    mutexes = Registry();
  }
  // Drawing threads hold one layer lock at a time and never wait for another, so taking them
  // all in one order cannot deadlock.
  for (FMutex* mutex : mutexes) {
    auto lock = std::make_unique<FMutexLock>(mutex);
    lock->Lock(platform::INFINITE);
    locks_.push_back(std::move(lock));
  }
}

FChartDrawingLocks::~FChartDrawingLocks() {
  // Released in the reverse order of taking.
  while (!locks_.empty()) locks_.pop_back();
}
