#pragma once
// String-table ids of the setup program.
#include "platform/core/types.h"

inline constexpr UINT kIdsWorkWord = 9600;  // "work"
