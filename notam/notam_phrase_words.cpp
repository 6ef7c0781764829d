/*
 * Holds a text's words by index and searches them without regard to case, each search naming its
 * test by a key so that its answers can be reused.
 */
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

FItemWords& FItemWords::operator=(const FStringList& words) {
  words_.clear();
  // Stored answers are positions in the old words and would be wrong for the new ones.
  searches_.Clear();
  words_.reserve(static_cast<size_t>(words.GetCount()));
  for (POSITION pos = words.GetHeadPosition(); pos;) words_.push_back(words.GetNext(pos));
  return *this;
}

const CString& FItemWords::GetAt(int index) const {
  static const CString kNone;
  return index >= 0 && index < GetCount() ? words_[static_cast<size_t>(index)] : kNone;
}

FStringList FItemWords::ToList() const {
  FStringList list;
  for (const CString& word : words_) list.AddTail(word);
  return list;
}

int SkipPhraseWords(const FItemWords& words, int position, const FStringList& list) {
  // The position stops at the last word even when that word matches, so with 3 words it advances
  // no further than 2.
  const int last = words.GetCount() - 1;
  while (position >= 0 && position < last && BeginsWithListWord(words.GetAt(position), list)) ++position;
  return position;
}

int FindWord(const FItemWords& words, int position, const CString& word) {
  return words.FindFrom(position, "=" + word, [&](const CString& current) { return StrEquals(current, word, false); });
}

int FindListWord(const FItemWords& words, int position, const FStringList& list) {
  // A newline after each word keeps lists apart: AB gives "[AB\n", while A and B give "[A\nB\n".
  // The "[" separates them from FindWord's "=" keys.
  CString key = "[";
  for (POSITION pos = list.GetHeadPosition(); pos;) key += list.GetNext(pos) + "\n";
  return words.FindFrom(position, key, [&](const CString& current) { return list.Find(current, FALSE) >= 0; });
}
