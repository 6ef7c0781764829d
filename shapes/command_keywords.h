#pragma once
// A drawing command's keyword is read of the program's tables, which the map document serves
// above the windows (its copy of the command names). Whatever serves those tables installs the
// lookup; until one is installed every keyword is empty, as it is with no such document.
#include "platform/core/cstring.h"
#include "platform/core/types.h"

using FCommandKeywordLookup = CString (*)(LONG type);

// The lookup stays the program's until another is installed.
void InstallCommandKeywordLookup(FCommandKeywordLookup lookup);
// The keyword of the type code; empty without a lookup or a keyword.
CString LookUpCommandKeyword(LONG type);
