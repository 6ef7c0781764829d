/*
 * Hands out anonymous mappings and keeps their lengths in a map, because munmap needs a length and
 * VirtualFree's caller passes 0.
 */
#include "platform/sys/virtual_memory.h"

#include <sys/mman.h>

#include <map>
#include <mutex>

namespace platform {

namespace {
std::mutex blocksMutex;
std::map<void*, SIZE_T> blocks;
}  // namespace

LPVOID VirtualAlloc(LPVOID address, SIZE_T size, DWORD, DWORD) {
  if (address || size == 0 || size > kMaxVirtualBlock) return nullptr;
  void* block = mmap(nullptr, size, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
  if (block == MAP_FAILED) return nullptr;
  std::lock_guard lock(blocksMutex);
  blocks[block] = size;
  return block;
}

BOOL VirtualFree(LPVOID address, SIZE_T size, DWORD freeType) {
  if (size != 0 || freeType != MEM_RELEASE) return FALSE;
  SIZE_T length;
  {
    std::lock_guard lock(blocksMutex);
    auto it = blocks.find(address);
    if (it == blocks.end()) return FALSE;
    length = it->second;
    // The entry goes before the unmapping: afterwards the system could give the same address to a
    // new block, whose entry would be lost.
    blocks.erase(it);
  }
  return munmap(address, length) == 0;
}

}  // namespace platform
