#pragma once
// The string-table ids this folder loads, each named once.
#include "platform/core/types.h"

inline constexpr UINT kIdsEngineGraphTitle = 405;       // "Engine Graph -"
inline constexpr UINT kIdsEndOfEngineGraphReport = 415;  // "End of Engine Graph Report"
inline constexpr UINT kIdsBase = 9244;                   // "base"
inline constexpr UINT kIdsScale = 9295;                  // "scale"
inline constexpr UINT kIdsStep = 9296;                   // "step"
inline constexpr UINT kIdsSwitch = 9297;                 // "switch"
inline constexpr UINT kIdsStart = 34000;                 // "start"
inline constexpr UINT kIdsEnd = 34001;                   // "end"
inline constexpr UINT kIdsMin = 34002;                   // "min"
inline constexpr UINT kIdsNext = 34003;                  // "next"
