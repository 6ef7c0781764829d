/*
 * Turns shared drawing objects into handle values and resolves those values back, refusing the
 * ones that no longer match. Add fills a freed slot or a new one and raises its generation; Delete
 * and Remove empty the slot and queue it for reuse. Lookups go through SlotOf, which takes no lock
 * itself, so its callers hold mutex_ first.
 */
#include "platform/gdi/object_table.h"

namespace platform::gdi {
namespace {

// Slot i (from 1) and generation g make the handle value g << 32 | i << 4: never null, and
// aligned like a real pointer.
constexpr unsigned kSlotShift = 4;
constexpr std::uintptr_t kSlotMask = 0x0FFFFFFF;

// Slot 0 in generation 1 gives 0x100000010; the slot is stored plus one.
HGDIOBJ MakeHandle(std::uint32_t slot, std::uint32_t generation) {
  const std::uintptr_t v =
      (static_cast<std::uintptr_t>(generation) << 32) | (static_cast<std::uintptr_t>(slot + 1) << kSlotShift);
  return reinterpret_cast<HGDIOBJ>(v);
}

}  // namespace

ObjectTable& ObjectTable::Instance() {
  static ObjectTable* table = new ObjectTable;  // never destroyed: objects may outlive static teardown
  return *table;
}

HGDIOBJ ObjectTable::Add(std::shared_ptr<GdiObject> object, bool stock) {
  if (!object) return nullptr;
  std::lock_guard lock(mutex_);
  std::uint32_t slot;
  if (!free_.empty()) {
    slot = free_.back();
    free_.pop_back();
  } else {
    // Keeps slot + 1 within the 28 bits that SlotOf reads back.
    if (slots_.size() >= kSlotMask - 1) return nullptr;
    slot = static_cast<std::uint32_t>(slots_.size());
    slots_.emplace_back();
  }
  Slot& s = slots_[slot];
  // Raised before the handle is made, so handles to the slot's previous object stop matching.
  ++s.generation;
  object->handle_ = MakeHandle(slot, s.generation);
  object->stock_ = stock;
  s.object = std::move(object);
  if (!stock) ++live_;
  return s.object->handle_;
}

// The pointer is good only while mutex_ is held: Add may reallocate slots_.
const std::shared_ptr<GdiObject>* ObjectTable::SlotOf(HGDIOBJ handle) const {
  const auto v = reinterpret_cast<std::uintptr_t>(handle);
  if (v == 0 || (v & ((1u << kSlotShift) - 1)) != 0) return nullptr;
  const std::uintptr_t index = (v >> kSlotShift) & kSlotMask;
  if (index == 0 || index > slots_.size()) return nullptr;
  const Slot& s = slots_[index - 1];
  // A freed slot keeps its generation until reused, so only the null object refuses its old
  // handle.
  if (s.generation != static_cast<std::uint32_t>(v >> 32) || !s.object) return nullptr;
  return &s.object;
}

std::shared_ptr<GdiObject>* ObjectTable::SlotOf(HGDIOBJ handle) {
  return const_cast<std::shared_ptr<GdiObject>*>(static_cast<const ObjectTable*>(this)->SlotOf(handle));
}

std::shared_ptr<GdiObject> ObjectTable::Find(HGDIOBJ handle) const {
  std::lock_guard lock(mutex_);
  const auto* slot = SlotOf(handle);
  return slot ? *slot : nullptr;
}

std::shared_ptr<GdiObject> ObjectTable::FindForSelect(HGDIOBJ handle) {
  std::lock_guard lock(mutex_);
  auto* slot = SlotOf(handle);
  if (!slot) return nullptr;
  ++(*slot)->selections;
  return *slot;
}

bool ObjectTable::Delete(HGDIOBJ handle) {
  std::shared_ptr<GdiObject> doomed;  // destroyed outside the lock
  {
    std::lock_guard lock(mutex_);
    auto* slot = SlotOf(handle);
    if (!slot) return false;
    if ((*slot)->IsStock()) return true;
    if ((*slot)->selections.load() > 0) return false;
    // Callers that got the object from Find keep it alive; only the handle dies here.
    doomed = std::move(*slot);
    free_.push_back(
        static_cast<std::uint32_t>(((reinterpret_cast<std::uintptr_t>(handle) >> kSlotShift) & kSlotMask) - 1));
    --live_;
  }
  return true;
}

// Unlike Delete, ignores the selection count and returns false for stock objects.
bool ObjectTable::Remove(HGDIOBJ handle) {
  std::shared_ptr<GdiObject> doomed;
  {
    std::lock_guard lock(mutex_);
    auto* slot = SlotOf(handle);
    if (!slot || (*slot)->IsStock()) return false;
    doomed = std::move(*slot);
    free_.push_back(
        static_cast<std::uint32_t>(((reinterpret_cast<std::uintptr_t>(handle) >> kSlotShift) & kSlotMask) - 1));
    --live_;
  }
  return true;
}

std::size_t ObjectTable::LiveCount() const {
  std::lock_guard lock(mutex_);
  return live_;
}

}  // namespace platform::gdi
