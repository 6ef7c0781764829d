#pragma once
// The string-table ids this folder and those above it load, each named once.
#include "platform/core/types.h"

inline constexpr UINT kIdsMinLengthWarning = 9922;  // "W0221  Warning - '%1' must contain at least %2 character(s)."
inline constexpr UINT kIdsCupTurnpointStyles = 452;  // "CUP styles that are turnpoints"
inline constexpr UINT kIdsTemplateWord = 10341;      // "template"
inline constexpr UINT kIdsAllPorts = 9121;       // "< all >"
inline constexpr UINT kIdsCancelPending = 9424;  // "Cancel pending"
inline constexpr UINT kIdsNotAvailable = 10047;  // "n/a"
inline constexpr UINT kIdsPaperNotA4 = 26040;  // "W0601  Warning - printer '%1' does not indicate paper size A4\n\nYour printed output may not fit your paper"
inline constexpr UINT kIdsPageLabel = 26041;   // "page %1"
inline constexpr UINT kIdsPrinting = 26042;    // "Printing"
inline constexpr UINT kIdsBriefingWord = 26006;   // "briefing"
inline constexpr UINT kIdsTaskBriefingHeading = 26007;  // "Task:  %1    (%2)    "
inline constexpr UINT kIdsTaskNameField = 26008;  // "TASK NAME"
