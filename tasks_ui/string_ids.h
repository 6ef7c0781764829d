#pragma once
// String-table ids that only the task windows load, each named once.
#include "tasks/string_ids.h"

inline constexpr UINT kIdsLoadingTemplates = 354;      // "Loading task templates"
inline constexpr UINT kIdsTurnPointTitleWord = 270;    // "Turn Point"
inline constexpr UINT kIdsTurnPointWord = 10116;       // "TP"
inline constexpr UINT kIdsControlWord = 10236;         // "control"
