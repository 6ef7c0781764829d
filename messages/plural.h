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
// The texts of a and b joined, then the plural of the noun: "flight" "log" "entry" gives
// "flight log entries".
CString StrPluralPhraseFromIds(UINT firstId, UINT secondId, UINT nounId);

// "3 flights (of 12) are": the number, the noun (plural unless 1 or -1), the total in
// parentheses when above 0, and "is" or "are" when the verb is asked for.
CString StrCountPhrase(int number, const CString& noun, int total, bool verb);
CString StrCountPhraseFromId(int number, UINT nounId, int total, bool verb);
