#pragma once
// The words of an airspace title or note: the pieces between white space (tab, line feed,
// vertical tab, form feed, carriage return, blank), empty ones left out.
#include "foundation/string_list.h"

FStringList SplitAirspaceWords(const CString& text);
