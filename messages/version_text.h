#pragma once
// The program's version text: a name, "Version" and major.minor.build.
#include "platform/core/cstring.h"

// The name (the application's name when empty), "Version" and the numbers; a negative number
// stands for the program's own: 2, 3 and 0.
CString FormatVersionText(const CString& name, int major, int minor, int build);
