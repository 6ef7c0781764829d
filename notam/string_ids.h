#pragma once
// The string-table ids this folder loads, each named once.
#include "platform/core/types.h"

inline constexpr UINT kIdsInstructionWord = 9451;  // "instruction"
inline constexpr UINT kIdsBadWhereClause = 39000;  // "E0825  Script error - bad WHERE clause\n\n'%1'"
inline constexpr UINT kIdsBadDispositionClause = 39001;  // "Bad script disposition clause\n\n'%1'"
inline constexpr UINT kIdsHttpWord = 39002;  // "http"
inline constexpr UINT kIdsHttpUrlOpened = 39010;  // "//HTTP--// URL opened at: '%1' "
inline constexpr UINT kIdsHttpConnectionClosed = 39011;  // "//HTTP--// Connection closed - server: '%1' "
inline constexpr UINT kIdsHttpConnectionCreated = 39012;  // "//HTTP--// Connection created - server: '%1' "
inline constexpr UINT kIdsHttpConnectionOpened = 39013;  // "//HTTP--// Connection opened - title: '%1'"
inline constexpr UINT kIdsHttpPostSent = 39014;  // "//HTTP--// POST request sent to url: '%1'"
inline constexpr UINT kIdsHttpResponseStarted = 39015;  // "//HTTP--// Response started from url: '%1'"
inline constexpr UINT kIdsHttpResponseCompleted = 39016;  // "//HTTP--// Response completed from url: '%1'"
inline constexpr UINT kIdsHttpServerStatus = 39017;  // "//HTTP--// Server replied with status %1 - url: '%2'"
inline constexpr UINT kIdsHttpTransferFailed = 39018;  // "//HTTP--// Transfer failed: %1"
inline constexpr UINT kIdsNoErrorCodeRecorded = 39019;  // "no error code recorded"
// The texts of the transfer result codes, in the order of their table: 39020 "send request not
// accepted by Windows" to 39047 "the request cannot be made via a proxy".
inline constexpr UINT kIdsFirstNetError = 39020;
