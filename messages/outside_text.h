#pragma once
// Text read from outside files: kept when it is valid UTF-8, else taken as Windows-1252 and
// converted (text is UTF-8).
#include "platform/core/cstring.h"

bool StrIsValidUtf8(const CString& text);
CString StrFromOutside(const CString& text);
