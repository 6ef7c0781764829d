#pragma once
// Texts of times.
#include "platform/core/cstring.h"

class FTime;

// The time by its 24-hour form: "13:05:09", "5:07:09"; "--:--:--" when undefined.
CString StrFromTime(const FTime& time);
