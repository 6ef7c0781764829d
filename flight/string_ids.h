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
inline constexpr UINT kIdsFlightLabel = 31001;  // "flight '%1'"
inline constexpr UINT kIdsLoadingFlight = 31002;  // "Loading flight"
inline constexpr UINT kIdsSavedAsFile = 31120;  // "I0120  %1 saved as file '%2'"
inline constexpr UINT kIdsChangesSaved = 31122;  // "I0122  Changes to %1 have been saved"
inline constexpr UINT kIdsNoGpsFixes = 31711;  // "E1711  Flight data error\n\nNo GPS fixes in flight '%1'..."
