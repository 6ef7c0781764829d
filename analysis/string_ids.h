#pragma once
// The string-table ids this folder and those above it load, each named once.
#include "platform/core/types.h"

inline constexpr UINT kIdsEndOfEngineReport = 379;  // "End of Engine Analysis Report"
inline constexpr UINT kIdsEngineAnalysisTitle = 404;  // "Engine Analysis -"
inline constexpr UINT kIdsAnalysingTrack = 9264;  // "Analysing track"
inline constexpr UINT kIdsLoggingAnalysis = 9265;  // "Logging analysis"
inline constexpr UINT kIdsInterpolatingTrack = 9271;  // "Interpolating track"
inline constexpr UINT kIdsNoise = 9308;  // "noise"
inline constexpr UINT kIdsRange = 9309;  // "range"
inline constexpr UINT kIdsDuration = 9311;  // "durn"
inline constexpr UINT kIdsMedian = 9314;  // "median"
inline constexpr UINT kIdsFix = 9971;  // "fix" (the second of import's record names)
inline constexpr UINT kIdsErrorThresholdReached = 10277;  // "E0550  Logic error - loop terminated because error threshold reached."
inline constexpr UINT kIdsAnalysingThermals = 322;  // "Analysing flight for thermals"
inline constexpr UINT kIdsAnalysingPerformance = 268;  // "Analysing flight task performance"
inline constexpr UINT kIdsDecimal = 9367;  // "decimal"
inline constexpr UINT kIdsAnalysisNoun = 9282;  // "analysis"
inline constexpr UINT kIdsCalculationNoun = 9380;  // "calculation"
inline constexpr UINT kIdsTourNoun = 9381;  // "tour"
