#include "messages/plural.h"

#include "messages/str_build.h"
#include "messages/str_search.h"

CString StrPlural(const CString& noun) {
  if (noun.IsEmpty()) return noun;
  if (StrEndsWith(noun, "s", true) || StrEndsWith(noun, "x", true) || StrEndsWith(noun, "tch", true)) {
    return noun + "es";
  }
  const int length = noun.GetLength();
  if (noun[length - 1] == 'y' && (length < 2 || !StrContainsChar("aeiou", noun[length - 2]))) {
    return noun.Left(length - 1) + "ies";
  }
  return noun + "s";
}

CString StrPluralFromId(UINT nounId) { return StrPlural(StrLoad(nounId)); }

CString StrPluralFromIds(UINT firstId, UINT secondId) {
  CString words = StrLoad(firstId);
  StrAppendWordFromId(words, secondId);
  return StrPlural(words);
}
