#pragma once
// FWeakHandle and FHandleAnchor: a window, feature or dialog that outlives the object it shows
// holds a handle instead of a raw pointer. The object's owner keeps the anchor and invalidates it
// when the object leaves it (or the anchor goes with the object); every handle given out before
// then answers null from that moment, without asking anyone whether the object still exists.
//
// Handles are copied freely and may be read on the map's drawing threads; the anchor is armed and
// invalidated on the thread that owns the object.
#include <atomic>
#include <memory>

template <class T>
class FHandleAnchor;

template <class T>
class FWeakHandle {
 public:
  FWeakHandle() = default;

  // The object while its owner holds it; null for a handle never given out or invalidated since.
  T* Get() const { return cell_ ? cell_->load(std::memory_order_acquire) : nullptr; }
  explicit operator bool() const { return Get() != nullptr; }

 private:
  friend class FHandleAnchor<T>;
  explicit FWeakHandle(std::shared_ptr<std::atomic<T*>> cell) : cell_(std::move(cell)) {}

  // Shared with the anchor and every copy; the anchor clears it, the last holder frees it.
  std::shared_ptr<std::atomic<T*>> cell_;
};

template <class T>
class FHandleAnchor {
 public:
  FHandleAnchor() = default;
  ~FHandleAnchor() { Invalidate(); }
  FHandleAnchor(const FHandleAnchor&) = delete;
  FHandleAnchor& operator=(const FHandleAnchor&) = delete;

  // Handles given out from now on answer the object. Arming an armed anchor keeps its handles.
  void Arm(T* object) {
    if (!cell_ && object) cell_ = std::make_shared<std::atomic<T*>>(object);
  }
  // Every handle given out so far answers null; a later Arm starts afresh.
  void Invalidate() {
    if (cell_) cell_->store(nullptr, std::memory_order_release);
    cell_.reset();
  }
  bool IsArmed() const { return cell_ != nullptr; }
  // A handle on the object while armed, else a null handle.
  FWeakHandle<T> GetHandle() const { return FWeakHandle<T>(cell_); }

 private:
  std::shared_ptr<std::atomic<T*>> cell_;
};
