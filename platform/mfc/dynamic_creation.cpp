/*
 * Keeps one table from run-time classes to the functions that make their objects, guarded by a
 * mutex.
 */
#include "platform/mfc/dynamic_creation.h"

#include <map>
#include <mutex>

namespace {

struct Creators {
  std::mutex mutex;
  std::map<const CRuntimeClass*, CObject* (*)()> creators;
};

Creators& TheCreators() {
  static Creators creators;
  return creators;
}

}  // namespace

namespace platform {

void RegisterCreator(CRuntimeClass* runtimeClass, CObject* (*create)()) {
  Creators& c = TheCreators();
  std::lock_guard lock(c.mutex);
  c.creators[runtimeClass] = create;
}

}  // namespace platform

CObject* CreateObjectOf(const CRuntimeClass* runtimeClass) {
  CObject* (*create)() = nullptr;
  {
    Creators& c = TheCreators();
    std::lock_guard lock(c.mutex);
    auto it = c.creators.find(runtimeClass);
    if (it != c.creators.end()) create = it->second;
  }
  // Called after the lock is released: a constructor that uses RUNTIME_CLASS may register a class,
  // which locks the same mutex.
  return create ? create() : nullptr;
}
