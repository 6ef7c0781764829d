#pragma once
// Global memory blocks behind handles, as the clipboard exchanges them: a block is allocated
// with GlobalAlloc, reached through GlobalLock and handed over whole (SetClipboardData).
#include "platform/core/types.h"

namespace platform {

using HGLOBAL = HANDLE;

constexpr UINT GMEM_FIXED = 0x0000;
constexpr UINT GMEM_MOVEABLE = 0x0002;
constexpr UINT GMEM_ZEROINIT = 0x0040;
constexpr UINT GHND = GMEM_MOVEABLE | GMEM_ZEROINIT;
constexpr UINT GMEM_DDESHARE = 0x2000;

// Every block is zero-filled and never moves, whatever the flags say; null when the memory is
// not there. A handle is never a pointer to the bytes: lock it.
HGLOBAL GlobalAlloc(UINT flags, SIZE_T bytes);
// The block's bytes (null for a handle GlobalAlloc did not give); each lock counts.
LPVOID GlobalLock(HGLOBAL block);
// FALSE once the last lock is gone (or the block was not locked).
BOOL GlobalUnlock(HGLOBAL block);
SIZE_T GlobalSize(HGLOBAL block);
// Null when freed; the handle itself when it names no block.
HGLOBAL GlobalFree(HGLOBAL block);

}  // namespace platform
