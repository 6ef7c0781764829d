#pragma once
// The string-table ids this folder and those above it load, each named once.
#include "platform/core/types.h"

inline constexpr UINT kIdsFlightChangedQuestion = 260;  // "Q1710  The following data for flight '%1' has changed:..."
inline constexpr UINT kIdsChangedTaskDefinition = 261;  // "- task definition\n"
inline constexpr UINT kIdsChangedTaskPerformance = 262;  // "- task performance analysis\n"
inline constexpr UINT kIdsConvertingFlightCoordinates = 357;  // "Converting flight coordinates"
inline constexpr UINT kIdsChangedProjection = 364;  // "- projection of coordinates\n"
inline constexpr UINT kIdsChangedEngineAnalysis = 416;  // "- engine start analysis\n"
inline constexpr UINT kIdsChangedTakeOffAltitude = 440;  // "- take-off altitude setting\n"
inline constexpr UINT kIdsChangedFlightDataRecord = 441;  // "- flight data record\n"
inline constexpr UINT kIdsDuplicateTimestamp = 10366;  // "Duplicate timestamp"
inline constexpr UINT kIdsTimeSequenceError = 10367;  // "E0440  Time sequence error"
