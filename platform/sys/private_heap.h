#pragma once
// Private heaps: budgets of bytes, not reserved memory. HeapCreate with a maximum size makes a
// fixed heap that refuses an allocation past it; a maximum of 0 makes a growable one. Every
// allocation is zero-filled; HeapDestroy frees everything the heap handed out at once.
#include "platform/core/types.h"

namespace platform {

constexpr DWORD HEAP_ZERO_MEMORY = 0x00000008;
constexpr WORD PROCESS_HEAP_REGION = 0x0001;

// One entry of a heap walk. The walk reports one region: the heap's budget, with the bytes
// handed out as committed and the rest of the budget as uncommitted (0 for a growable heap).
struct PROCESS_HEAP_ENTRY {
  LPVOID lpData = nullptr;  // null starts a walk
  DWORD cbData = 0;
  BYTE cbOverhead = 0;
  BYTE iRegionIndex = 0;
  WORD wFlags = 0;
  struct {
    DWORD dwCommittedSize = 0;
    DWORD dwUnCommittedSize = 0;
    LPVOID lpFirstBlock = nullptr;
    LPVOID lpLastBlock = nullptr;
  } Region;
};

// options are ignored; initialSize only documents intent.
HANDLE HeapCreate(DWORD options, SIZE_T initialSize, SIZE_T maximumSize);
// Null past a fixed heap's budget, when memory runs out, or for an unknown heap.
LPVOID HeapAlloc(HANDLE heap, DWORD flags, SIZE_T bytes);
BOOL HeapFree(HANDLE heap, DWORD flags, LPVOID memory);
// The size of a block, or (SIZE_T)-1 for one the heap did not hand out.
SIZE_T HeapSize(HANDLE heap, DWORD flags, LPCVOID memory);
BOOL HeapDestroy(HANDLE heap);
// TRUE while entries remain; the first call takes an entry whose lpData is null.
BOOL HeapWalk(HANDLE heap, PROCESS_HEAP_ENTRY* entry);

// The bytes a heap has handed out and not freed; 0 for an unknown heap.
SIZE_T HeapBytesInUse(HANDLE heap);

}  // namespace platform
