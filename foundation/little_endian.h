#pragma once
// Little-endian fields of stored records: the bytes in file order, whatever the host.
#include <bit>
#include <cstring>

#include "platform/core/types.h"

inline WORD GetLe16(const BYTE* at) { return static_cast<WORD>(at[0] | at[1] << 8); }

inline DWORD GetLe32(const BYTE* at) {
  return static_cast<DWORD>(at[0]) | static_cast<DWORD>(at[1]) << 8 | static_cast<DWORD>(at[2]) << 16 |
         static_cast<DWORD>(at[3]) << 24;
}

// On a little-endian host the value's own bytes, copied whole: the compiler does not always merge
// byte stores into one (a stored fix took a hundred instructions).
inline void PutLe16(BYTE* at, DWORD value) {
  if constexpr (std::endian::native == std::endian::little) {
    const auto word = static_cast<WORD>(value);
    std::memcpy(at, &word, sizeof word);
  } else {
    at[0] = static_cast<BYTE>(value);
    at[1] = static_cast<BYTE>(value >> 8);
  }
}

inline void PutLe32(BYTE* at, DWORD value) {
  if constexpr (std::endian::native == std::endian::little) {
    std::memcpy(at, &value, sizeof value);
  } else {
    for (int k = 0; k < 4; ++k) at[k] = static_cast<BYTE>(value >> (8 * k));
  }
}
