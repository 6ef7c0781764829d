#pragma once
// The airspace's phrase word lists as item-E parsers read them, and word searches by index.
#include <vector>

#include "foundation/string_list.h"
#include "notam/word_searches.h"

// FItemWords: the words of a NOTAM's item E. The phrase parsers walk a long text back and forth
// by position, once per phrase they find: each word is reached in constant time, and searches
// are answered as FWordSearches answers them.
class FItemWords {
 public:
  FItemWords() = default;
  FItemWords& operator=(const FStringList& words);

  int GetCount() const { return static_cast<int>(words_.size()); }
  BOOL IsEmpty() const { return words_.empty(); }
  // The word, empty outside the list.
  const CString& GetAt(int index) const;
  FStringList ToList() const;

  // The first position at or after the start whose word the test accepts, -1 when none. The
  // key names the test: one key, one test, for as long as the words stay.
  template <class Test>
  int FindFrom(int start, const CString& key, Test accepts) const {
    return searches_.Answer(key, start, [&](int from) {
      for (int i = from; i < GetCount(); ++i)
        if (accepts(words_[static_cast<size_t>(i)])) return i;
      return -1;
    });
  }

 private:
  std::vector<CString> words_;
  mutable FWordSearches searches_;
};

// Indexes of FAirspace::GetPhraseWords.
constexpr int kThenceWords = 0;
constexpr int kArcWords = 1;
constexpr int kCentreWords = 2;
constexpr int kRouteWords = 3;
constexpr int kWidthWords = 4;
constexpr int kReferenceWords = 5;

// From the position, past the words that begin with a word of the list (case ignored), but
// never past the last word.
int SkipPhraseWords(const FItemWords& words, int position, const FStringList& list);
// The first word at or after the position equal to the word (case ignored); -1 when none.
int FindWord(const FItemWords& words, int position, const CString& word);
// The first word at or after the position equal to a word of the list (case ignored); -1.
int FindListWord(const FItemWords& words, int position, const FStringList& list);
BOOL StartsWithNoCase(const CString& text, const char* prefix);
BOOL BeginsWithListWord(const CString& word, const FStringList& list);
