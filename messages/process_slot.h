#pragma once
// FProcessSlot: where the process keeps its one object of a kind (its log, its tables, its
// projections), read from any thread. The first object installed stays until it removes itself;
// a later one is not installed and removing it changes nothing.
#include <atomic>

template <class T>
class FProcessSlot {
 public:
  T* Get() const { return held_.load(std::memory_order_acquire); }
  void Install(T* object) {
    T* none = nullptr;
    held_.compare_exchange_strong(none, object, std::memory_order_acq_rel);
  }
  void Remove(T* object) { held_.compare_exchange_strong(object, nullptr, std::memory_order_acq_rel); }

 private:
  std::atomic<T*> held_{nullptr};
};
