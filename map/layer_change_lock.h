#pragma once
// The locks of the map layers that draw on a drawing thread, by layer id. A change to what the
// layers of an id draw (a NOTAM added to the airspace or taken out of it) holds the locks of
// every such layer for that one change: a drawing thread never reads the model half changed,
// and between changes the user-interface thread is free to repaint the map itself.
#include <memory>
#include <vector>

#include "platform/core/types.h"

class FMutex;
class FMutexLock;

// A layer registers its lock once, when it has one, and removes it before it goes.
void AddLayerLock(LONG layerId, FMutex* mutex);
void RemoveLayerLock(FMutex* mutex);

// Every registered lock of the layer id taken, in the order registered, for the object's life.
class FLayerChangeLock {
 public:
  explicit FLayerChangeLock(LONG layerId);
  ~FLayerChangeLock();
  FLayerChangeLock(const FLayerChangeLock&) = delete;
  FLayerChangeLock& operator=(const FLayerChangeLock&) = delete;

  int GetLockCount() const { return static_cast<int>(locks_.size()); }

 private:
  std::vector<std::unique_ptr<FMutexLock>> locks_;
};
