#pragma once
// The calling thread's last-error code, as the Windows calls leave it: set by a
// call that fails, read by the caller right after. Only the codes the layer
// sets are named here.
#include "platform/core/types.h"

inline constexpr DWORD ERROR_NOT_ENOUGH_MEMORY = 8;
inline constexpr DWORD ERROR_INVALID_PARAMETER = 87;

DWORD GetLastError();
void SetLastError(DWORD code);
