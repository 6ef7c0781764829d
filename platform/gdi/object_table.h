#pragma once
// The process-wide table behind every drawing handle. Handles carry a slot and a generation,
// so a stale or forged handle is refused rather than reaching another object, and the table is
// safe to use from several threads (the map drawing thread makes and selects objects too).
#include <atomic>
#include <memory>
#include <mutex>
#include <vector>

#include "platform/gdi/gdi_types.h"

namespace platform::gdi {

class GdiObject {
 public:
  explicit GdiObject(UINT type) : type_(type) {}
  virtual ~GdiObject() = default;
  GdiObject(const GdiObject&) = delete;
  GdiObject& operator=(const GdiObject&) = delete;

  UINT Type() const { return type_; }
  HGDIOBJ Handle() const { return handle_; }
  bool IsStock() const { return stock_; }

  // How many device-context states (current or saved) hold the object; it cannot be deleted
  // while any does.
  std::atomic<int> selections{0};

 private:
  friend class ObjectTable;
  UINT type_;
  HGDIOBJ handle_ = nullptr;
  bool stock_ = false;
};

class ObjectTable {
 public:
  static ObjectTable& Instance();

  HGDIOBJ Add(std::shared_ptr<GdiObject> object, bool stock = false);
  std::shared_ptr<GdiObject> Find(HGDIOBJ handle) const;
  template <class T>
  std::shared_ptr<T> FindAs(HGDIOBJ handle, UINT type) const {
    auto object = Find(handle);
    if (!object || object->Type() != type) return nullptr;
    return std::static_pointer_cast<T>(object);
  }
  // Finds the object and counts one selection, under the table's lock so that a delete on
  // another thread cannot come in between.
  std::shared_ptr<GdiObject> FindForSelect(HGDIOBJ handle);
  // Removes the object: false for an unknown handle or a selected object; true and nothing
  // removed for a stock object.
  bool Delete(HGDIOBJ handle);
  // Removes whatever the handle names (device contexts leave the table this way).
  bool Remove(HGDIOBJ handle);
  // Objects alive, stock objects left out.
  std::size_t LiveCount() const;

 private:
  struct Slot {
    std::uint32_t generation = 0;
    std::shared_ptr<GdiObject> object;
  };
  std::shared_ptr<GdiObject>* SlotOf(HGDIOBJ handle);
  const std::shared_ptr<GdiObject>* SlotOf(HGDIOBJ handle) const;

  mutable std::mutex mutex_;
  std::vector<Slot> slots_;
  std::vector<std::uint32_t> free_;
  std::size_t live_ = 0;
};

// A reference from a device-context state to a selected object, counting the selection.
template <class T>
class Selected {
 public:
  Selected() = default;
  // Takes over a selection already counted by ObjectTable::FindForSelect.
  static Selected Adopt(std::shared_ptr<T> object) {
    Selected s;
    s.object_ = std::move(object);
    return s;
  }
  Selected(const Selected& other) : object_(other.object_) {
    if (object_) ++object_->selections;
  }
  Selected(Selected&& other) noexcept : object_(std::move(other.object_)) {}
  Selected& operator=(const Selected& other) {
    Selected copy(other);
    std::swap(object_, copy.object_);
    return *this;
  }
  Selected& operator=(Selected&& other) noexcept {
    std::swap(object_, other.object_);
    return *this;
  }
  ~Selected() {
    if (object_) --object_->selections;
  }
  T* get() const { return object_.get(); }
  T* operator->() const { return object_.get(); }
  explicit operator bool() const { return object_ != nullptr; }
  const std::shared_ptr<T>& shared() const { return object_; }

 private:
  std::shared_ptr<T> object_;
};

}  // namespace platform::gdi
