#pragma once
// A 64-bit unsigned value as a trace text: "[9000000000]".
#include "platform/core/cstring.h"
#include "platform/core/types.h"

CString StrTraceUInt64(ULONGLONG value);
