#pragma once
// NOTAM identifiers ("A1234/16": series letter, number, "/", year).
#include "platform/core/cstring.h"

// Strict: the text itself when it is exactly a letter, four digits, "/" and two digits, else
// empty. Loose: the part before the first "/" (the whole text when that part is empty or there
// is no "/").
CString NormaliseNotamId(const CString& text, bool strict);
