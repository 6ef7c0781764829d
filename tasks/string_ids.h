#pragma once
// String-table ids of the tasks, each named once.
#include "platform/core/types.h"

inline constexpr UINT kIdsGoalWord = 9924;       // "goal"
inline constexpr UINT kIdsOutAndReturn = 9926;   // "O/R"
