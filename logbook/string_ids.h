#pragma once
// The string-table ids this folder loads, each named once.
#include "platform/core/types.h"

inline constexpr UINT kIdsLoadingLogbook = 353;  // "Loading logbook"
inline constexpr UINT kIdsMonthNames = 9122;     // "Jan,Feb,Mar,April,May,June,July,Aug,Sept,Oct,Nov,Dec"
inline constexpr UINT kIdsSummariesWord = 9505;      // "summaries"
inline constexpr UINT kIdsSaveWord = 10006;          // "save"
