/*
 * Turns nouns into English plurals by their endings and builds the phrases that list or count
 * them. StrPlural alone holds the ending rules; the versions that take ids load their texts first
 * and then go through it. StrCountPhrase picks both the noun's form and the verb from one test of
 * the number, so the two agree.
 */
#include "messages/plural.h"

#include "foundation/last_made.h"
#include "messages/message.h"
#include "messages/str_build.h"
#include "messages/str_search.h"
#include "messages/trace_format.h"
#include "messages/string_ids.h"

CString StrPlural(const CString& noun) {
  if (noun.IsEmpty()) return noun;
  if (StrEndsWith(noun, "s", true) || StrEndsWith(noun, "x", true) || StrEndsWith(noun, "tch", true)) {
    return noun + "es";
  }
  const int length = noun.GetLength();
  // The length test comes first because a lone "y" has no letter before it to look at: "y" gives
  // "ies", while the 'a' in "day" sends it on to the plain "s".
  if (noun[length - 1] == 'y' && (length < 2 || !StrContainsChar("aeiou", noun[length - 2]))) {
    return noun.Left(length - 1) + "ies";
  }
  return noun + "s";
}

// Every item list names its items with one plural: the last one made is kept beside the word it
// was made from.
CString StrPluralFromId(UINT nounId) {
  // One per thread, so no lock is needed; the loaded text is the key, not the id.
  thread_local FLastMade<CString, CString> plural;
  const CString noun = StrLoad(nounId);
  return plural.Get(noun, [&] { return StrPlural(noun); });
}

CString StrPluralFromIds(UINT firstId, UINT secondId) {
  CString words = StrLoad(firstId);
  StrAppendWordFromId(words, secondId);
  return StrPlural(words);
}

CString StrPluralPhraseFromIds(UINT firstId, UINT secondId, UINT nounId) {
  return StrJoin(StrJoinIds(firstId, secondId), StrPluralFromId(nounId));
}

CString StrCountPhrase(int number, const CString& noun, int total, bool verb) {
  // Zero counts as plural: "0 flights".
  const bool single = number == 1 || number == -1;
  CString phrase = StrFromInt(number);
  StrAppendWord(phrase, single ? noun : StrPlural(noun));
  if (total > 0) StrAppendWord(phrase, FMessage::WithNumber(kIdsOfTotal, total).Text);
  if (verb) StrAppendWordFromId(phrase, single ? kIdsIs : kIdsAre);
  return phrase;
}

CString StrCountPhraseFromId(int number, UINT nounId, int total, bool verb) {
  return StrCountPhrase(number, StrLoad(nounId), total, verb);
}
