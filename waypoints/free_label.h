#pragma once
// The labels a waypoint's name may be given, in the order they are tried.
#include "platform/core/cstring.h"

// Try 1 is the name's first eight characters (blanks around the name left out), try n > 1 a
// shorter start followed by n. Empty for a blank name.
CString LabelTry(const CString& trimmedName, int n);
