#pragma once
// The string-table ids this folder loads, each named once.
#include "platform/core/types.h"

inline constexpr UINT kIdsLoadingLogbook = 353;  // "Loading logbook"
