#pragma once
// The locks of the layers that draw chart tiles on a drawing thread. Unloading a chart frees
// the pixels those layers read, so it holds every registered lock while it does: a drawing in
// progress finishes first, and the next one finds the chart unloaded.
#include <memory>
#include <vector>

class FMutex;
class FMutexLock;

// Registered once each; a lock is removed before it goes.
void AddChartDrawingLock(FMutex* mutex);
void RemoveChartDrawingLock(FMutex* mutex);

// Every registered lock taken, in the order registered, for the object's life.
class FChartDrawingLocks {
 public:
  FChartDrawingLocks();
  ~FChartDrawingLocks();
  FChartDrawingLocks(const FChartDrawingLocks&) = delete;
  FChartDrawingLocks& operator=(const FChartDrawingLocks&) = delete;

 private:
  std::vector<std::unique_ptr<FMutexLock>> locks_;
};
