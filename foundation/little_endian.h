#pragma once
// Little-endian fields of stored records: the bytes in file order, whatever the host.
#include "platform/core/types.h"

inline WORD GetLe16(const BYTE* at) { return static_cast<WORD>(at[0] | at[1] << 8); }

inline DWORD GetLe32(const BYTE* at) {
  return static_cast<DWORD>(at[0]) | static_cast<DWORD>(at[1]) << 8 | static_cast<DWORD>(at[2]) << 16 |
         static_cast<DWORD>(at[3]) << 24;
}

inline void PutLe16(BYTE* at, DWORD value) {
  at[0] = static_cast<BYTE>(value);
  at[1] = static_cast<BYTE>(value >> 8);
}

inline void PutLe32(BYTE* at, DWORD value) {
  for (int k = 0; k < 4; ++k) at[k] = static_cast<BYTE>(value >> (8 * k));
}
