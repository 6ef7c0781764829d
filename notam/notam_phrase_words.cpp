#include "notam/notam_phrase_words.h"

#include "messages/str_prefix.h"
#include "messages/str_search.h"

BOOL StartsWithNoCase(const CString& text, const char* prefix) { return StrStartsWith(text, prefix, false, CString()); }

BOOL BeginsWithListWord(const CString& word, const FStringList& list) {
  for (POSITION pos = list.GetHeadPosition(); pos;) {
    if (StrStartsWith(word, list.GetNext(pos), false, CString())) return TRUE;
  }
  return FALSE;
}

int SkipPhraseWords(const FStringList& words, int position, const FStringList& list) {
  const int last = static_cast<int>(words.GetCount()) - 1;
  while (position >= 0 && position < last && BeginsWithListWord(words.GetAt(position), list)) ++position;
  return position;
}

int FindWord(const FStringList& words, int position, const CString& word) {
  int index = 0;
  for (POSITION pos = words.GetHeadPosition(); pos; ++index) {
    const CString& current = words.GetNext(pos);
    if (index >= position && StrEquals(current, word, false)) return index;
  }
  return -1;
}

int FindListWord(const FStringList& words, int position, const FStringList& list) {
  int index = 0;
  for (POSITION pos = words.GetHeadPosition(); pos; ++index) {
    const CString& current = words.GetNext(pos);
    if (index >= position && list.Find(current, FALSE) >= 0) return index;
  }
  return -1;
}
