#pragma once
// English plurals of the nouns that name lists and counts: "class" gives "classes", "box"
// "boxes", "match" "matches", "city" "cities", "day" "days". Only lower-case endings count
// ("BUS" gives "BUSs"); an empty noun stays empty.
#include "platform/core/cstring.h"
#include "platform/core/types.h"

CString StrPlural(const CString& noun);
// The plural of the string-table noun.
CString StrPluralFromId(UINT nounId);
// The plural of the two string-table texts joined as words.
CString StrPluralFromIds(UINT firstId, UINT secondId);
