#pragma once
// Committed blocks of zero-filled, read-write memory straight from the system (anonymous
// mmap), of at most 256 MiB each. Reserving and committing are one step.
#include "platform/core/types.h"

namespace platform {

constexpr DWORD MEM_COMMIT = 0x00001000;
constexpr DWORD MEM_RESERVE = 0x00002000;
constexpr DWORD MEM_RELEASE = 0x00008000;
constexpr DWORD PAGE_READWRITE = 0x04;
constexpr SIZE_T kMaxVirtualBlock = 0x10000000;

// Null for a size of 0, above kMaxVirtualBlock, or when the system refuses; address must be
// null (any address).
LPVOID VirtualAlloc(LPVOID address, SIZE_T size, DWORD allocationType, DWORD protect);
// Releases a whole block (size 0, MEM_RELEASE); FALSE for an address VirtualAlloc did not give.
BOOL VirtualFree(LPVOID address, SIZE_T size, DWORD freeType);

}  // namespace platform
