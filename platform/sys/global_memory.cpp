/*
 * Keeps blocks in one table under a mutex, keyed by counter handles that GlobalAlloc hands out and
 * the other calls look up. An unknown handle is an ordinary result, not an error.
 */
#include "platform/sys/global_memory.h"

#include <cstdint>
#include <memory>
#include <mutex>
#include <new>
#include <unordered_map>

namespace platform {

namespace {

struct Block {
  std::unique_ptr<unsigned char[]> bytes;
  SIZE_T size = 0;
  int locks = 0;
};

struct Blocks {
  std::mutex mutex;
  std::unordered_map<HGLOBAL, Block> blocks;
  std::uintptr_t next = 0x10;  // handles are counters, so a handle never passes for its bytes
};

Blocks& TheBlocks() {
  static Blocks b;
  return b;
}

}  // namespace

HGLOBAL GlobalAlloc(UINT, SIZE_T bytes) {
  Block block;
  // An empty block still gets one byte, so that locking it gives a non-null pointer while its size
  // stays 0; the trailing parentheses zero the bytes.
  block.bytes.reset(new (std::nothrow) unsigned char[bytes == 0 ? 1 : bytes]());
  if (!block.bytes) return nullptr;
  block.size = bytes;
  Blocks& b = TheBlocks();
  std::lock_guard lock(b.mutex);
  auto handle = reinterpret_cast<HGLOBAL>(b.next);
  b.next += 0x10;
  b.blocks.emplace(handle, std::move(block));
  return handle;
}

LPVOID GlobalLock(HGLOBAL handle) {
  Blocks& b = TheBlocks();
  std::lock_guard lock(b.mutex);
  auto it = b.blocks.find(handle);
  if (it == b.blocks.end()) return nullptr;
  ++it->second.locks;
  return it->second.bytes.get();
}

BOOL GlobalUnlock(HGLOBAL handle) {
  Blocks& b = TheBlocks();
  std::lock_guard lock(b.mutex);
  auto it = b.blocks.find(handle);
  if (it == b.blocks.end() || it->second.locks == 0) return FALSE;
  // After two locks, the first unlock returns TRUE and the second FALSE.
  return --it->second.locks > 0 ? TRUE : FALSE;
}

SIZE_T GlobalSize(HGLOBAL handle) {
  Blocks& b = TheBlocks();
  std::lock_guard lock(b.mutex);
  auto it = b.blocks.find(handle);
  return it == b.blocks.end() ? 0 : it->second.size;
}

HGLOBAL GlobalFree(HGLOBAL handle) {
  // Declared before the lock guard and so destroyed after it: the bytes are freed once the mutex
  // is released.
  Block gone;
  Blocks& b = TheBlocks();
  std::lock_guard lock(b.mutex);
  auto it = b.blocks.find(handle);
  if (it == b.blocks.end()) return handle;
  gone = std::move(it->second);
  b.blocks.erase(it);
  return nullptr;
}

}  // namespace platform
