#pragma once
// The string-table ids this folder loads, each named once.
#include "platform/core/types.h"

inline constexpr UINT kIdsLoadingLogbook = 353;  // "Loading logbook"
inline constexpr UINT kIdsMonthNames = 9122;     // "Jan,Feb,Mar,April,May,June,July,Aug,Sept,Oct,Nov,Dec"
inline constexpr UINT kIdsSummariesWord = 9505;      // "summaries"
inline constexpr UINT kIdsSaveWord = 10006;          // "save"
inline constexpr UINT kIdsCollectingStatistics = 9124;  // "Collecting statistics"
inline constexpr UINT kIdsTotalsWord = 9987;            // "totals"
inline constexpr UINT kIdsToWord = 10120;               // "to"
inline constexpr UINT kIdsPeriodWord = 10121;           // "period"
// The report kinds by id (0 to 7).
inline constexpr UINT kIdsReportKindNames = 40900;      // "Type Summary" ... "Instructing Detail"
