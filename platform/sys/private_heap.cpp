/*
 * Hands out zero-filled blocks from the C allocator and counts their bytes against a budget per
 * heap. A handle is the Heap's own address, looked up in a set of live heaps before use, so an
 * unknown one is refused without being followed. One lock guards that set, and each heap has
 * another for its blocks and count. Blocks are recorded by address, which lets HeapFree and
 * HeapSize refuse memory the heap did not hand out and HeapDestroy free what is left.
 */
#include "platform/sys/private_heap.h"

#include <algorithm>
#include <cstdlib>
#include <mutex>
#include <set>
#include <unordered_map>

namespace platform {

namespace {

struct Heap {
  std::mutex mutex;
  SIZE_T budget = 0;  // 0: growable
  SIZE_T inUse = 0;
  std::unordered_map<void*, SIZE_T> blocks;
};

// Built on first use and never destroyed: an object ended among the static objects at exit
// may still destroy its heap.
std::mutex& HeapsMutex() {
  static auto* mutex = new std::mutex;
  return *mutex;
}
std::set<Heap*>& Heaps() {
  static auto* heaps = new std::set<Heap*>;
  return *heaps;
}

// The heap behind a handle, or null for one that is not a live heap.
Heap* Find(HANDLE handle) {
  std::lock_guard lock(HeapsMutex());
  auto it = Heaps().find(static_cast<Heap*>(handle));
  // The set's lock ends here, so a heap must not be destroyed while another call is using it.
  return it == Heaps().end() ? nullptr : *it;
}

DWORD Saturated(SIZE_T value) { return value > 0xFFFFFFFFu ? 0xFFFFFFFFu : static_cast<DWORD>(value); }

}  // namespace

HANDLE HeapCreate(DWORD, SIZE_T initialSize, SIZE_T maximumSize) {
  auto* heap = new Heap;
  heap->budget = maximumSize == 0 ? 0 : std::max(initialSize, maximumSize);
  std::lock_guard lock(HeapsMutex());
  Heaps().insert(heap);
  return heap;
}

LPVOID HeapAlloc(HANDLE handle, DWORD, SIZE_T bytes) {
  Heap* heap = Find(handle);
  if (!heap) return nullptr;
  std::lock_guard lock(heap->mutex);
  // Subtracting avoids an overflow in inUse + bytes: with a budget of 100 and 60 in use, 40 fits
  // (60 > 60 is false) and 41 does not (60 > 59).
  if (heap->budget != 0 && (bytes > heap->budget || heap->inUse > heap->budget - bytes)) return nullptr;
  // A request for zero bytes takes one from calloc to get an address of its own, yet is recorded
  // as 0.
  void* block = std::calloc(1, bytes == 0 ? 1 : bytes);
  if (!block) return nullptr;
  heap->blocks.emplace(block, bytes);
  heap->inUse += bytes;
  return block;
}

BOOL HeapFree(HANDLE handle, DWORD, LPVOID memory) {
  Heap* heap = Find(handle);
  if (!heap) return FALSE;
  if (!memory) return TRUE;
  std::lock_guard lock(heap->mutex);
  auto it = heap->blocks.find(memory);
  if (it == heap->blocks.end()) return FALSE;
  heap->inUse -= it->second;
  heap->blocks.erase(it);
  std::free(memory);
  return TRUE;
}

SIZE_T HeapSize(HANDLE handle, DWORD, LPCVOID memory) {
  Heap* heap = Find(handle);
  if (!heap) return static_cast<SIZE_T>(-1);
  std::lock_guard lock(heap->mutex);
  auto it = heap->blocks.find(const_cast<void*>(memory));
  return it == heap->blocks.end() ? static_cast<SIZE_T>(-1) : it->second;
}

BOOL HeapDestroy(HANDLE handle) {
  Heap* heap;
  {
    std::lock_guard lock(HeapsMutex());
    auto it = Heaps().find(static_cast<Heap*>(handle));
    if (it == Heaps().end()) return FALSE;
    heap = *it;
    // Taken out of the set first, so a later lookup no longer finds the heap being torn down.
    Heaps().erase(it);
  }
  for (auto& [block, size] : heap->blocks) std::free(block);
  delete heap;
  return TRUE;
}

BOOL HeapWalk(HANDLE handle, PROCESS_HEAP_ENTRY* entry) {
  Heap* heap = Find(handle);
  if (!heap || !entry) return FALSE;
  if (entry->lpData != nullptr) return FALSE;  // the one region has been reported
  std::lock_guard lock(heap->mutex);
  *entry = PROCESS_HEAP_ENTRY();
  // An lpData that is not null ends the walk at the next call.
  entry->lpData = heap;
  entry->wFlags = PROCESS_HEAP_REGION;
  entry->cbData = Saturated(heap->budget != 0 ? heap->budget : heap->inUse);
  entry->Region.dwCommittedSize = Saturated(heap->inUse);
  // HeapAlloc keeps inUse within the budget, so this cannot wrap: 1000 with 300 in use leaves 700.
  entry->Region.dwUnCommittedSize = Saturated(heap->budget != 0 ? heap->budget - heap->inUse : 0);
  return TRUE;
}

SIZE_T HeapBytesInUse(HANDLE handle) {
  Heap* heap = Find(handle);
  if (!heap) return 0;
  std::lock_guard lock(heap->mutex);
  return heap->inUse;
}

}  // namespace platform
