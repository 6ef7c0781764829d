/*
 * Formats the value in decimal between square brackets; the cast makes the argument type match
 * %llu.
 */
#include "messages/str_trace_uint64.h"

#include "platform/core/text_format.h"

CString StrTraceUInt64(ULONGLONG value) { return CString(platform::FormatText("[%llu]", static_cast<unsigned long long>(value))); }
