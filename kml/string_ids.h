#pragma once
// The string-table ids this folder loads, each named once.
#include "platform/core/types.h"

inline constexpr UINT kIdsTimeWord = 9984;         // "time"
inline constexpr UINT kIdsAltitudeWord = 9993;     // "altitude"
inline constexpr UINT kIdsCoordinatesWord = 10094;  // "coordinates"
inline constexpr UINT kIdsAsiWord = 9258;           // "ASI"
inline constexpr UINT kIdsLoopErrorThreshold = 10277;  // "E0550  Logic error - loop terminated because error threshold reached."
