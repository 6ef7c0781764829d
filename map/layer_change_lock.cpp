/*
 * Keeps a process-wide list of layer ids with their mutexes and takes the mutexes that share one
 * id. Adding, removing and collecting run under the registry's own mutex; the collected mutexes
 * are then locked one after another and held until the object goes.
 */
#include "map/layer_change_lock.h"

#include <algorithm>
#include <mutex>
#include <utility>

#include "foundation/mutex_lock.h"
#include "platform/sys/sync_object.h"

namespace {

std::mutex& RegistryMutex() {
  static std::mutex mutex;
  return mutex;
}

std::vector<std::pair<LONG, FMutex*>>& Registry() {
  static std::vector<std::pair<LONG, FMutex*>> locks;
  return locks;
}

}  // namespace

void AddLayerLock(LONG layerId, FMutex* mutex) {
  if (!mutex) return;
  const std::lock_guard guard(RegistryMutex());
  Registry().emplace_back(layerId, mutex);
}

void RemoveLayerLock(FMutex* mutex) {
  const std::lock_guard guard(RegistryMutex());
  auto& locks = Registry();
  locks.erase(std::remove_if(locks.begin(), locks.end(), [mutex](const auto& lock) { return lock.second == mutex; }),
              locks.end());
}

FLayerChangeLock::FLayerChangeLock(LONG layerId) {
  std::vector<FMutex*> mutexes;
  {
    const std::lock_guard guard(RegistryMutex());
    for (const auto& [id, mutex] : Registry())
      if (id == layerId) mutexes.push_back(mutex);
  }
  // Drawing threads hold one layer lock at a time and never wait for another, so taking
  // several in one order cannot deadlock.
  for (FMutex* mutex : mutexes) {
    auto lock = std::make_unique<FMutexLock>(mutex);
    // A lock that was not obtained is dropped, so GetLockCount counts the held ones.
    if (lock->Lock(platform::INFINITE)) locks_.push_back(std::move(lock));
  }
}

// Popping from the back releases the locks in reverse order, which the vector's own destructor
// does not promise.
FLayerChangeLock::~FLayerChangeLock() {
  while (!locks_.empty()) locks_.pop_back();
}
