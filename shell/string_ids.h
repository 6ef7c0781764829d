#pragma once
// The string-table ids this folder and those above it load, each named once.
#include "platform/core/types.h"

inline constexpr UINT kIdsMonthWord = 9123;  // "month"
inline constexpr UINT kIdsPositionPane = 9210;  // "W180°59.999'  N90°59.999'" (the pane's id too)
