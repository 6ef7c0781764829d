#pragma once
// The string-table ids this folder and those above it load, each named once.
#include "platform/core/types.h"

inline constexpr UINT kIdsInvalidSenseChar = 9082;  // "Invalid sense char in coordinates '%1'"
inline constexpr UINT kIdsInvalidDegrees = 9083;  // "Invalid degrees in coordinates '%1'"
inline constexpr UINT kIdsInvalidMinutes = 9084;  // "Invalid minutes in coordinates '%1'"
inline constexpr UINT kIdsInvalidSeconds = 9085;  // "Invalid seconds in coordinates '%1'"
inline constexpr UINT kIdsNullPolygon = 9263;  // "A0010 Null polygon"
inline constexpr UINT kIdsDatumNames = 10062;  // "WGS84,OSGB36"
inline constexpr UINT kIdsMapWord = 9403;  // "map"
inline constexpr UINT kIdsScaleWord = 24191;  // "scale"
inline constexpr UINT kIdsArcWord = 9119;  // "arc"
inline constexpr UINT kIdsCircleWord = 9120;  // "circle"
