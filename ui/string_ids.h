#pragma once
// The string-table ids this folder and those above it load, each named once.
#include "platform/core/types.h"

inline constexpr UINT kIdsMinLengthWarning = 9922;  // "W0221  Warning - '%1' must contain at least %2 character(s)."
inline constexpr UINT kIdsCupTurnpointStyles = 452;  // "CUP styles that are turnpoints"
inline constexpr UINT kIdsTemplateWord = 10341;      // "template"
inline constexpr UINT kIdsAllPorts = 9121;       // "< all >"
inline constexpr UINT kIdsCancelPending = 9424;  // "Cancel pending"
inline constexpr UINT kIdsNotAvailable = 10047;  // "n/a"
