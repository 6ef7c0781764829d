#pragma once
// Clock readings as local-time texts, by the settable clock.
#include "platform/core/cstring.h"
#include "platform/core/types.h"

// The seconds since 1970 as local time by the strftime format; empty for a null format, a
// time that cannot be broken down, or a text of more than 127 characters.
CString FormatTime64(LONGLONG time, const char* format);
// FormatTime64 of now.
CString FormatTimeNow(const char* format);
